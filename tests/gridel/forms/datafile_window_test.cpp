// Saving and opening crosswords through the window, with scripted dialogs
// and real files: the round trip, old files, refused files, failed saves,
// the command line.
#include <cstdio>

#include "gridel/core/CrosswordFile.h"
#include "gridel_fixture.h"
#include "shared/core/FileFunctions.h"
#include "shared/forms/TLFunctions.h"
#include "support/EncodedAlike.h"

namespace gridel_test {
namespace {

// Adds to the shared fixture a way to write crossword files of a chosen size, used to check how
// the grid grows and where a load puts its letters.
class DataFileTest : public GridelTest {
 protected:
  // A crossword file of the given size with one letter in its last cell.
  std::string WriteSizedFile(const std::string& name, int size) {
    // The crossword is built in memory and written as version 6 text, so the file holds only what
    // is set here: a title and one letter.
    gridel::Crossword c;
    c.title = "Sized";
    c.grid = gridel::LetterGrid(size);
    // The single Q sits in the bottom-right cell, so finding it after a load shows the whole grid
    // arrived; for size 25 it lands at column 24, row 24.
    c.grid.SetCell(size - 1, size - 1, "Q");
    const std::string path = files.File(name);
    files.Write(name, gridel::BuildCrosswordFileText(6, c, ""));
    return path;
  }
};

// The title holds an ampersand and angle brackets and the clue holds quotes, so the round trip
// also shows these characters survive the file's markup.
TEST_F(DataFileTest, SaveAsThenOpenBringsBackLettersTitleAndClues) {
  Letters({"CAT", "A..", "R.."});
  main->mmoTitle->SetText("Pets & <cars>");
  main->FClues = {{"CAT", "Says \"miaow\""}, {"CAR", ""}};
  main->FChanged = true;
  // The chosen name has no extension; the expectations below show Save As adds .gdl and puts the
  // file in slot 1 of the recent list.
  fake.ChooseSave(files.File("pets"));
  main->mnuSaveAsClick();
  EXPECT_TRUE(FileExists(files.File("pets.gdl")));
  EXPECT_EQ(main->FFileName, files.File("pets.gdl"));
  EXPECT_FALSE(main->FChanged);
  EXPECT_EQ(main->FLastFiles[1], files.File("pets.gdl"));

  // New empties the grid first, so the letters seen after the load can only have come from the
  // file.
  main->spdNewClick();
  EXPECT_TRUE(main->NoLetters());
  fake.ChooseOpen(files.File("pets.gdl"));
  main->spdLoadQuizClick();
  EXPECT_EQ(Shown(0, 4), "CAT.");
  EXPECT_EQ(Shown(2, 4), "R...");
  EXPECT_EQ(main->mmoTitle->Text(), "Pets & <cars>");
  EXPECT_EQ(Pairs(main->FClues), (PairList{{"CAT", "Says \"miaow\""}, {"CAR", ""}}));
  EXPECT_FALSE(main->FChanged);
  EXPECT_EQ(main->windowTitle().toStdString(), "Gridel: " + files.File("pets.gdl"));
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(DataFileTest, QuestionsAboutTheDataFileNameItAsTheFolderHoldsItAndDefaultToNo) {
  int n = 0;
  // The helper runs the lambda before each question it raises; the counter gives every round a
  // different title, and FChanged makes each round an unsaved edit.
  tavrel::testing::CheckDataFileQuestionsNameTheRealFile(*main, fake, files, [&] {
    main->mmoTitle->SetText("edit " + std::to_string(++n));
    main->FChanged = true;
  });
}

TEST_F(DataFileTest, ACrosswordInUtf8ReadsAsTheSameCrosswordAndSavesInTheProgramsEncoding) {
  Letters({"CAT", "A..", "R.."});
  main->mmoTitle->SetText("K\xF8" "benhavn, &#321;\xF3" "d&#378;");
  main->FClues = {{"CAT", "&#1050;&#1086;&#1090; \xE9t\xE9"}, {"CAR", "Auto"}};
  fake.ChooseSave(files.File("pets"));
  // The bytes of this first save are the reference: every variant of them must open as the same
  // crossword and save back to exactly these bytes.
  main->mnuSaveAsClick();
  const std::string saved = files.Read("pets.gdl");
  int n = 0;
  // EncodedAlike yields labelled variants of the saved bytes; each goes to its own file so the
  // window's file name changes on every load.
  for (const auto& [kind, bytes] : tavrel::testing::EncodedAlike(saved)) {
    SCOPED_TRACE(kind);
    const std::string name = "utf" + std::to_string(++n) + ".gdl";
    files.Write(name, bytes);
    main->spdNewClick();
    fake.ChooseOpen(files.File(name));
    main->spdLoadQuizClick();
    EXPECT_EQ(main->FFileName, files.File(name));
    EXPECT_EQ(Shown(0, 4), "CAT.");
    EXPECT_EQ(main->mmoTitle->toPlainText(), QString::fromUtf8("København, Łódź"));
    EXPECT_EQ(Pairs(main->FClues), (PairList{{"CAT", "&#1050;&#1086;&#1090; \xE9t\xE9"}, {"CAR", "Auto"}}));
    // Marked changed so spdSaveClick writes the file again in place rather than doing nothing.
    main->FChanged = true;
    main->spdSaveClick();
    EXPECT_EQ(files.Read(name), saved);
  }
  // The streamed text is built only when the expectation fails, that is when a message exists, so
  // index 0 is always there.
  EXPECT_TRUE(fake.messages.empty()) << fake.MessageTexts()[0];
}

// Every road to a file asks about unsaved edits before it reads the file:
// the open crossword, opened again and saved on the question, shows the
// edit, whichever way it was opened and whatever its format.
TEST_F(DataFileTest, ReopeningTheChangedCurrentFileAfterSavingItShowsWhatWasSaved) {
  Letters({"CAT", "A..", "R.."});
  const std::string file = files.File("pets.gdl");
  fake.ChooseSave(file);
  main->mnuSaveAsClick();
  const std::string xml = files.Read("pets.gdl");
  // The same three rows in the old version 3 format, so both the current and the old format are
  // reopened.
  const std::string old =
      "[FileInfo]\r\nVersion=3\r\n\r\n[GridV3]\r\nGridRow0=CAT\r\nGridRow1=A\xB6\xB6\r\n"
      "GridRow2=R\xB6\xB6\r\n";
  ReopenByEveryRoad(
      main, file, {xml, old},
      [&](const std::string&) {
        // The edit typed before each reopen; the check afterwards finds it, so the save on the
        // question ran before the file was read.
        GoTo(1, 1);
        TypeOnGrid("x");
      },
      [&](const std::string&) { EXPECT_EQ(Shown(1, 3), "AX."); });
}

// The grid only grows: after the 25-cell file, a 15-cell file leaves the size at 25, puts its Q at
// (14, 14) and leaves nothing at (24, 24).
TEST_F(DataFileTest, ALargerFileEnlargesTheGridAndASmallerOneFillsItsCorner) {
  main->LoadFile(WriteSizedFile("big.gdl", 25));
  EXPECT_EQ(main->FGridSize, 25);
  EXPECT_EQ(main->CWGrid->ColCount(), 25);
  EXPECT_EQ(main->CWGrid->Cells(24, 24), "Q");

  main->LoadFile(WriteSizedFile("small.gdl", 15));
  EXPECT_EQ(main->FGridSize, 25);
  EXPECT_EQ(main->CWGrid->Cells(14, 14), "Q");
  EXPECT_EQ(main->CWGrid->Cells(24, 24), "");
}

TEST_F(DataFileTest, ARefusedFileIsNamedNeverBecomesCurrentAndTheCrosswordStays) {
  gridel::Crossword c;
  c.title = "Whole";
  c.grid.SetCell(0, 0, "W");
  c.clues = {{"WORD", "A clue"}};
  // A complete file, cut at chosen points below to make damaged ones.
  const std::string whole = gridel::BuildCrosswordFileText(6, c, "");
  // One row of 101 cells: the grid cannot hold it.
  std::string huge = "<tavrel-gridel-file><version>6</version><data><title>Huge</title><crossword><grid><row>";
  for (int col = 0; col < 101; ++col) huge += "<cell>A</cell>";
  huge += "</row></grid><clues></clues></crossword></data></tavrel-gridel-file>";
  const std::string damaged = " is damaged or incomplete. It has not been opened.";
  // An empty message stands for the damaged-file text, which is built from the file's full path.
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;  // "" for the damaged-file message
  };
  // The cut at find("<cell>") + 4 ends inside the first cell tag; the cut at find("<def>") + 6
  // ends one character into the first clue.
  const std::vector<Case> cases = {
      {"old.gdl", "[FileInfo]\r\nVersion=1\r\n\r\n[GridV3]\r\nGridRow0=XY\r\n",
       "This file version is not supported by this version of Gridel."},
      {"huge.gdl", huge, gridel::kTooLargeMessage},
      {"empty.gdl", "", ""},
      {"cut-in-the-grid.gdl", whole.substr(0, whole.find("<cell>") + 4), ""},
      {"cut-in-the-clues.gdl", whole.substr(0, whole.find("<def>") + 6), ""},
      {"quiz.gdl", "<tavrel-askery-file><version>6</version><data></data></tavrel-askery-file>", ""},
  };
  // The crossword that every refused file must leave in place.
  Letters({"HI"});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    files.Write(k.name, k.bytes);
    // Set on each pass so every load starts with the save question, which No answers; OK then
    // closes the refusal message.
    main->FChanged = true;
    fake.ClearRecords();
    fake.Answer(ModalResult::No).Answer(ModalResult::OK);
    main->LoadFile(files.File(k.name));
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
    EXPECT_EQ(fake.messages[1].text, k.message.empty() ? "The file " + files.File(k.name) + damaged : k.message);
    // Only the too-large case is a warning; every other refusal is an error.
    EXPECT_EQ(fake.messages[1].type, k.message == gridel::kTooLargeMessage ? MsgType::Warning : MsgType::Error);
    EXPECT_EQ(Shown(0, 3), "HI.");
    EXPECT_TRUE(main->FChanged);
    EXPECT_EQ(main->FFileName, "");
    // A refused file never becomes current: no name, no recent-list entry, and the grid keeps its
    // default size even after the 101-cell row.
    EXPECT_EQ(main->FLastFiles[1], "");
    EXPECT_EQ(main->FGridSize, gridel::kDefaultGridSize);
  }
}

// A file edited in a UTF-8 editor: the letters are read; what is not one
// letter is reported once, and the crossword stays modified.
TEST_F(DataFileTest, CellsThatAreNotOneLetterAreReportedOnceAndTheCrosswordStaysModified) {
  // Row 1 holds a two-byte letter, a numeric character reference and the two letters AB; row 2
  // holds a control character. Only AB and the control character are bad, giving the count of 2
  // and the first one in row 1, column 3.
  std::string text = "<tavrel-gridel-file><version>6</version><data><title>T</title><crossword><grid>"
                     "<row><cell>\xC5\x82</cell><cell>&#1103;</cell><cell>AB</cell>";
  // These empty cells make the row far longer than the 101 cells refused above, yet the
  // expectations keep the grid at its default size with no refusal.
  for (int c = 0; c < 150; ++c) text += "<cell></cell>";
  text += "</row><row><cell>\x01</cell></row></grid><clues></clues></crossword></data></tavrel-gridel-file>";
  files.Write("utf8.gdl", text);
  fake.Answer(ModalResult::OK);
  main->LoadFile(files.File("utf8.gdl"));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text,
            "2 cells of this crossword's grid do not hold a single letter and have been left empty; "
            "the first is in row 1, column 3. Please check the grid before you save the crossword.");
  EXPECT_EQ(fake.messages[0].type, MsgType::Warning);
  EXPECT_EQ(main->FFileName, files.File("utf8.gdl"));
  EXPECT_TRUE(main->FChanged);
  EXPECT_EQ(main->FGridSize, gridel::kDefaultGridSize);
  // Letters read from either form come back as numeric character references.
  EXPECT_EQ(main->Letter(0, 0) + main->Letter(1, 0), "&#321;&#1071;");

