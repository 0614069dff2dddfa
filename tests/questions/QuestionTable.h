// The questions of the three programs whose Yes or OK would throw away what
// the teacher made, each brought up in a window of its program as the
// teacher meets it and answered by Enter.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

class QWidget;

namespace questions_test {

using tavrel::testing::FakePlatform;
using tavrel::testing::TempDir;

struct QuestionCase {
  std::string where;     // the program and what the teacher does
  std::string question;  // a part of the question's text
  unsigned keeping;      // the button that keeps the work
  // Opens the program's windows in dir, queues Enter, brings the question
  // up, and checks that the work is still there afterwards.
  std::function<void(FakePlatform& fake, const TempDir& dir)> ask;
};

std::vector<QuestionCase> AskeryQuestions();
std::vector<QuestionCase> PairoQuestions();
std::vector<QuestionCase> GridelQuestions();

// A program's windows for one case, made as the program makes them: a
// registry folder and a command line of their own, the main window shown and
// active; afterwards deleted without the save question, and the dialogs'
// scripts dropped.
class ShownWindows {
 public:
  ShownWindows(const std::string& program, const std::function<QWidget*()>& create);
  ~ShownWindows();
  ShownWindows(const ShownWindows&) = delete;
  ShownWindows& operator=(const ShownWindows&) = delete;

 private:
  TempDir registry_;
  std::string savedRegistry_;
  QWidget* main_ = nullptr;
};

// The file another program saved over fileName, as a save that renames its
// new copy into place leaves it.
void SavedByAnotherProgram(const TempDir& dir, const std::string& name, const std::string& bytes);

// The folder of the supplied example files.
std::string ExamplesFolder();

}  // namespace questions_test
