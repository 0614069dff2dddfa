// The main window's web export commands, driven as the teacher drives them:
// a scripted save dialog and answers, real templates, real files.
#include <QDir>
#include <QRadioButton>
#include <QSpinBox>
#include <filesystem>
#include <regex>

#include "askery/forms/main_fixture.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/ReadingData.h"
#include "shared/forms/SourceEdit.h"
#include "shared/core/WebExport.h"

namespace mainwin_test {
namespace {

// Tests for the main window's web export commands, run through a fixture whose scripted fake
// stands in for the save dialog, message boxes, cursor and browser, with real files written to a
// temporary folder. SetUp gives every test the same button captions and ticks the include boxes
// for hint, show answer, help and back. Each test edits the quiz through the forms or the question
// list. It then scripts the save choice and the answers in the order the export will ask for them,
// runs a command, and checks the files written, the messages shown and what is left in the editor
// and list.
class ExportTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ConfigValues v;
    // The incorrect-guess caption holds an apostrophe, so the pages must escape it; the first test
    // checks this.
    v.text = {{"editCheck", "Check"},        {"editHint", "Hint"},
              {"editShow", "Show answer"},   {"editHelp", "Help"},
              {"editBack", "Back"},          {"editGuessCorrect", "Correct!"},
              {"mmoWelcome", "Welcome"},     {"editGuessIncorrect", "Wrong, isn't it?"}};
    v.checked = {{"chkIncludeHint", true}, {"chkIncludeShowAnswer", true},
                 {"chkIncludeHelp", true}, {"chkIncludeBack", true}};
    config->SetValues(v);
  }

  // All four answer boxes are set and those past the given answers are blanked, so text left by an
  // earlier edit can't reach the export; boxes are numbered from 1.
  void EditQuestion(const std::string& question, const std::vector<std::string>& answers) {
    main->mmoQuestion->SetText(question);
    for (std::size_t k = 0; k < 4; ++k) Answer(static_cast<int>(k) + 1)->SetText(k < answers.size() ? answers[k] : "");
  }

  std::vector<std::string> FilesWritten() const { return files.FileNames(); }

  // Each box is set and its click handler is then called by hand, so the form updates for the new
  // state before the title and text are filled in.
  void AttachTypedReading(bool timer) {
    reading->chkIncludeReading->setChecked(true);
    reading->chkIncludeReadingClick();
    reading->chkTimer->setChecked(timer);
    reading->chkTimerClick();
    reading->mmoReadingTitle->SetText("Reading");
    reading->mmoReadingText->SetText("Some text.");
  }
};

TEST_F(ExportTest, FramesExportWritesThePagesAndReportsThem) {
  main->mmoTitle->SetText("Capitals");
  EditQuestion("Capital of France?", {"Paris"});
  // Yes here answers the closing "view the quiz now?" question, which is why the root page later
  // shows up in the opened list.
  fake.ChooseSave(files.File("quiz.htm")).Answer(ModalResult::Yes);
  main->spdToWebClick();

  ASSERT_EQ(fake.saveRequests.size(), 1u);
  EXPECT_EQ(fake.saveRequests[0].defaultExt, "htm");
  // The list is in name order, while the message below names the pages in the order root, w, c.
  EXPECT_EQ(FilesWritten(), (std::vector<std::string>{"quiz.htm", "quizc.htm", "quizw.htm"}));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text,
            "Askery has created the following files:\r\n\r\nquiz.htm\r\nquizw.htm\r\nquizc.htm\r\n\r\n"
            "The root file name is quiz.htm. If this file is loaded into a browser, the quiz should "
            "appear.\r\n\r\nWould you like to view the quiz now?");
  EXPECT_EQ(fake.messages[0].buttons, tavrel::mbYesNoCancel);
  EXPECT_EQ(fake.opened, std::vector<std::string>{files.File("quiz.htm")});
  EXPECT_FALSE(fake.busy);
  // The question being edited went into the pages.
  const std::string code = files.Read("quizc.htm");
  EXPECT_NE(code.find("Capital of France?"), std::string::npos);
  EXPECT_NE(code.find("Answers[0][0]='Paris';"), std::string::npos);
  // The apostrophe in the caption comes out backslash-escaped inside the script's single-quoted
  // string.
  EXPECT_NE(code.find("var GuessIncorrect = 'Wrong, isn\\'t it?';"), std::string::npos);
}

