/*
 * Shared helpers for the window tests, each one driving a form through FakePlatform's queued
 * answers and then checking the recorded messages, the files in a TempDir and the window's state.
 * One group checks that save, export and configuration commands ask before replacing a file, name
 * files as the folder holds them, and leave everything untouched when the answer is No. The
 * WindowTest fixture points the registry folder at a temporary one and sets the command line
 * before it creates the forms, and it undoes all of this in TearDown. Further checks cover
 * reopening a changed file by each route, failed saves, other programs' files, running out of
 * memory, and this program's own old files.
 */
#include "support/WindowTest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>

#include "platform/core/Platform.h"
#include "platform/core/TextCodec.h"
#include "platform/qt/QtText.h"
#include "shared/core/FileFunctions.h"
#include "shared/forms/ConfigFormBase.h"
#include "platform/qt/Registry.h"
#include "shared/forms/Arrange.h"
#include "shared/forms/MainFormBase.h"
#include "shared/forms/Replace.h"
#include "shared/forms/WhatNumber.h"
#include "support/ResourceLimits.h"

namespace tavrel::testing {

// Brings a recorded text into the form the expectations below are written in: line breaks as
// toQStringLines gives them, with every U+2060 removed.
QString ShownMessage(const std::string& text) {
  return tavrel::toQStringLines(text).remove(QChar(0x2060));
}

QString ReplaceQuestionFor(const std::string& realFullPath) {
  return QString::fromStdString(realFullPath) + QStringLiteral(" already exists.\nDo you want to replace it?");
}

// Looks only at the most recent message: a Yes/No question naming the file, where both Enter and
// Escape answer No.
void ExpectReplaceQuestion(const FakePlatform& fake, const std::string& realFullPath) {
  ASSERT_FALSE(fake.messages.empty());
  const RecordedMessage& m = fake.messages.back();
  EXPECT_EQ(ShownMessage(m.text), ReplaceQuestionFor(realFullPath));
  EXPECT_EQ(m.buttons, tavrel::mbYesNo);
  EXPECT_EQ(m.defaultButton, tavrel::mbNo);
  EXPECT_EQ(m.escape, ModalResult::No);
}

// The edit callback has to leave main changed. The name holds the literal text &#26085;; the
// dialog hands back the Utf8PathToWin1252 form ("held"), and every caption and question must name
// the real file.
void CheckDataFileQuestionsNameTheRealFile(TMainFormBase& main, FakePlatform& fake, const TempDir& dir,
                                           const std::function<void()>& edit) {
  const std::string real = "lit&#26085;." + main.DataFileExtension();  // as the folder holds it
  const std::string held = dir.File(tavrel::Utf8PathToWin1252(real));
  const QString realPath = QString::fromStdString(dir.File(real));
  fake.ClearRecords();
  edit();
  fake.ChooseSave(held);
  ASSERT_TRUE(main.SaveAs());
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_TRUE(main.windowTitle().endsWith(realPath)) << main.windowTitle().toStdString();
  // This runs only when recent slot 1 holds the file; the menu shows each & doubled, so the
  // doubling is undone before comparing.
  if (main.FLastFiles[1] == held) {  // a program whose Save As adds it to the recent files
    EXPECT_EQ(main.mnuLastFile[1]->text().replace(QStringLiteral("&&"), QStringLiteral("&")),
              QString::fromStdString(real));
  }

  // Save As onto the same file: the question, and Enter answers No.
  edit();
  // Enter answers No here, so Save As fails and the window stays changed.
  fake.ChooseSave(held).PressEnter();
  EXPECT_FALSE(main.SaveAs());
  ExpectReplaceQuestion(fake, dir.File(real));
  EXPECT_TRUE(main.FChanged);

  // Another program's save over the file.
  const std::string theirs = dir.Read(real) + "\r\n";
  // Writing to .tmp and then renaming replaces the file in a single step, in the same way another
  // program's save would.
  dir.Write(real + ".tmp", theirs);
  ASSERT_EQ(std::rename((dir.File(real) + ".tmp").c_str(), dir.File(real).c_str()), 0);
  // Enter and Escape are each tried; both must refuse, keep the other writer's bytes and leave the
  // window changed.
  for (const bool escape : {false, true}) {
    fake.ClearRecords();
    if (escape)
      fake.PressEscape();
    else
      fake.PressEnter();
    EXPECT_FALSE(main.Save());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(ShownMessage(fake.messages[0].text),
              "The file " + realPath +
                  " has been changed by another program since it was opened or saved.\n\n"
                  "Do you want to replace it?");
    EXPECT_EQ(fake.messages[0].defaultButton, tavrel::mbNo);
    EXPECT_EQ(fake.messages[0].escape, ModalResult::No);
    EXPECT_EQ(dir.Read(real), theirs);
    EXPECT_TRUE(main.FChanged);
  }

  // The save question at close names the file the same way.
  fake.ClearRecords();
  // Cancel at the close question makes SaveChanges return false.
  fake.Answer(ModalResult::Cancel);
  EXPECT_FALSE(main.SaveChanges());
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_TRUE(ShownMessage(fake.messages[0].text).contains(" " + realPath + " has changed."))
      << fake.messages[0].text;
}

// The typed name has no .htm; the export adds it, lands on an existing page and must ask first. A
// No answer leaves the folder's names and the page's bytes exactly as they were.
void CheckExportSaveAsAsksBeforeReplacing(FakePlatform& fake, const TempDir& dir,
                                          const std::function<void()>& exportCommand) {
  const std::string page = "lit&#26085;.htm";  // as the folder holds it
  const std::string typed = dir.File(tavrel::Utf8PathToWin1252("lit&#26085;"));
  dir.Write(page, "a page of the teacher's own");
  const std::vector<std::string> before = dir.FileNames();
  for (const bool escape : {false, true}) {
    fake.ClearRecords();
    fake.ChooseSave(typed);
    if (escape)
      fake.PressEscape();
    else
      fake.PressEnter();
    exportCommand();
    ExpectReplaceQuestion(fake, dir.File(page));
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(dir.FileNames(), before);
    EXPECT_EQ(dir.Read(page), "a page of the teacher's own");
  }
  fake.ClearRecords();
  // Yes replaces the page; the following question is answered No.
  fake.ChooseSave(typed).Answer(ModalResult::Yes).Answer(ModalResult::No);  // replace; view it?
  exportCommand();
  EXPECT_NE(dir.Read(page), "a page of the teacher's own");
  ASSERT_EQ(fake.messages.size(), 2u);
  const QString report = ShownMessage(fake.messages[1].text);
  // The closing report may name the page in quotes, on a line of its own, or by full path, but it
  // must not hold the text &#38;.
  EXPECT_TRUE(report.contains(QStringLiteral("\"lit&#26085;.htm\"")) ||
              report.contains(QStringLiteral("\nlit&#26085;.htm")) ||
              report.contains(QString::fromStdString(dir.File(page))))
      << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("&#38;"))) << report.toStdString();
}