  // Saved and opened again: the same letters, nothing more to say.
  EXPECT_TRUE(main->Save());
  main->LoadFile(files.File("utf8.gdl"));
  EXPECT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(Shown(0, 3), "&#321;&#1071;.");
  EXPECT_FALSE(main->FChanged);
}

TEST_F(DataFileTest, AFailedSaveIsReportedAndTheCrosswordStaysModifiedUnderItsName) {
  Letters({"OK"});
  main->FChanged = true;
  fake.ChooseSave(files.File("kept"));
  main->mnuSaveAsClick();
  // Save As cleared the flag, so it is set again to see that a failed save keeps it.
  main->FChanged = true;
  const std::string bad = files.File("no-such-folder/puzzle.gdl");
  fake.ChooseSave(bad).Answer(ModalResult::OK);
  EXPECT_FALSE(main->SaveAs());
  ASSERT_EQ(fake.messages.size(), 1u);
  // The message ends with the system's own text for the failed write.
  EXPECT_EQ(fake.messages[0].text, "Unable to save file: " + bad + "\r\nNo such file or directory");
  EXPECT_TRUE(main->FChanged);
  EXPECT_EQ(main->FFileName, files.File("kept.gdl"));
  EXPECT_EQ(main->FLastFiles[1], files.File("kept.gdl"));
}