TEST_F(ExportTest, ExportSaveAsAsksBeforeReplacingAPage) {
  EditQuestion("Capital of France?", {"Paris"});
  // The same replace-check is run once for the frames export and once for the single-page export.
  tavrel::testing::CheckExportSaveAsAsksBeforeReplacing(fake, files, [&] { main->spdToWebClick(); });
  tavrel::testing::CheckExportSaveAsAsksBeforeReplacing(fake, files, [&] { main->mnuToDHTMLClick(); });
}

// Every page kind, over pages of the teacher's own; the export would drop
// the empty question and the trailing empty answer, but No keeps them.
TEST_F(ExportTest, EveryExportAsksOnceBeforeReplacingAnyPageItWritesAndNoKeepsAll) {
  // Returns a setup action, so each case can rebuild the quiz afresh: question two is empty, and
  // FChanged is cleared so that any edit made by the export shows in the state.
  auto quiz = [this](bool withReading) {
    return [this, withReading] {
      List().ClearQuestions();
      List().SetAnswer(1, 1, "a", "", 1);
      List().SetAnswer(3, 1, "c", "", 1);
      Quiz({"One", "", "Three"});
      main->StashQuestion();  // the question shown, held as its four boxes
      ReadingData r;
      r.include = withReading;
      r.title = "Reading";
      r.text = "Some text.";
      reading->SetReading(r);
      main->FChanged = false;
    };
  };
  // Sums up everything the export could touch: file name, window title, change flag, spin value,
  // the shown question and every stored question with its answers; matching strings before and
  // after show that No kept all of it.
  auto state = [this] {
    std::string s = main->FFileName + "|" + main->windowTitle().toStdString() + "|" +
                    (main->FChanged ? "changed" : "unchanged") + "|" +
                    std::to_string(main->SpinQNum->value()) + "|" + main->mmoQuestion->Text();
    for (int i = 1; i <= List().Count(); ++i) {
      s += "|" + List().GetQuestionText(i);
      for (int j = 1; j <= List().GetAnswerCount(i); ++j) s += "/" + List().GetAnswerText(i, j);
    }
    return s;
  };
  auto frames = [this] { main->spdToWebClick(); };
  auto single = [this] { main->mnuToDHTMLClick(); };
  // Each case lists the name suffixes of the pages it writes: frames write root, w and c, plus r
  // with a reading; a single page is the root alone, or root, c and r with a reading.
  tavrel::testing::CheckExportsAskBeforeReplacingPages(
      fake, files,
      {{"frames", quiz(false), frames, {"", "w", "c"}},
       {"frames with a reading", quiz(true), frames, {"", "w", "c", "r"}},
       {"single page", quiz(false), single, {""}},
       {"single page with a reading", quiz(true), single, {"", "c", "r"}}},
      state);
}

TEST_F(ExportTest, ExportingAQuizWithoutEmptyQuestionsLeavesItUnmodified) {
  Quiz({"One", "Two"});
  List().SetAnswer(1, 1, "a", "", 1);
  List().SetAnswer(2, 1, "b", "", 1);
  main->ShowQuestion(1);
  main->FChanged = false;
  // No declines the offer to view; with no empty questions to drop, the quiz must come out
  // unchanged and still show question one.
  fake.ChooseSave(files.File("quiz.htm")).Answer(ModalResult::No);
  main->spdToWebClick();
  EXPECT_FALSE(main->FChanged);
  EXPECT_EQ(main->mmoQuestion->Text(), "One");
}