namespace {

// What a folder holds: each file's name, bytes and time of last change.
std::string FolderSnapshot(const TempDir& dir) {
  // Each entry is written as name, change time in seconds.nanoseconds, and bytes, so a rewrite
  // with the same bytes still changes the snapshot.
  std::string s;
  for (const std::string& name : dir.FileNames()) {
    struct stat st {};
    ::stat(dir.File(name).c_str(), &st);
    s += name + " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) +
         " [" + dir.Read(name) + "]\n";
  }
  return s;
}

}  // namespace

// For each export, the pages are base + suffix + ".htm". With suffixes {"", "a"}, the cases are
// both pages present, then each page alone; with one suffix there is only the single case. Enter
// must answer No and leave both the folder and windowState() unchanged.
void CheckExportsAskBeforeReplacingPages(FakePlatform& fake, const TempDir& dir,
                                         const std::vector<ExportOverPages>& exports,
                                         const std::function<std::string()>& windowState) {
  const std::string base = "p&#26085;";  // as the folder holds it
  const std::string typed = dir.File(tavrel::Utf8PathToWin1252(base + ".htm"));
  auto own = [](const std::string& page) { return "the teacher's own " + page; };
  for (const ExportOverPages& e : exports) {
    SCOPED_TRACE(e.what);
    std::vector<std::string> pages;
    for (const std::string& suffix : e.suffixes) pages.push_back(base + suffix + ".htm");
    // Every page there, then each one alone.
    std::vector<std::vector<std::string>> present = {pages};
    if (pages.size() > 1)
      for (const std::string& page : pages) present.push_back({page});
    for (const std::vector<std::string>& there : present) {
      SCOPED_TRACE(there.size() == 1 ? there[0] : std::string("every page"));
      e.prepare();
      for (const std::string& page : there) {
        dir.Write(page, own(page));
        // An old fixed time on each page means a rewrite shows up in the snapshot even when it
        // happens within the same second.
        const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(page).c_str(), old, 0), 0);
      }
      const std::string folder = FolderSnapshot(dir);
      const std::string state = windowState();
      fake.ClearRecords();
      fake.ChooseSave(typed).PressEnter();
      e.command();
      ASSERT_EQ(fake.messages.size(), 1u) << fake.messages.back().text;
      const RecordedMessage& m = fake.messages[0];
      // A single page gets the single-file question. Several pages are listed between a header
      // line and a final line, in any order, so both lists are sorted before comparing.
      if (there.size() == 1) {
        EXPECT_EQ(ShownMessage(m.text), ReplaceQuestionFor(dir.File(there[0])));
      } else {
        QStringList lines = ShownMessage(m.text).split('\n');
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines.takeFirst(), QStringLiteral("These files already exist:"));
        EXPECT_EQ(lines.takeLast(), QStringLiteral("Do you want to replace them?"));
        QStringList expected;
        for (const std::string& page : there) expected << QString::fromStdString(dir.File(page));
        lines.sort();
        expected.sort();
        EXPECT_EQ(lines, expected);
      }
      EXPECT_EQ(m.type, MsgType::Warning);
      EXPECT_EQ(m.buttons, tavrel::mbYesNo);
      EXPECT_EQ(m.defaultButton, tavrel::mbNo);
      EXPECT_EQ(m.escape, ModalResult::No);
      EXPECT_EQ(FolderSnapshot(dir), folder);
      EXPECT_EQ(windowState(), state);
      // Pages are removed so the next case starts from an empty folder.
      for (const std::string& page : there) std::remove(dir.File(page).c_str());
    }
    // A folder, or something else no page can replace (a named pipe), under
    // any page's name: one warning naming it, before any page is written,
    // and the window as it was.
    for (const bool folderThere : {true, false}) {
      for (const std::string& page : pages) {
        SCOPED_TRACE((folderThere ? "folder " : "pipe ") + page);
        e.prepare();
        ASSERT_EQ(folderThere ? ::mkdir(dir.File(page).c_str(), 0755) : ::mkfifo(dir.File(page).c_str(), 0644), 0);
        const std::string state = windowState();
        fake.ClearRecords();
        fake.ChooseSave(typed).PressEnter();
        e.command();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(ShownMessage(fake.messages[0].text),
                  QString::fromStdString(dir.File(page)) +
                      (folderThere ? QStringLiteral(" is a folder, not a file, so the page cannot be written "
                                                    "there. Nothing has been exported.")
                                   : QStringLiteral(" cannot be replaced: it is read-only or not a file. "
                                                    "Nothing has been exported.")));
        EXPECT_EQ(fake.messages[0].buttons, tavrel::mbOK);
        EXPECT_EQ(dir.FileNames(), std::vector<std::string>{page});
        EXPECT_EQ(windowState(), state);
        if (folderThere) ::rmdir(dir.File(page).c_str());
        else std::remove(dir.File(page).c_str());
      }
    }
    // Yes replaces every one of them.
    e.prepare();
    // With every page present, Yes must rewrite each of them.
    for (const std::string& page : pages) dir.Write(page, own(page));
    fake.ClearRecords();
    fake.ChooseSave(typed).Answer(ModalResult::Yes).Answer(ModalResult::No);  // replace; view it?
    e.command();
    EXPECT_EQ(fake.messages.size(), 2u);
    for (const std::string& page : pages) {
      EXPECT_NE(dir.Read(page), own(page)) << page;
      std::remove(dir.File(page).c_str());
    }
  }
}

