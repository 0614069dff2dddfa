// The crossword's configuration window: its own Edit menu items, and
// accepting a changed configuration.
#include <QAction>

#include "gridel_fixture.h"
#include "shared/core/ConfigDocument.h"

namespace gridel_test {
namespace {

TEST_F(GridelTest, TheConfigurationsEditMenuDeletesAndUndoesInTheFocusedBox) {
  config->show();
  QApplication::setActiveWindow(config);
  config->editCorrect->SetText("Well done!");
  config->editCorrect->setFocus();
  config->mnuEditClick();
  EXPECT_TRUE(config->mnuUndo->isEnabled());
  EXPECT_FALSE(config->mnuDelete->isEnabled()) << "nothing selected";

  config->ConfigChanged = false;
  config->editCorrect->setSelection(4, 5);
  config->mnuEditClick();
  EXPECT_TRUE(config->mnuDelete->isEnabled());
  config->mnuDeleteClick();
  EXPECT_EQ(config->editCorrect->Text(), "Well!");
  EXPECT_TRUE(config->ConfigChanged);
  config->mnuUndoClick();
  EXPECT_EQ(config->editCorrect->Text(), "Well done!");

  // A link dialog left with Cancel keeps the selected text.
  config->editCorrect->selectAll();
  link->ModalHook = [](TfrmInsertLink& f) {
    f.btnCancel->click();
    return f.result();
  };
  config->mnuInsertLinkToURLClick();
  EXPECT_EQ(config->editCorrect->Text(), "Well done!");

  config->PageControl1->setFocus();
  config->mnuEditClick();
  EXPECT_FALSE(config->mnuUndo->isEnabled());
  EXPECT_FALSE(config->mnuPaste->isEnabled());
  config->hide();
}

TEST_F(GridelTest, SaveAsAsksBeforeReplacingAnExistingConfiguration) {
  tavrel::testing::CheckConfigSaveAsAsksBeforeReplacing(*config, fake, files, "editCorrect");
}

TEST_F(GridelTest, OkSavesAChangedConfigurationAndTheStatusBarNamesTheFileWritten) {
  const std::string path = files.File("mine.cfg");
  config->FConfigFileName.clear();
  config->editCorrect->SetText("Well done!");
  config->ConfigChanged = true;
  fake.Answer(ModalResult::Yes).ChooseSave(path);
  config->btnOKClick();
  ASSERT_FALSE(fake.messages.empty());
  EXPECT_EQ(fake.messages[0].helpContext, 19000) << "the crossword window's own help";
  EXPECT_EQ(config->FConfigFileName, path);
  EXPECT_EQ(main->StatusPanelText(1), "Config: mine.cfg");
  EXPECT_TRUE(main->FChanged);
}

// The matching program, open on the same file, saves one value as its
// window does: only what it changed.
void OtherProgramSaves(const std::string& path, const char* control, const std::string& text) {
  using configdoc::Program;
  ConfigValues read = configdoc::Defaults(Program::Pairo);
  configdoc::LoadConfigFromFile(Program::Pairo, path, read);
  ConfigValues changed = read;
  changed.text[control] = text;
  ConfigValues saved;
  ASSERT_EQ(configdoc::SaveConfigChanges(Program::Pairo, path, read, changed, 6, nullptr, saved),
            configdoc::MergeSaveResult::Saved);
}

ConfigValues InFile(const std::string& path) {
  ConfigValues v = configdoc::Defaults(configdoc::Program::Gridel);
  configdoc::LoadConfigFromFile(configdoc::Program::Gridel, path, v);
  return v;
}

TEST_F(GridelTest, ASaveKeepsWhatAnotherProgramSavedAndAsksWhenBothChangedOneValue) {
  const std::string path = files.File("english4.cfg");
  tavrel::testing::WriteFileBytes(path,
                                  tavrel::testing::ReadFileBytes(tavrel::programFolder() + "english4.cfg"));
  config->LoadConfigFile(path);

  // The other program changes the shared caption, this window its subtitle.
  OtherProgramSaves(path, "editCheck", "Check it!");
  config->SetControlText("mmoSubtitle", "My crossword");
  fake.ClearRecords();
  EXPECT_TRUE(config->SaveConfigFile());
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(InFile(path).Text("editCheck"), "Check it!");
  EXPECT_EQ(InFile(path).Text("mmoSubtitle"), "My crossword");
  EXPECT_EQ(config->ControlText("editCheck"), "Check it!");  // the window shows the file
  EXPECT_FALSE(config->ConfigChanged);

  // Both change the caption: the question, whose Enter leaves the file as
  // the other program wrote it and the window as the teacher left it.
  OtherProgramSaves(path, "editCheck", "Theirs");
  config->SetControlText("editCheck", "Mine");
  const std::string theirs = tavrel::testing::ReadFileBytes(path);
  fake.PressEnter();
  EXPECT_FALSE(config->SaveConfigFile());
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "The file " + path +
                                       " has been changed by another program since it was opened or "
                                       "saved.\r\n\r\nDo you want to replace it?");
  EXPECT_EQ(fake.messages[0].defaultButton, tavrel::mbNo);
  EXPECT_EQ(tavrel::testing::ReadFileBytes(path), theirs);
  EXPECT_EQ(config->ControlText("editCheck"), "Mine");
  EXPECT_TRUE(config->ConfigChanged);

  // Yes: this window's caption, and the other's later change elsewhere stays.
  OtherProgramSaves(path, "editBack", "Go back");
  fake.Answer(ModalResult::Yes);
  EXPECT_TRUE(config->SaveConfigFile());
  EXPECT_EQ(InFile(path).Text("editCheck"), "Mine");
  EXPECT_EQ(InFile(path).Text("editBack"), "Go back");

  // After Save As the new file is the one this window read.
  fake.ClearRecords();
  fake.ChooseSave(files.File("copy.cfg"));
  ASSERT_TRUE(config->SaveConfigFileAs());
  OtherProgramSaves(files.File("copy.cfg"), "editContents", "Index");
  config->SetControlText("editHint", "Clue");
  EXPECT_TRUE(config->SaveConfigFile());
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(InFile(files.File("copy.cfg")).Text("editContents"), "Index");
  EXPECT_EQ(InFile(files.File("copy.cfg")).Text("editHint"), "Clue");
}

}  // namespace
}  // namespace gridel_test