// The hourglass of an export goes when the export ends, also when a reading
// went with the pages and gave its own warning on the way.
TEST_F(ExportTest, TheCursorComesBackAfterExportsWithAReading) {
  EditQuestion("Q", {"a"});
  AttachTypedReading(true);
  fake.ChooseSave(files.File("quiz.htm")).Answer(ModalResult::No);
  // The first run attaches a typed reading with a timer; busyChanges above zero shows that the
  // hourglass was really set before it was cleared.
  main->spdToWebClick();
  EXPECT_GT(fake.busyChanges, 0);
  EXPECT_FALSE(fake.busy);
  fake.ClearRecords();

  reading->rbExternal->setChecked(true);
  reading->rbSourceClick();
  reading->editReadingPath->SetText("neither a file nor an address");
  // OK dismisses the warning about the bad reading path and No declines viewing; AllAnswersUsed
  // confirms that the export asked both questions.
  fake.ChooseSave(files.File("single.htm")).Answer(ModalResult::OK).Answer(ModalResult::No);
  main->mnuToDHTMLClick();
  EXPECT_EQ(fake.MessageTexts().front(),
            "You have not specified a correct file and path for your reading text file.");
  EXPECT_FALSE(fake.busy);
  EXPECT_TRUE(fake.AllAnswersUsed());
}

TEST_F(ExportTest, CancelledDialogOrBlankAnsweredNoWritesNothing) {
  // Three attempts: a cancelled dialog, a blank in the name answered No, and a blank answered
  // Cancel on the single-page command; only the last two give a message, and both are the
  // blank-name warning.
  fake.CancelSave();
  main->spdToWebClick();
  fake.ChooseSave(files.File("my quiz.htm")).Answer(ModalResult::No);
  main->spdToWebClick();
  fake.ChooseSave(files.File("my quiz.htm")).Answer(ModalResult::Cancel);
  main->mnuToDHTMLClick();
  EXPECT_TRUE(FilesWritten().empty());
  ASSERT_EQ(fake.messages.size(), 2u);
  EXPECT_EQ(fake.messages[0].text, kBlankInNameMessage);
  EXPECT_EQ(fake.messages[0].helpContext, 6000);
  EXPECT_FALSE(fake.busy);
}

TEST_F(ExportTest, BlankAnsweredYesGoesOn) {
  // Yes accepts the blank in the name and No then declines viewing, so all three frame pages get
  // written under the spaced name.
  fake.ChooseSave(files.File("my quiz.htm")).Answer(ModalResult::Yes).Answer(ModalResult::No);
  main->spdToWebClick();
  EXPECT_EQ(FilesWritten(), (std::vector<std::string>{"my quiz.htm", "my quizc.htm", "my quizw.htm"}));
}

TEST_F(ExportTest, EmptyQuestionsGoAndTheEditorShowsTheListAfresh) {
  Quiz({"One", "", "Three"});
  List().SetAnswer(1, 1, "a", "", 1);
  List().SetAnswer(3, 1, "c", "", 1);
  main->SpinQNum->setValue(3);
  // Events are processed so the spin change is handled and question three is the one being edited
  // before the export runs.
  QApplication::processEvents();
  fake.ChooseSave(files.File("quiz.htm")).Answer(ModalResult::No);
  main->spdToWebClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"One", "Three"}));
  // Nothing stale is stored over another question afterwards.
  main->StashQuestion();
  List().RemoveEmptyQuestions();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"One", "Three"}));
  const std::string code = files.Read("quizc.htm");
  // Question three became the second question, so its answer sits at index 1 and no third question
  // is written.
  EXPECT_NE(code.find("Answers[1][0]='c';"), std::string::npos);
  EXPECT_EQ(code.find("Answers[2]"), std::string::npos);
}