// The first Save As goes to a new name without .cfg and must ask nothing; the extension is added,
// so the file becomes mine.cfg.
void CheckConfigSaveAsAsksBeforeReplacing(TConfigFormBase& config, FakePlatform& fake, const TempDir& dir,
                                          const std::string& editName) {
  // The window's own configuration, saved under a new name: no question.
  fake.ClearRecords();
  ASSERT_TRUE(config.SetControlText(editName, "mine"));
  fake.ChooseSave(dir.File("mine"));
  ASSERT_TRUE(config.SaveConfigFileAs());
  EXPECT_TRUE(fake.messages.empty());
  const std::string mine = dir.File("mine.cfg");
  ASSERT_EQ(config.FConfigFileName, mine);
  const QString caption = config.windowTitle();

  // A colleague's configuration, and a file whose name holds "&#26085;".
  const std::string theirs = "<colleague's settings>\r\n";
  const std::string literal = "lit&#26085;.cfg";  // as the folder holds it
  dir.Write("other.cfg", theirs);
  dir.Write(literal, theirs);
  config.SetControlText(editName, "changed");
  ASSERT_TRUE(config.ConfigChanged);
  struct Try {
    std::string typed;  // as the dialog gives it (held)
    std::string real;   // the file written, as the folder holds it
    bool escape;
  };
  // Three tries: a typed name without the extension, one with it (answered by Escape), and the
  // held form of the literal name. Each must ask about the real file.
  const Try tries[] = {{dir.File("other"), dir.File("other.cfg"), false},
                       {dir.File("other.cfg"), dir.File("other.cfg"), true},
                       {dir.File(tavrel::Utf8PathToWin1252(literal)), dir.File(literal), false}};
  for (const Try& t : tries) {
    fake.ChooseSave(t.typed);
    if (t.escape)
      fake.PressEscape();
    else
      fake.PressEnter();
    // Each No leaves the other file's bytes, the window's file name, its caption and its changed
    // flag as they were.
    EXPECT_FALSE(config.SaveConfigFileAs()) << t.typed;
    ExpectReplaceQuestion(fake, t.real);
    EXPECT_EQ(ReadFileBytes(t.real), theirs) << t.real;
    EXPECT_TRUE(config.ConfigChanged);
    EXPECT_EQ(config.FConfigFileName, mine);
    EXPECT_EQ(config.windowTitle(), caption);
  }

  // Save onto the window's own file asks nothing; Save As answered Yes
  // replaces the other file.
  fake.ClearRecords();
  // Saving to the window's own file asks nothing.
  EXPECT_TRUE(config.SaveConfigFile());
  EXPECT_TRUE(fake.messages.empty());
  config.SetControlText(editName, "for them");
  fake.ChooseSave(dir.File("other")).Answer(ModalResult::Yes);
  EXPECT_TRUE(config.SaveConfigFileAs());
  EXPECT_NE(dir.Read("other.cfg"), theirs);
  EXPECT_EQ(config.FConfigFileName, dir.File("other.cfg"));
  EXPECT_FALSE(config.ConfigChanged);
  // The caption names the file as the folder holds it.
  fake.ChooseSave(dir.File(tavrel::Utf8PathToWin1252(literal))).Answer(ModalResult::Yes);
  EXPECT_TRUE(config.SaveConfigFileAs());
  EXPECT_EQ(ShownMessage(tavrel::fromQString(config.windowTitle())),
            QString::fromStdString("Configuration - " + dir.File(literal)));
  EXPECT_TRUE(fake.AllAnswersUsed());
}

