// The crossword program's questions whose Yes or OK loses work.
#include "QuestionTable.h"
#include "aligrid/widget/AlignGrid.h"
#include "gridel/forms/AddClues.h"
#include "gridel/forms/Config.h"
#include "gridel/forms/Main.h"
#include "platform/qt/Widgets.h"
#include "shared/forms/InsertLink.h"

namespace questions_test {
namespace {

using gridel::TfrmAddClues;
using gridel::TfrmConfig;
using gridel::TfrmMain;

// As with Askery, main and config are declared before shown, so the lambda's assignments outlive
// their nullptr initializers.
struct Gridel {
  TfrmMain* main = nullptr;
  TfrmConfig* config = nullptr;
  ShownWindows shown{"gridel", [this] {
                       main = new TfrmMain;
                       new TfrmAddClues(main);
                       config = new TfrmConfig(main);
                       new TfrmInsertLink(main);
                       return main;
                     }};

  // Letters straight into the grid, as a loaded crossword has them: rows
  // from the top-left corner, '.' for an empty cell.
  void Letters(const std::vector<std::string>& rows) {
    // Row r and column c go to SetCell(c, r), with x before y. For example, "CAT","A..","R.." puts
    // C at (0,0), T at (2,0) and R at (0,2). Each '.' becomes an empty cell.
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        main->FGrid.SetCell(static_cast<int>(c), static_cast<int>(r),
                            rows[r][c] == '.' ? "" : std::string(1, rows[r][c]));
    main->ShowGrid();
    main->FChanged = false;
  }
  // Every letter of the grid, row by row ('.' for an empty cell).
  std::string Grid() const {
    std::string s;
    for (int r = 0; r < main->FGrid.Size(); ++r) {
      for (int c = 0; c < main->FGrid.Size(); ++c) {
        const std::string cell = main->FGrid.Cell(c, r);
        s += cell.empty() ? "." : cell;
      }
      s += "\n";
    }
    return s;
  }
  void Crossword() {
    Letters({"CAT", "A..", "R.."});
    // The letters Letters put in spell both words: CAT across row 0 and CAR down column 0.
    main->FClues = {{"CAR", "Drives"}, {"CAT", "Pet"}};
  }
};

// This is an old-format crossword with a [Config] section, used for the reload-configuration
// question.
const char* const kOldCrossword =
    "[FileInfo]\r\nVersion=3\r\n\r\n[Title]\r\nstrPuzzleTitle=Fruit\r\n\r\n"
    "[Config]\r\nstrCheckCaption=Check it\r\n\r\n"
    "[GridV3]\r\nGridRow0=PEA\xB6\r\nGridRow1=L\xB6P\r\n\r\n"
    "[Words]\r\nTotalWords=2\r\nWord0=PEA\r\nWord1=PL\r\n\r\n"
    "[Definitions]\r\nDef0=Green\r\nDef1=Not a word\r\n";

// An arrow that moves the grid towards an edge with a letter on it.
QuestionCase Arrow(const std::string& direction, void (TfrmMain::*click)()) {
  // Arrow builds one case per direction. click is a pointer to a member of TfrmMain, called on the
  // case's window, so all four arrows share one body.
  return {"Gridel: the " + direction + " arrow with letters on that edge",
          "Some letters will be lost from the " + direction, tavrel::mbCancel,
          [click](FakePlatform& fake, const TempDir&) {
            Gridel w;
            // With A at (0,0) and Z at (last,last), whichever way the grid moves, one letter lies
            // on the edge it moves towards. The question therefore comes up for every arrow.
            const int last = w.main->FGrid.Size() - 1;
            w.main->FGrid.SetCell(0, 0, "A");
            w.main->FGrid.SetCell(last, last, "Z");
            w.main->ShowGrid();
            // FChanged is cleared here, so the check afterwards can tell whether the arrow marked
            // the crossword as changed.
            w.main->FChanged = false;
            const std::string before = w.Grid();
            fake.PressEnter();
            (w.main->*click)();
            EXPECT_EQ(w.Grid(), before);
            EXPECT_FALSE(w.main->FChanged);
          }};
}

}  // namespace

std::vector<QuestionCase> GridelQuestions() {
  return {
      Arrow("left", &TfrmMain::spdLeftClick),
      Arrow("right", &TfrmMain::spdRightClick),
      Arrow("top", &TfrmMain::spdUpClick),
      Arrow("bottom", &TfrmMain::spdDownClick),
      {"Gridel: planets.gdl, the left arrow", "Some letters will be lost from the left",
       tavrel::mbCancel,
       [](FakePlatform& fake, const TempDir&) {
         Gridel w;
         // The asserts first confirm that the example holds what the case relies on. The first row
         // must start "MARS.", and a V must sit at column 0, row 3, giving letters on the left
         // edge.
         w.main->LoadFile(ExamplesFolder() + "planets.gdl");
         ASSERT_EQ(w.main->FFileName, ExamplesFolder() + "planets.gdl");
         const std::string before = w.Grid();
         ASSERT_EQ(before.substr(0, 5), "MARS.") << before;
         ASSERT_EQ(w.main->FGrid.Cell(0, 3), "V");
         fake.PressEnter();
         w.main->spdLeftClick();
         EXPECT_EQ(w.Grid(), before);  // the M of MARS and the V of VENUS among them
         EXPECT_FALSE(w.main->FChanged);
       }},
      {"Gridel: Save over a file another program changed", "has been changed by another program",
       tavrel::mbNo,
       [](FakePlatform& fake, const TempDir& dir) {
         Gridel w;
         w.Crossword();
         fake.ChooseSave(dir.File("cats.gdl"));
         ASSERT_TRUE(w.main->SaveAs());
         SavedByAnotherProgram(dir, "cats.gdl", "their crossword");
         w.main->mmoTitle->SetText("Edited");
         fake.PressEnter();
         EXPECT_FALSE(w.main->Save());
         EXPECT_EQ(dir.Read("cats.gdl"), "their crossword");
       }},
      {"Gridel: opening an old crossword with its configuration",
       "Do you want to reload the configuration information", tavrel::mbNo,
       [](FakePlatform& fake, const TempDir& dir) {
         Gridel w;
         dir.Write("old.gdl", kOldCrossword);
         // FSaveWithFile is turned off before loading. The Askery case instead checks its reload
         // menu item.
         w.main->FSaveWithFile = false;
         w.config->SetControlText("editCheck", "Mine");
         fake.PressEnter();
         w.main->LoadFile(dir.File("old.gdl"));
         EXPECT_EQ(w.config->ControlText("editCheck"), "Mine");
       }},
      {"Gridel: export over a page of the teacher's own", "already exists", tavrel::mbNo,
       [](FakePlatform& fake, const TempDir& dir) {
         Gridel w;
         w.Crossword();
         dir.Write("magic.htm", "my own page");
         fake.ChooseSave(dir.File("magi.htm")).PressEnter();
         w.main->spdToWebClick();
         // The teacher's magic.htm must be the only file afterwards. This shows that No stopped
         // the export before anything was written.
         EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"magic.htm"});
         EXPECT_EQ(dir.Read("magic.htm"), "my own page");
       }},
  };
}

}  // namespace questions_test