TEST_F(ExportTest, AnExportThatRunsOutOfMemoryIsReportedAndKeepsTheEmptyQuestions) {
  Quiz({"One", "", "Three"});
  main->FChanged = false;
  // An empty folder as the source path makes the templates missing, so the export stops to warn
  // about them; the fake runs out of memory during that warning.
  TempDir empty;
  main->FSourcePath = empty.Path();
  fake.ChooseSave(files.File("quiz.htm"));
  fake.RunOutOfMemory().Answer(ModalResult::OK);  // while it warns about a template
  main->mnuToHTML->trigger();
  EXPECT_EQ(fake.MessageTexts().back(), "There is not enough memory to finish this command.");
  // The failed export keeps the empty question, leaves the change flag clear and writes no page.
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"One", "", "Three"}));
  EXPECT_FALSE(main->FChanged);
  EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(ExportTest, MissingTemplatesWarnAndFallBack) {
  TempDir empty;
  main->FSourcePath = empty.Path();
  EditQuestion("Q", {"a"});
  // Three OKs dismiss one warning for each missing template, and No declines viewing after the
  // default pages are written.
  fake.ChooseSave(files.File("quiz.htm"))
      .Answer(ModalResult::OK)
      .Answer(ModalResult::OK)
      .Answer(ModalResult::OK)
      .Answer(ModalResult::No);
  main->spdToWebClick();
  EXPECT_EQ(fake.MessageTexts()[0], "Unable to find source file askery.ht_. Reverting to default.");
  EXPECT_EQ(fake.MessageTexts()[1], "Unable to find source file askeryw.ht_. Reverting to default.");
  EXPECT_EQ(fake.MessageTexts()[2], "Unable to find source file askeryc.ht_. Reverting to default.");
  EXPECT_EQ(fake.messages[2].helpContext, 33000);
}

TEST_F(ExportTest, SinglePageExportWritesOneFile) {
  // The byte 0xE9 and the spaces round the answer check that the answer is trimmed and that the
  // byte is %-escaped in the page.
  EditQuestion("Caf\xE9?", {" caf\xE9 "});
  fake.ChooseSave(files.File("one.htm")).Answer(ModalResult::No);
  main->mnuToDHTMLClick();
  EXPECT_EQ(FilesWritten(), std::vector<std::string>{"one.htm"});
  ASSERT_EQ(fake.messages.size(), 1u);
  // Unlike the frames message, this one names the full path and offers only Yes and No.
  EXPECT_EQ(fake.messages[0].text, "Askery has created the following file:\r\n\r\n" +
                                       files.File("one.htm") +
                                       "\r\n\r\nIf this file is loaded into a browser, the quiz "
                                       "should appear.\r\n\r\nWould you like to view the quiz now?");
  EXPECT_EQ(fake.messages[0].buttons, tavrel::mbYesNo);
  EXPECT_NE(files.Read("one.htm").find("I[0][1][0][0]='caf%E9';"), std::string::npos);
}

TEST_F(ExportTest, SinglePageExportWithAReading) {
  AttachTypedReading(true);
  EditQuestion("Q", {"a"});
  fake.ChooseSave(files.File("quiz.htm")).Answer(ModalResult::No);
  // ExportToDHTML is called directly rather than through the menu handler; with a reading it
  // writes three pages, and the code page names the reading page.
  main->ExportToDHTML();
  EXPECT_EQ(FilesWritten(), (std::vector<std::string>{"quiz.htm", "quizc.htm", "quizr.htm"}));
  EXPECT_EQ(fake.messages[0].text.find("Askery has created the following files:\r\n\r\nquiz.htm\r\n"
                                       "quizc.htm\r\nquizr.htm\r\n\r\n"),
            0u);
  EXPECT_NE(files.Read("quizc.htm").find("var ReadingFileName = 'quizr.htm';"), std::string::npos);
  EXPECT_NE(files.Read("quizr.htm").find("Some text."), std::string::npos);
}