// The registry folder is redirected, and the command line set, before BeforeCreation and
// CreateForms, so the forms read and write settings only in the test's folder. Processing events
// lets the show and activation settle before the test begins.
void WindowTest::SetUp() {
  savedRegistry_ = tavrel::RegistryFolder();
  tavrel::SetRegistryFolder(registry.Path());
  BeforeCreation();
  tavrel::setCommandLine(CommandLine());
  mainWindow_ = CreateForms();
  mainWindow_->show();
  QApplication::setActiveWindow(mainWindow_);
  QApplication::processEvents();
}

// The static modal hooks are cleared so a later test does not run lambdas left by this one.
// Deleting the window without closing it avoids the save question, and the command line goes back
// to the program name alone.
void WindowTest::TearDown() {
  TfrmArrange::ModalHook = nullptr;
  TfrmWhatNumber::ModalHook = nullptr;
  TfrmReplace::ModalHook = nullptr;
  delete mainWindow_;  // without closing: no save question
  tavrel::setCommandLine({CommandLine().front()});
  tavrel::SetRegistryFolder(savedRegistry_);
  EXPECT_TRUE(fake.AllAnswersUsed()) << "an answer queued for a dialog that never came";
}

// Press and release are sent synchronously, so the widget has handled both before Key returns.
void WindowTest::Key(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

// Installs a hook for the next number dialog. An empty `to` leaves the position box as it is, and
// ok chooses between OK and Cancel. The hook stays until it is replaced or TearDown clears it.
void WindowTest::NumberDialog(const std::string& n, const std::string& to, bool ok) {
  TfrmWhatNumber::ModalHook = [n, to, ok](TfrmWhatNumber& d) {
    d.cmbNumber->setEditText(QString::fromStdString(n));
    if (!to.empty()) d.cmbToPosition->setEditText(QString::fromStdString(to));
    if (ok)
      d.btnOKClick();
    else
      d.btnCancelClick();
  };
}

// Every file text is tried with every road: two texts and four roads make eight runs. Each run
// loads the file, changes the window, then opens the same file again. It expects exactly one
// message, the reloaded text shown, the window unchanged, and the same file name.
void WindowTest::ReopenByEveryRoad(TMainFormBase* main, const std::string& file,
                                   const std::vector<std::string>& texts,
                                   const std::function<void(const std::string&)>& edit,
                                   const std::function<void(const std::string&)>& shown) {
  const std::vector<std::pair<std::string, std::function<void()>>> roads = {
      {"command line",
       [&] {
         tavrel::setCommandLine({CommandLine().front(), "\\S", file});
         main->OpenCommandLineFiles();
       }},
      {"Open",
       [&] {
         fake.ChooseOpen(file);
         main->spdLoadQuizClick();
       }},
      {"recent file", [&] { main->mnuLastFile[1]->trigger(); }},
      {"drop", [&] { main->FilesDropped({file}); }},
  };
  for (size_t t = 0; t < texts.size(); ++t) {
    for (const auto& [road, open] : roads) {
      SCOPED_TRACE(road + ", file text " + std::to_string(t + 1));
      WriteFileBytes(file, texts[t]);
      main->LoadFile(file);
      ASSERT_EQ(main->FFileName, file);
      edit(road);
      ASSERT_TRUE(main->FChanged);
      fake.ClearRecords();
      // Yes answers the single question that opening asks while the window is changed.
      fake.Answer(ModalResult::Yes);
      open();
      EXPECT_EQ(fake.messages.size(), 1u);
      shown(road);
      EXPECT_FALSE(main->FChanged);
      EXPECT_EQ(main->FFileName, file);
    }
  }
}

// Makes the temp folder 0755 and creates a "shared" folder inside it; only the path is returned,
// and no file is made.
std::string FileInSharedFolder(const TempDir& dir, const std::string& name) {
  EXPECT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const std::string folder = dir.File("shared");
  EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0);
  return folder + "/" + name;
}

