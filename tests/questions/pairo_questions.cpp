// The matching program's questions whose Yes or OK loses work, and the
// template editor's, which the three programs share.
#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "QuestionTable.h"
#include "pairo/forms/Config.h"
#include "pairo/forms/Main.h"
#include "platform/qt/Widgets.h"
#include "shared/core/ReadingData.h"
#include "shared/core/TQList.h"
#include "shared/forms/Arrange.h"
#include "shared/forms/InsertLink.h"
#include "shared/forms/ReadingText.h"
#include "shared/forms/Replace.h"
#include "shared/forms/SourceEdit.h"
#include "shared/forms/TLAbout.h"
#include "shared/forms/WhatNumber.h"

namespace questions_test {
namespace {

using pairo::TfrmConfig;
using pairo::TfrmMain;

// main, config and reading are declared before shown so that the lambda's assignments are kept.
struct Pairo {
  TfrmMain* main = nullptr;
  TfrmConfig* config = nullptr;
  TfrmAddReadingText* reading = nullptr;
  // All eight dialogs are parented to main. Only config and reading are kept in fields.
  ShownWindows shown{"pairo", [this] {
                       main = new TfrmMain;
                       config = new TfrmConfig(main);
                       new TfrmInsertLink(main);
                       reading = new TfrmAddReadingText(main);
                       new TfrmWhatNumber(main);
                       new TfrmTLAbout(main);
                       new TfrmSourceFiles(main);
                       new TfrmArrange(main);
                       new TfrmReplace(main);
                       return main;
                     }};

  // Pairs "L1"/"R1" .. "L3"/"R3", as if just loaded.
  void Pairs() {
    // The question text holds each left side and the extra holds its right side, so pair i reads
    // "Li" and "Ri". FTopItem is set to 1 before ShowItems(1), so the rows show from the first
    // pair.
    for (int i = 1; i <= 3; ++i) {
      main->FQuestions->SetQuestionText(i, "L" + std::to_string(i));
      main->FQuestions->SetQuestionExtra(i, "R" + std::to_string(i));
    }
    main->FTopItem = 1;
    main->ShowItems(1);
    main->FChanged = false;
  }
  // The pairs, without the empty ones the rows leave after them.
  std::vector<std::string> Items() const {
    std::vector<std::string> out;
    for (int i = 1; i <= main->FQuestions->Count(); ++i)
      out.push_back(main->FQuestions->GetQuestionText(i) + "/" + main->FQuestions->GetQuestionExtra(i));
    while (!out.empty() && out.back() == "/") out.pop_back();
    return out;
  }
};

// This is the list that every Pairo case expects to find afterwards.
const std::vector<std::string> kPairs = {"L1/R1", "L2/R2", "L3/R3"};

// This is an old-format exercise with a [Config] section. The case checks that editCheck keeps
// "Mine" after it loads.
const char* const kOldMatch =
    "[FileInfo]\r\nVersion=2\r\n\r\n"
    "[Title]\r\nstrExerciseTitle=Colours\r\n\r\n"
    "[Config]\r\nstrCheckCaption=Check it\r\n\r\n"
    "[Item1]\r\nLeftBit=red\r\nRightBit=rouge\r\nFix=0\r\n\r\n"
    "[Item2]\r\nLeftBit=blue\r\nRightBit=bleu\r\nFix=0\r\n\r\n";

}  // namespace

std::vector<QuestionCase> PairoQuestions() {
  return {
      {"Pairo: Delete Item", "Are you sure you want to delete item number 2?", tavrel::mbCancel,
       [](FakePlatform& fake, const TempDir&) {
         Pairo w;
         w.Pairs();
         TfrmWhatNumber::ModalHook = [](TfrmWhatNumber& d) {
           d.cmbNumber->setEditText("2");
           d.btnOKClick();
         };
         fake.PressEnter();
         w.main->mnuDeleteItemClick();
         EXPECT_EQ(w.Items(), kPairs);
       }},
      {"Pairo: Shuffle", "This will shuffle the order of all the items", tavrel::mbNo,
       [](FakePlatform& fake, const TempDir&) {
         Pairo w;
         w.Pairs();
         fake.PressEnter();
         w.main->mnuShuffleClick();
         EXPECT_EQ(w.Items(), kPairs);
       }},
      {"Pairo: Save over a file another program changed", "has been changed by another program",
       tavrel::mbNo,
       [](FakePlatform& fake, const TempDir& dir) {
         Pairo w;
         w.Pairs();
         fake.ChooseSave(dir.File("pairs.pry"));
         ASSERT_TRUE(w.main->SaveAs());
         SavedByAnotherProgram(dir, "pairs.pry", "their pairs");
         w.main->mmoTitle->SetText("Edited");
         fake.PressEnter();
         EXPECT_FALSE(w.main->Save());
         EXPECT_EQ(dir.Read("pairs.pry"), "their pairs");
       }},
      {"Pairo: opening an old exercise with its configuration",
       "Do you want to reload the configuration information", tavrel::mbNo,
       [](FakePlatform& fake, const TempDir& dir) {
         Pairo w;
         dir.Write("old.pry", kOldMatch);
         w.config->SetControlText("editCheck", "Mine");
         fake.PressEnter();
         w.main->LoadFile(dir.File("old.pry"));
         EXPECT_EQ(w.config->ControlText("editCheck"), "Mine");
       }},
      {"Pairo: export over a page of the teacher's own", "already exists", tavrel::mbNo,
       [](FakePlatform& fake, const TempDir& dir) {
         Pairo w;
         w.Pairs();
         // A reading is set on the dialog before the export, so the export runs with reading data
         // present.
         ReadingData r;
         r.include = true;
         r.title = "Reading";
         r.text = "A text.";
         w.reading->SetReading(r);
         dir.Write("music.htm", "my own page");
         fake.ChooseSave(dir.File("musi.htm")).PressEnter();
         w.main->mnuExportToDHTMLClick();
         // The teacher's music.htm must be the only file afterwards, with its bytes unchanged,
         // once No has been answered.
         EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"music.htm"});
         EXPECT_EQ(dir.Read("music.htm"), "my own page");
       }},
      {"Templates: return to the supplied template",
       "Are you sure you want to return to the original source file", tavrel::mbCancel,
       [](FakePlatform& fake, const TempDir&) {
         Pairo w;
         // The hook runs while the template editor is open. Enter is queued inside it because the
         // question comes from the editor's Restore button, and the check runs before the editor
         // closes. fake is captured by reference; it stays valid because the hook runs during
         // mnuEditHTMLClick, within this case.
         TfrmSourceFiles::ModalHook = [&fake](TfrmSourceFiles& f) {
           f.mmoText->SetText("my own frameset\r\n");
           fake.PressEnter();
           f.btnRestore->click();
           EXPECT_EQ(f.mmoText->Text(), "my own frameset\r\n");
         };
         // RawHTMLWarned is set before the menu click, so the editor opens with that flag already
         // on.
         w.main->RawHTMLWarned = true;
         w.main->mnuEditHTMLClick();
       }},
  };
}

}  // namespace questions_test
