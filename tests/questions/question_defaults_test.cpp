// Enter at any question of the three programs keeps what the teacher made:
// every question whose Yes or OK would lose text, letters, the order of
// items, files or settings has the keeping answer as its default button.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "QuestionTable.h"
#include "platform/core/Platform.h"
#include "platform/qt/Registry.h"
#include "shared/forms/Arrange.h"
#include "shared/forms/Replace.h"
#include "shared/forms/SourceEdit.h"
#include "shared/forms/WhatNumber.h"

namespace questions_test {

// Keeps the current registry folder and points the registry at this object's own one, sets the
// program's command line, then shows and activates the new main window. It lets pending events
// run, so the window is already up when a case asks its question.
ShownWindows::ShownWindows(const std::string& program, const std::function<QWidget*()>& create)
    : savedRegistry_(tavrel::RegistryFolder()) {
  tavrel::SetRegistryFolder(registry_.Path());
  tavrel::setCommandLine({program, "\\S"});
  main_ = create();
  main_->show();
  QApplication::setActiveWindow(main_);
  QApplication::processEvents();
}

// The four dialog hooks are cleared, so a hook left by one case cannot answer a dialog in the
// next. The main window is deleted while the own registry folder is still current, and the saved
// folder comes back last.
ShownWindows::~ShownWindows() {
  TfrmArrange::ModalHook = nullptr;
  TfrmWhatNumber::ModalHook = nullptr;
  TfrmReplace::ModalHook = nullptr;
  TfrmSourceFiles::ModalHook = nullptr;
  delete main_;
  tavrel::SetRegistryFolder(savedRegistry_);
}

// Writes under a second name and renames over the target, so the file changes in one step as if
// another program had saved it; a failed rename fails the expectation.
void SavedByAnotherProgram(const TempDir& dir, const std::string& name, const std::string& bytes) {
  dir.Write(name + ".new", bytes);
  EXPECT_EQ(std::rename(dir.File(name + ".new").c_str(), dir.File(name).c_str()), 0);
}

std::string ExamplesFolder() { return TAVREL_EXAMPLES_FOLDER; }

namespace {

// Each case of the three programs runs with a fresh folder and cleared records. Every scripted
// answer must be used, and exactly one recorded message may contain the question, with the keeping
// answer as its default button.
TEST(QuestionDefaults, EveryQuestionWhoseYesLosesWorkDefaultsToTheAnswerThatKeepsIt) {
  FakePlatform fake;
  std::vector<QuestionCase> cases = AskeryQuestions();
  for (auto* more : {&PairoQuestions, &GridelQuestions})
    for (QuestionCase& c : more()) cases.push_back(std::move(c));
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.where);
    TempDir dir;
    fake.ClearRecords();
    c.ask(fake, dir);
    EXPECT_TRUE(fake.AllAnswersUsed()) << "the question never came";
    int asked = 0;
    for (const tavrel::testing::RecordedMessage& m : fake.messages) {
      if (m.text.find(c.question) == std::string::npos) continue;
      ++asked;
      EXPECT_EQ(m.defaultButton, c.keeping) << m.text;
      // The default must share a bit with the offered buttons, so it is one of them.
      EXPECT_NE(m.defaultButton & m.buttons, 0u) << "the default is one of the buttons";
    }
    EXPECT_EQ(asked, 1) << c.question;
  }
}

}  // namespace
}  // namespace questions_test