// Saves with a size limit of a quarter of the file, so a 4000-byte file allows 1000 bytes. When
// the helper returns false nothing is checked and false is passed on; otherwise the save must fail
// with "File too large", the window must stay changed and the file's bytes must be unchanged.
bool CheckFailedSaveInPlace(TMainFormBase& main, FakePlatform& fake) {
  const std::string file = main.FFileName;
  const std::string old = ReadFileBytes(file);
  main.FChanged = true;
  bool saved = true;
  const bool ran = SaveInPlaceUnderSizeLimit(file, old.size() / 4, [&] {
    fake.Answer(ModalResult::OK);
    saved = main.Save();
  });
  if (!ran) return false;
  EXPECT_FALSE(saved);
  EXPECT_EQ(fake.messages.back().text, "Unable to save file: " + file + "\r\nFile too large");
  EXPECT_TRUE(main.FChanged);
  EXPECT_EQ(ReadFileBytes(file), old);
  return true;
}

// Feeds the window files that belong to other programs or are only INI-like texts, and expects
// each to be refused. Examples that end in this program's own extension are skipped, so with
// ".aky" the three .aky files are left out.
void CheckOtherProgramsFilesRefused(TMainFormBase& main, FakePlatform& fake, const TempDir& dir,
                                    const std::function<std::string()>& exercise) {
  ASSERT_FALSE(main.FChanged);
  const std::string examples = TAVREL_EXAMPLES_DIR;
  const std::string own = "." + main.DataFileExtension();
  std::vector<std::pair<std::string, std::string>> files;  // name, bytes
  for (const char* name : {"capitals.aky", "synonyms.aky", "animals-oldformat.aky", "capitals-reading.pry",
                           "colours-oldformat.pry", "planets.gdl", "fruit-oldformat.gdl"}) {
    const std::string n = name;
    // An ends-with test; the longer-name check keeps compare inside the string.
    if (n.size() > own.size() && n.compare(n.size() - own.size(), own.size(), own) == 0) continue;
    const std::string bytes = ReadFileBytes(examples + n);
    // An empty read means the example file could not be read.
    ASSERT_FALSE(bytes.empty()) << n;
    files.emplace_back(n, bytes);
  }
  files.emplace_back("english4-old.cfg",
                     "[FileInfo]\r\nVersion=3\r\n\r\n[Global]\r\nCheckCaption=Check\r\nHelpCaption=Help\r\n\r\n"
                     "[Askery]\r\nQuizSubtitle=Quiz\r\n\r\n[Pairo]\r\nExerciseSubtitle=Match\r\n\r\n"
                     "[Gridel]\r\nPuzzleSubtitle=Puzzle\r\n");
  files.emplace_back("settings.ini", "[FileInfo]\r\nVersion=2\r\nAuthor=me\r\n\r\n[Window]\r\nTitle=Main\r\n");
  files.emplace_back("version-only", "[FileInfo]\r\nVersion=3\r\n");
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // Under its own name and under this program's extension.
    for (const std::string& copy : {name, name + own}) {
      dir.Write(copy, bytes);
      const std::string caption = main.windowTitle().toStdString();
      const std::string fileName = main.FFileName;
      const std::string saveName = main.dlgSaveFile.fileName;
      const auto recent = main.FLastFiles;
      const std::string before = exercise();
      fake.ClearRecords();
      fake.Answer(ModalResult::OK);
      main.LoadFile(dir.File(copy));
      ASSERT_EQ(fake.messages.size(), 1u);
      EXPECT_EQ(fake.messages[0].text, "The file " + dir.File(copy) + " is damaged or incomplete. It has not been opened.");
      EXPECT_EQ(fake.messages[0].type, MsgType::Error);
      // A refused file must leave the exercise, caption, file names, changed flag and recent files
      // as they were, and leave its own bytes untouched.
      EXPECT_EQ(exercise(), before);
      EXPECT_EQ(main.windowTitle().toStdString(), caption);
      EXPECT_EQ(main.FFileName, fileName);
      EXPECT_EQ(main.dlgSaveFile.fileName, saveName);
      EXPECT_FALSE(main.FChanged);
      EXPECT_EQ(main.FLastFiles, recent);
      EXPECT_EQ(dir.Read(copy), bytes);
    }
  }
}