// A folder under the reading page's name would leave the frames pointing at
// nothing: the export stops before it writes any page.
TEST_F(ExportTest, AFolderInTheWayOfTheReadingPageStopsTheExportBeforeAnyPage) {
  AttachTypedReading(false);
  // The folder takes the reading page's name, so the check must happen before the root, w and c
  // pages are written; afterwards the folder is the only entry.
  QDir(QString::fromStdString(files.Path())).mkdir("quizr.htm");  // a folder in the way
  EditQuestion("Q", {"a"});
  fake.ChooseSave(files.File("quiz.htm")).Answer(ModalResult::OK);
  main->spdToWebClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, files.File("quizr.htm") +
                                       " is a folder, not a file, so the page cannot be written there. "
                                       "Nothing has been exported.");
  EXPECT_EQ(files.FileNames(), std::vector<std::string>{"quizr.htm"});
}

TEST_F(ExportTest, MakeDHTMLCodePageBuildsTheExercisePage) {
  EditQuestion("Q", {"a"});
  main->StashQuestion();
  std::string page = "stale page text";
  // An empty name is passed, and the test then checks that the stale text is replaced rather than
  // added to.
  main->MakeDHTMLCodePage("", page);
  EXPECT_NE(page.find("I[0][1][0][0]='a';"), std::string::npos);
  EXPECT_EQ(page.find("stale page text"), std::string::npos);
}

// Exporting with the supplied templates leaves none of the placeholders or
// section markers in any page, whatever the settings.
TEST_F(ExportTest, SuppliedTemplatesLeaveNoMarkersInThePages) {
  // Matches the placeholder and section names used in the templates, in opening or closing form;
  // the later search for "[/" also catches closing markers not named here.
  static const std::regex marker(
      R"(\[/?(str[A-Za-z]+|incl[A-Za-z]+|bool[A-Za-z]+|V[34]BrowserVersion|NoReading|Reading|)"
      R"(NoTimer|Timer|StartQuestionLoop|EndQuestionLoop|Questions|Question|QNum|Answers|)"
      R"(CheckButton|HintButton|ShowButton|HelpButton|NextExButton|TopNextExButton|)"
      R"(ContentsButton|BackButton|CheckCaption|HintCaption|ShowCaption|HelpCaption|)"
      R"(WelcomeFileName|CodeFileName|ReadingFileName|TimerValue|CaseSensitive)\])");
  EditQuestion("Q", {"a", "b"});
  int exports = 0;
  // Even variants tick every option box and odd ones clear them; from 2 on a reading is included,
  // from 4 on it is timed, and from 6 on it points to an external address.
  for (int variant = 0; variant < 8; ++variant) {
    const bool all = variant % 2 == 0;
    for (const char* box : {"chkIncludeHint", "chkIncludeShowAnswer", "chkIncludeHelp",
                            "chkIncludeBack", "chkIncludeNextEx", "chkIncludeContents",
                            "chkShuffleQs", "chkContinuousScoring", "chkCaseSensitive"})
      config->SetControlChecked(box, all);
    reading->chkIncludeReading->setChecked(variant >= 2);
    reading->chkIncludeReadingClick();
    reading->chkTimer->setChecked(variant >= 4);
    reading->chkTimerClick();
    if (variant >= 6) {
      reading->rbExternal->setChecked(true);
      reading->rbSourceClick();
      reading->editReadingPath->SetText("http://example.org/reading.htm");
    }
    for (bool single : {false, true}) {
      // A fresh folder for each export means the scan sees only the pages of that one export.
      TempDir out;
      fake.ChooseSave(out.File("quiz.htm")).Answer(ModalResult::No);
      if (single)
        main->mnuToDHTMLClick();
      else
        main->spdToWebClick();
      ++exports;
      for (const auto& e : std::filesystem::directory_iterator(out.Path())) {
        const std::string text = tavrel::testing::ReadFileBytes(e.path().string());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, marker))
            << e.path() << " variant " << variant << ": " << m.str();
        EXPECT_EQ(text.find("[/"), std::string::npos) << e.path();
      }
    }
  }
  // Eight variants, each exported both as frames and as a single page.
  EXPECT_EQ(exports, 16);
}

}  // namespace
}  // namespace mainwin_test