TEST_F(DataFileTest, AFailedSaveInPlaceLeavesTheFileAsItWas) {
  // Fills a size by size grid with W, so the two crosswords below differ in title and in the
  // amount of text written.
  auto crossword = [&](const char* title, int size) {
    main->mmoTitle->SetText(title);
    main->FGrid = gridel::LetterGrid(size);
    for (int r = 0; r < size; ++r)
      for (int c = 0; c < size; ++c) main->FGrid.SetCell(c, r, "W");
    main->ShowGrid();
  };
  crossword("Long", 60);
  // Setting the name directly lets Save write in place without a dialog.
  main->FFileName = tavrel::testing::FileInSharedFolder(files, "puzzle.gdl");
  ASSERT_TRUE(main->Save());
  crossword("Short", 40);
  // The helper returns false when the file's permissions cannot stop this user from writing, and
  // the test is skipped.
  if (!tavrel::testing::CheckFailedSaveInPlace(*main, fake))
    GTEST_SKIP() << "file modes do not restrain this user";
}

TEST_F(DataFileTest, AnOldCrosswordIsImportedAndItsConfigurationReloadedOnYes) {
  // An old version 3 file with its own configuration section and two word and clue pairs.
  const std::string fruit =
      "[FileInfo]\r\nVersion=3\r\n\r\n[Title]\r\nstrPuzzleTitle=Fruit\r\n\r\n"
      "[Config]\r\nstrCheckCaption=Check it\r\nstrGuessCorrect=Well done!\r\n\r\n"
      "[GridV3]\r\nGridRow0=PEA\xB6\r\nGridRow1=L\xB6P\r\n\r\n"
      "[Words]\r\nTotalWords=2\r\nWord0=PEA\r\nWord1=PL\r\n\r\n"
      "[Definitions]\r\nDef0=Green\r\nDef1=Not a word\r\n";
  files.Write("fruit.gdl", fruit);

  // A reload question that runs out of memory ends the load before anything
  // changed: the crossword, its name and its flag stay, and the user is told.
  Letters({"OK"});
  main->mmoTitle->SetText("Mine");
  fake.ChooseSave(files.File("mine.gdl"));
  main->mnuSaveAsClick();
  const std::string check = config->ControlText("editCheck");
  // The reload question is the next dialog and fails for lack of memory; OK then closes the
  // refusal that follows.
  fake.RunOutOfMemory().Answer(ModalResult::OK);
  main->LoadFile(files.File("fruit.gdl"));
  ASSERT_EQ(fake.messages.size(), 2u);
  EXPECT_EQ(fake.messages[0].text, gridel::kReloadConfigQuestion);
  EXPECT_EQ(fake.messages[1].text, FileRefusalMessage(files.File("fruit.gdl"), FileRefusal::CannotRead));
  EXPECT_EQ(Shown(0, 4), "OK..");
  EXPECT_EQ(main->mmoTitle->Text(), "Mine");
  EXPECT_EQ(main->FFileName, files.File("mine.gdl"));
  EXPECT_EQ(main->windowTitle().toStdString(), "Gridel: " + files.File("mine.gdl"));
  // The whole load was undone: grid, title, name, window title, flag and configuration all stay as
  // they were.
  EXPECT_FALSE(main->FChanged);
  EXPECT_EQ(config->ControlText("editCheck"), check);

  fake.ClearRecords();
  // Yes to the reload question takes the file's configuration along with the crossword.
  fake.Answer(ModalResult::Yes);
  main->LoadFile(files.File("fruit.gdl"));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, gridel::kReloadConfigQuestion);
  EXPECT_EQ(main->mmoTitle->Text(), "Fruit");
  EXPECT_EQ(Shown(0, 4), "PEA.");
  EXPECT_EQ(Shown(1, 4), "L.P.");
  EXPECT_EQ(Pairs(main->FClues), (PairList{{"PEA", "Green"}, {"PL", "Not a word"}}));
  EXPECT_EQ(config->ControlText("editCheck"), "Check it");
  EXPECT_EQ(config->ControlText("editCorrect"), "Well done!");
  EXPECT_EQ(main->FFileName, files.File("fruit.gdl"));
  EXPECT_FALSE(main->FChanged);

  // The crossword and its configuration come from the text LoadFile read,
  // whatever the file holds by now.
  files.Write("fruit.gdl",
              "[FileInfo]\r\nVersion=3\r\n\r\n[Title]\r\nstrPuzzleTitle=Other\r\n\r\n"
              "[Config]\r\nstrCheckCaption=On disk\r\n\r\n[GridV3]\r\nGridRow0=NO\r\n");
  // The caption is put back so that reading it again below shows the configuration was taken from
  // the given text.
  config->SetControlText("editCheck", check);
  fake.ClearRecords();
  // ReadDataFile works from the text it is given, not the disk: the file now holds other content,
  // and below it no longer exists at all.
  ASSERT_TRUE(main->ReadDataFile(files.File("fruit.gdl"), fruit));
  EXPECT_EQ(main->mmoTitle->Text(), "Fruit");
  EXPECT_EQ(Shown(0, 4), "PEA.");
  EXPECT_EQ(config->ControlText("editCheck"), "Check it");
  ASSERT_EQ(std::remove(files.File("fruit.gdl").c_str()), 0);
  ASSERT_TRUE(main->ReadDataFile(files.File("fruit.gdl"), files.Read("mine.gdl")));
  EXPECT_EQ(main->mmoTitle->Text(), "Mine");
  // The messages were cleared before both reads, so ReadDataFile asks no question.
  EXPECT_TRUE(fake.messages.empty());
}