// Without a memory shortage, the next message dialog throws std::bad_alloc and the no-memory
// report follows as the second message. With a shortage, press runs with 8 << 20 (8,388,608) bytes
// of headroom and must show only that report; this is skipped where kMemoryLimitsWork is false.
void ExpectOutOfMemoryReported(FakePlatform& fake, const std::function<void()>& press, bool memoryShort) {
  const std::string noMemory = "There is not enough memory to finish this command.";
  fake.ClearRecords();
  if (!memoryShort) {
    fake.RunOutOfMemory().Answer(ModalResult::OK);
    press();
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].text, noMemory);
    return;
  }
  if (!kMemoryLimitsWork) return;
  const int status = RunWithMemoryHeadroom(8 << 20, [&] {
    fake.Answer(ModalResult::OK);
    press();
    // The status is 0 only when the report was the single message shown.
    return fake.MessageTexts() == std::vector<std::string>{noMemory} ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

// Each of this program's own old files must open with no message, become the window's file, and
// show the expected text.
void CheckOwnOldFilesOpen(TMainFormBase& main, FakePlatform& fake, const TempDir& dir,
                          const std::vector<OwnOldFile>& files, const std::function<std::string()>& shown) {
  for (const OwnOldFile& f : files) {
    SCOPED_TRACE(f.name);
    dir.Write(f.name, f.bytes);
    fake.ClearRecords();
    main.LoadFile(dir.File(f.name));
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(main.FFileName, dir.File(f.name));
    EXPECT_EQ(shown(), f.shown);
  }
}

}  // namespace tavrel::testing
