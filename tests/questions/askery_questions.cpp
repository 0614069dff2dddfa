// The quiz program's questions whose Yes or OK loses work, and the reading
// dialog's, which the quiz and matching programs share.
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "QuestionTable.h"
#include "askery/forms/Config.h"
#include "askery/forms/Main.h"
#include "platform/qt/Widgets.h"
#include "shared/core/ReadingData.h"
#include "shared/core/TQList.h"
#include "shared/forms/Arrange.h"
#include "shared/forms/ReadingText.h"
#include "shared/forms/Replace.h"
#include "shared/forms/WhatNumber.h"

namespace questions_test {
namespace {

using askery::TfrmConfig;
using askery::TfrmMain;

// Each case builds its own Askery, so the windows are made and torn down inside that one case. The
// lambda fills main, config and reading while shown is being constructed. Those three fields are
// declared before shown, so their nullptr initializers run first and cannot overwrite what the
// lambda assigned.
struct Askery {
  TfrmMain* main = nullptr;
  TfrmConfig* config = nullptr;
  TfrmAddReadingText* reading = nullptr;
  // Every dialog is created with main as its parent. Only the three that the cases touch directly
  // are kept in fields; the others are created without being stored.
  ShownWindows shown{"askery", [this] {
                       main = new TfrmMain;
                       config = new TfrmConfig(main);
                       new TfrmArrange(main);
                       reading = new TfrmAddReadingText(main);
                       new TfrmWhatNumber(main);
                       new TfrmReplace(main);
                       return main;
                     }};