// Without the reload option only the next-exercise address comes from the file; the other controls
// keep their current text.
TEST_F(DataFileTest, TheEmbeddedConfigurationIsTakenOnlyWithTheReloadOptionButTheNextExerciseAlways) {
  config->SetControlText("editCorrect", "Saved & sound");
  config->SetControlText("editNextExURL", "next.htm");
  Letters({"OK"});
  fake.ChooseSave(files.File("conf.gdl"));
  main->mnuSaveAsClick();
  config->SetControlText("editCorrect", "Changed since");
  config->SetControlText("editNextExURL", "elsewhere.htm");

  main->LoadFile(files.File("conf.gdl"));
  EXPECT_EQ(config->ControlText("editCorrect"), "Changed since");
  EXPECT_EQ(config->ControlText("editNextExURL"), "next.htm");

  // OK closes the message that turning on the reload option raises.
  fake.Answer(ModalResult::OK);
  main->mnuReloadConfigClick();
  ASSERT_TRUE(main->mnuReloadConfig->isChecked());
  main->LoadFile(files.File("conf.gdl"));
  EXPECT_EQ(config->ControlText("editCorrect"), "Saved & sound");
}

TEST_F(DataFileTest, ARecentFileIsLoadedEvenWhenItsNewStepWasCancelled) {
  const std::string path = WriteSizedFile("recent.gdl", 20);
  main->FLastFiles[2] = path;
  Letters({"AB"});
  main->FChanged = true;
  // Cancel in New's question, then No in the load's own question.
  fake.Answer(ModalResult::Cancel).Answer(ModalResult::No);
  main->mnuLastFile1Click(2);
  EXPECT_EQ(fake.messages.size(), 2u);
  EXPECT_EQ(main->FFileName, path);
  EXPECT_EQ(main->mmoTitle->Text(), "Sized");

  // A recent file that is gone is named before New and leaves the list; the
  // crossword stays as it was.
  const std::string gone = files.File("gone.gdl");
  // The missing file goes into slot 1 of the recent list.
  AddRecentFile(gone);
  main->FChanged = true;
  fake.ClearRecords();
  fake.Answer(ModalResult::OK);
  main->mnuLastFile1Click(1);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "The file " + gone + " cannot be found.");
  EXPECT_EQ(main->mmoTitle->Text(), "Sized");
  // A single message means the missing file is reported before New asks about saving, and the
  // unsaved edit stays.
  EXPECT_TRUE(main->FChanged);
  EXPECT_EQ(main->FFileName, path);
  EXPECT_EQ(main->FLastFiles[1], path);
  // The missing file has left the list, so the earlier file is back in slot 1, its menu item
  // showing only the file name.
  EXPECT_EQ(main->mnuLastFile[1]->text().toStdString(), "recent.gdl");

  // A recent file the load refuses (here another program's old file under
  // this program's name) is refused without New: the crossword stays.
  const std::string other = files.File("other.gdl");
  const std::string pairs = "[FileInfo]\r\nVersion=3\r\n\r\n[Title]\r\nstrExerciseTitle=Colours\r\n\r\n"
                            "[Item1]\r\nLeftBit=red\r\nRightBit=rouge\r\n";
  files.Write("other.gdl", pairs);
  AddRecentFile(other);
  // Unchanged, so no save question comes before the refusal and only one message appears.
  main->FChanged = false;
  fake.ClearRecords();
  fake.Answer(ModalResult::OK);
  main->mnuLastFile1Click(1);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "The file " + other + " is damaged or incomplete. It has not been opened.");
  EXPECT_EQ(main->mmoTitle->Text(), "Sized");
  EXPECT_EQ(main->FFileName, path);
  // The refused file is left byte for byte as it was.
  EXPECT_EQ(files.Read("other.gdl"), pairs);
}

