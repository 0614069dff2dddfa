// The export commands driven through the window: the checks before anything
// is asked, scripted save dialogs and answers, real templates, real files.
#include <algorithm>
#include <filesystem>

#include "gridel/core/CrosswordExport.h"
#include "gridel_fixture.h"
#include "shared/core/FileFunctions.h"

namespace gridel_test {
namespace {

// Drives the crossword window's export commands against a small grid: CAT across the top row and
// CAR down the first column, under the title "Pets".
class ExportTest : public GridelTest {
 protected:
  void SetUp() override {
    GridelTest::SetUp();
    Letters({"CAT", "A..", "R.."});
    main->mmoTitle->SetText("Pets");
    config->SetControlText("editCheck", "Check");
  }
  // Tests compare this to exact lists, so any extra page an export writes makes them fail.
  std::vector<std::string> FilesWritten() const { return files.FileNames(); }
};

TEST_F(ExportTest, AnEmptyGridOrAMissingClueStopsBeforeTheSaveDialog) {
  main->FGrid.Clear();
  // Both OK answers are queued up front because each export in this test stops on a message that
  // takes one.
  fake.Answer(ModalResult::OK).Answer(ModalResult::OK);
  main->spdToWebClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "There are no letters in the grid.");
  EXPECT_EQ(fake.messages[0].helpContext, 18500);

  // The grid is filled again, but only CAT gets a clue, so the check for missing clues stops
  // before any save dialog.
  Letters({"CAT", "A..", "R.."});
  main->FClues = {{"CAT", "Pet"}};
  main->spdToDHTMLClick();
  ASSERT_EQ(fake.messages.size(), 2u);
  EXPECT_EQ(fake.messages[1].text, "You haven't entered all the clues yet.");
  EXPECT_TRUE(fake.saveRequests.empty());
  EXPECT_FALSE(main->FAllCluesDone);
  // The clue dialog shows the words found, ready for the missing clue.
  EXPECT_EQ(clues->DownGrid->Cells(1, 1), "CAR");
}

// The clue word "car" is in lower case here. After the failure, FChanged and the grid cell show
// that the crossword is kept as it was.
TEST_F(ExportTest, AnExportThatRunsOutOfMemoryIsReportedAndTheCrosswordStays) {
  main->FClues = {{"car", "Drives"}, {"CAT", "Pet"}};
  main->FChanged = true;
  fake.ChooseSave(files.File("pets.htm"));
  fake.RunOutOfMemory().Answer(ModalResult::OK);  // at the final report
  main->mnuExportToWeb->trigger();
  ASSERT_EQ(fake.messages.size(), 2u);
  EXPECT_EQ(fake.messages[1].text, "There is not enough memory to finish this command.");
  EXPECT_TRUE(main->FChanged);
  EXPECT_EQ(main->FGrid.Cell(0, 2), "R");
}

// Yes answers the offer to open the root page. The clue holds quotes so that the export has to
// escape them in the code page.
TEST_F(ExportTest, TheFramesExportWritesThreePagesAndOffersToOpenTheRoot) {
  main->FClues = {{"car", "Drives"}, {"CAT", "Pet's name: \"Tom\""}};
  fake.ChooseSave(files.File("pets.htm")).Answer(ModalResult::Yes);
  main->spdToWebClick();
  EXPECT_EQ(FilesWritten(), (std::vector<std::string>{"pets.htm", "petsc.htm", "petsw.htm"}));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text.rfind("Gridel has produced three HTML files, ", 0), 0u);
  ASSERT_EQ(fake.opened.size(), 1u);
  EXPECT_EQ(fake.opened[0], files.File("pets.htm"));
  const std::string code = files.Read("petsc.htm");
  EXPECT_NE(code.find("Drives"), std::string::npos);
  // The code page must carry the clue text and must contain no "[Grid]" text.
  EXPECT_EQ(code.find("[Grid]"), std::string::npos);
  // The pairs now hold exactly the words, across first.
  EXPECT_EQ(Pairs(main->FClues), (PairList{{"CAT", "Pet's name: \"Tom\""}, {"CAR", "Drives"}}));
}

// The same helper runs once for each export command.
TEST_F(ExportTest, ExportSaveAsAsksBeforeReplacingAPage) {
  main->FClues = {{"CAT", "Pet"}, {"CAR", "Drives"}};
  tavrel::testing::CheckExportSaveAsAsksBeforeReplacing(fake, files, [&] { main->spdToWebClick(); });
  tavrel::testing::CheckExportSaveAsAsksBeforeReplacing(fake, files, [&] { main->spdToDHTMLClick(); });
}

// The crossword lambda resets the same exercise before each round. State records the file name,
// the caption, the changed flag, the shown grid and the sorted clues, so a No answer can be shown
// to leave all of them alone. Each list holds the suffixes of the pages written beside the chosen
// name.
TEST_F(ExportTest, EveryExportAsksOnceBeforeReplacingAnyPageItWritesAndNoKeepsAll) {
  auto crossword = [this] {
    Letters({"CAT", "A..", "R.."});
    main->FClues = {{"CAR", "Drives"}, {"CAT", "Pet"}};
    main->FChanged = false;
  };
  auto state = [this] {
    std::string s = main->FFileName + "|" + main->windowTitle().toStdString() + "|" +
                    (main->FChanged ? "changed" : "unchanged");
    // Four rows of four cells, one more than the letters fill, so a stray letter outside the
    // crossword would show.
    for (int r = 0; r < 4; ++r) s += "|" + Shown(r, 4);
    PairList clues = Pairs(main->FClues);  // in any order
    std::sort(clues.begin(), clues.end());
    for (const auto& [word, clue] : clues) s += "|" + word + "=" + clue;
    return s;
  };
  tavrel::testing::CheckExportsAskBeforeReplacingPages(
      fake, files,
      {{"frames", crossword, [this] { main->spdToWebClick(); }, {"", "w", "c"}},
       {"single page", crossword, [this] { main->spdToDHTMLClick(); }, {""}}},
      state);
}

// No turns down opening the page, so nothing is opened.
TEST_F(ExportTest, TheSinglePageExportWritesOnePageAndAFailedWriteIsReported) {
  main->FClues = {{"CAT", "Pet"}, {"CAR", "Drives"}};
  fake.ChooseSave(files.File("one.htm")).Answer(ModalResult::No);
  main->spdToDHTMLClick();
  EXPECT_EQ(FilesWritten(), (std::vector<std::string>{"one.htm"}));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text.rfind("Gridel has created the following file:", 0), 0u);
  EXPECT_TRUE(fake.opened.empty());
  EXPECT_NE(files.Read("one.htm").find("GridMap"), std::string::npos);

  // Records are cleared so that message 0 is the failed write's report, which carries the system's
  // error text.
  fake.ClearRecords();
  const std::string bad = files.File("missing/one.htm");
  fake.ChooseSave(bad);
  main->spdToDHTMLClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "Unable to save file: " + bad + "\r\nNo such file or directory");
}

// Two rounds, and neither may write a file: first a cancelled save dialog, then a name holding a
// blank, refused with No.
TEST_F(ExportTest, ACancelledDialogOrARefusedBlankWritesNothing) {
  main->FClues = {{"CAT", "Pet"}, {"CAR", "Drives"}};
  fake.CancelSave();
  main->spdToWebClick();
  fake.ChooseSave(files.File("my pets.htm")).Answer(ModalResult::No);
  main->spdToWebClick();
  EXPECT_TRUE(FilesWritten().empty());
}

}  // namespace
}  // namespace gridel_test