  // The quiz, as if just loaded: each question with one answer.
  void Quiz(const std::vector<std::string>& questions) {
    // Question numbers in FQuestions start at 1, so index i is question i+1. For example,
    // {"A","B","C"} fills questions 1 to 3, and each gets answer 1 with the text "answer A",
    // "answer B" or "answer C".
    for (size_t i = 0; i < questions.size(); ++i) {
      main->FQuestions->SetQuestionText(static_cast<int>(i) + 1, questions[i]);
      main->FQuestions->SetAnswer(static_cast<int>(i) + 1, 1, "answer " + questions[i], "", 1);
    }
    // FChanged is cleared after ShowQuestion, so anything that filling the editors marks as
    // changed is reset. The quiz then starts unchanged, as it would after a load.
    main->ShowQuestion(main->FCurrQ);
    main->FChanged = false;
  }
  // Reads questions 1 to Count() back in order. Comparing the result with the list given to Quiz
  // shows whether any question was deleted, moved or replaced.
  std::vector<std::string> Questions() const {
    std::vector<std::string> out;
    for (int i = 1; i <= main->FQuestions->Count(); ++i)
      out.push_back(main->FQuestions->GetQuestionText(i));
    return out;
  }
  // The reading dialog open on a typed reading, and a paragraph typed into it.
  void TypeIntoReading() {
    // The stored reading holds only "A text.", and the editor is then given one more paragraph.
    // This leaves the dialog with typed text that differs from its stored reading.
    ReadingData r;
    r.include = true;
    r.title = "Reading";
    r.text = "A text.";
    reading->SetReading(r);
    main->mnuAddReadingTextClick();
    // Focus goes to the memo before the text is set, the way it would when the teacher types into
    // it.
    reading->mmoReadingText->setFocus();
    reading->mmoReadingText->SetText("A text.\r\nThe typed paragraph.");
  }
};

// This is an old-format quiz that carries a [Config] section. The case opens it with the
// reload-config item checked, then checks that the config window keeps the text typed there.
const char* const kOldQuiz =
    "[FileInfo]\r\nVersion=2\r\n\r\n"
    "[Title]\r\nstrQuizTitle=Capitals\r\n\r\n"
    "[Question1]\r\nQuestion=France?\r\nAnswer1=Paris\r\n\r\n"
    "[Config]\r\nstrQuizSubtitle=Europe\r\nstrCheckCaption=Try it\r\n";

}  // namespace

// abc is captured by value in each lambda, so every case holds its own copy after AskeryQuestions
// returns.
std::vector<QuestionCase> AskeryQuestions() {
  const std::vector<std::string> abc = {"A", "B", "C"};
  return {
      {"Askery: Delete Question", "Are you sure you want to delete question number 2?",
       tavrel::mbCancel,
       [abc](FakePlatform& fake, const TempDir&) {
         Askery w;
         w.Quiz(abc);
         // ModalHook plays the teacher in the number dialog: it types 2 and presses OK. The delete
         // then aims at question 2, and its confirmation is the question that Enter answers.
         TfrmWhatNumber::ModalHook = [](TfrmWhatNumber& d) {
           d.cmbNumber->setEditText("2");
           d.btnOKClick();
         };
         // Enter is queued before the click because the question comes up inside the call. With
         // Cancel as the answer, A, B and C all remain.
         fake.PressEnter();
         w.main->mnuDeleteQuestionClick();
         EXPECT_EQ(w.Questions(), abc);
       }},
      {"Askery: Shuffle", "This will shuffle the order of all the questions", tavrel::mbNo,
       [abc](FakePlatform& fake, const TempDir&) {
         Askery w;
         w.Quiz(abc);
         fake.PressEnter();
         w.main->mnuShuffleClick();
         EXPECT_EQ(w.Questions(), abc);
       }},
      {"Askery: Save As onto another quiz", "already exists", tavrel::mbNo,
       [abc](FakePlatform& fake, const TempDir& dir) {
         Askery w;
         w.Quiz(abc);
         dir.Write("theirs.aky", "a colleague's quiz");
         fake.ChooseSave(dir.File("theirs")).PressEnter();
         // The chosen name has no .aky, but the existing file does. SaveAs must return false and
         // leave the colleague's bytes as they were.
         EXPECT_FALSE(w.main->SaveAs());
         EXPECT_EQ(dir.Read("theirs.aky"), "a colleague's quiz");
       }},
      {"Askery: Save over a file another program changed", "has been changed by another program",
       tavrel::mbNo,
       [abc](FakePlatform& fake, const TempDir& dir) {
         Askery w;
         w.Quiz(abc);
         fake.ChooseSave(dir.File("quiz.aky"));
         // The first save gives the window a file name. SavedByAnotherProgram then replaces that
         // file behind its back, and the memo edit gives Save something new to write.
         ASSERT_TRUE(w.main->SaveAs());
         SavedByAnotherProgram(dir, "quiz.aky", "their quiz");
         w.main->mmoQuestion->SetText("A, edited");
         fake.PressEnter();
         EXPECT_FALSE(w.main->Save());
         EXPECT_EQ(dir.Read("quiz.aky"), "their quiz");
       }},
      {"Askery: Append File over questions that hold text", "will be replaced by the questions from",
       tavrel::mbNo,
       [abc](FakePlatform& fake, const TempDir& dir) {
         Askery w;
         w.Quiz({"X", "Y"});
         // X and Y are saved to two.aky before Quiz puts back A, B and C over them. The file's
         // questions would therefore land on questions that already hold text.
         ASSERT_TRUE(w.main->SaveAsXML(dir.File("two.aky")));
         w.Quiz(abc);
         TfrmWhatNumber::ModalHook = [](TfrmWhatNumber& d) {
           d.cmbNumber->setEditText("2");
           d.btnOKClick();
         };
         fake.ChooseOpen(dir.File("two.aky")).PressEnter();
         w.main->mnuAppendFileClick();
         EXPECT_EQ(w.Questions(), abc);
       }},
      {"Askery: opening an old quiz with its configuration",
       "Do you want to reload the configuration information", tavrel::mbNo,
       [](FakePlatform& fake, const TempDir& dir) {
         Askery w;
         dir.Write("old.aky", kOldQuiz);
         // The menu item is made checkable and checked here, so LoadFile sees the reload option
         // turned on.
         w.main->mnuReloadConfig->setCheckable(true);
         w.main->mnuReloadConfig->setChecked(true);
         // "Mine" stands for the teacher's own configuration. If it survives the load, the No
         // answer kept it.
         w.config->SetControlText("editCheck", "Mine");
         fake.PressEnter();
         w.main->LoadFile(dir.File("old.aky"));
         EXPECT_EQ(w.config->ControlText("editCheck"), "Mine");
       }},
      {"Askery: export over a page of the teacher's own", "already exists", tavrel::mbNo,
       [abc](FakePlatform& fake, const TempDir& dir) {
         Askery w;
         w.Quiz(abc);
         dir.Write("quizw.htm", "my own welcome page");
         fake.ChooseSave(dir.File("quiz.htm")).PressEnter();
         w.main->spdToWebClick();
         // The teacher's quizw.htm must be the only file afterwards. This shows that No stopped
         // the export before any page, quiz.htm included, was written.
         EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"quizw.htm"});
         EXPECT_EQ(dir.Read("quizw.htm"), "my own welcome page");
       }},
      {"Reading: OK after typing", "This will replace any previous reading text", tavrel::mbCancel,
       [](FakePlatform& fake, const TempDir&) {
         Askery w;
         w.TypeIntoReading();
         fake.PressEnter();
         w.reading->btnOK->click();
         // The dialog staying visible with the typed text unchanged shows that Cancel kept it open
         // rather than closing it.
         EXPECT_TRUE(w.reading->isVisible());
         EXPECT_EQ(w.reading->mmoReadingText->Text(), "A text.\r\nThe typed paragraph.");
       }},
      {"Reading: Cancel after typing",
       "The text has changed. Do you want to discard the changes?", tavrel::mbCancel,
       [](FakePlatform& fake, const TempDir&) {
         Askery w;
         w.TypeIntoReading();
         fake.PressEnter();
         w.reading->btnCancel->click();
         EXPECT_TRUE(w.reading->isVisible());
         EXPECT_EQ(w.reading->mmoReadingText->Text(), "A text.\r\nThe typed paragraph.");
       }},
      {"Reading: Delete", "This will delete the reading text completely", tavrel::mbCancel,
       [](FakePlatform& fake, const TempDir&) {
         Askery w;
         w.TypeIntoReading();
         fake.PressEnter();
         // Cancel answers the delete question, so the typed paragraph must still be in the memo.
         w.reading->btnDeleteText->click();
         EXPECT_EQ(w.reading->mmoReadingText->Text(), "A text.\r\nThe typed paragraph.");
       }},
  };
}

}  // namespace questions_test