// Writes a file before the window is created and passes it on the command line, so the window
// opens it itself.
class CommandLineTest : public DataFileTest {
 protected:
  void BeforeCreation() override {
    gridel::Crossword c;
    c.title = "From the command line";
    c.grid.SetCell(0, 0, "Z");
    files.Write("cmd.gdl", gridel::BuildCrosswordFileText(6, c, ""));
  }
  std::vector<std::string> CommandLine() const override {
    return {"gridel", "\\s", files.File("cmd.gdl")};
  }
};

// Nothing is called here: the expectations check what the fixture's creation of the window loaded.
TEST_F(CommandLineTest, AFileNamedOnTheCommandLineIsOpenedAtTheFirstShowing) {
  EXPECT_EQ(main->mmoTitle->Text(), "From the command line");
  EXPECT_EQ(main->CWGrid->Cells(0, 0), "Z");
  EXPECT_EQ(main->FFileName, files.File("cmd.gdl"));
  EXPECT_FALSE(main->FChanged);
}

TEST_F(DataFileTest, ADroppedFileIsOpenedAfterTheSaveQuestion) {
  const std::string path = WriteSizedFile("dropped.gdl", 20);
  Letters({"AB"});
  main->FChanged = true;
  // No answers the save question about the unsaved edit, and the dropped file is then opened.
  fake.Answer(ModalResult::No);
  main->FilesDropped({path});
  EXPECT_EQ(main->mmoTitle->Text(), "Sized");
  EXPECT_EQ(main->FFileName, path);

  // Cancel in the save question loads nothing.
  main->FChanged = true;
  // Cancel stops the drop: the second file is never loaded and the current name stays.
  fake.Answer(ModalResult::Cancel);
  main->FilesDropped({WriteSizedFile("other.gdl", 20)});
  EXPECT_EQ(main->FFileName, path);
}

TEST_F(DataFileTest, OnlyOwnOldFilesOpenTheOtherProgramsFilesAreRefused) {
  Letters({"HI"});
  main->mmoTitle->SetText("Mine");
  main->FClues = {{"HI", "A greeting"}};
  fake.ChooseSave(files.File("mine.gdl"));
  // Saved first so the crossword has a file and no unsaved edit before the refusals.
  ASSERT_TRUE(main->Save());
  // The lambda gives one string of title, first row, grid size and every word and clue, so any
  // change a refused file made would show in it.
  tavrel::testing::CheckOtherProgramsFilesRefused(*main, fake, files, [this] {
    std::string s = main->mmoTitle->Text() + "|" + Shown(0, 3) + "|" + std::to_string(main->FGridSize);
    for (const auto& [word, clue] : Pairs(main->FClues)) s += "|" + word + "=" + clue;
    return s;
  });

  // The crossword program's own sparse old files still open: a title alone,
  // an empty crossword, a grid without a title.
  tavrel::testing::CheckOwnOldFilesOpen(
      *main, fake, files,
      {{"title.gdl", "[FileInfo]\r\nVersion=3\r\n\r\n[Title]\r\nstrPuzzleTitle=Only a title\r\n", "Only a title|..."},
       {"empty.gdl", "[FileInfo]\r\nVersion=3\r\n\r\n[Title]\r\nstrPuzzleTitle=\r\n\r\n[Words]\r\nTotalWords=0\r\n", "|..."},
       {"grid.gdl", "[FileInfo]\r\nVersion=3\r\n\r\n[GridV3]\r\nGridRow0=OX\r\n", "|OX."}},
      [this] { return main->mmoTitle->Text() + "|" + Shown(0, 3); });
}

}  // namespace
}  // namespace gridel_test
