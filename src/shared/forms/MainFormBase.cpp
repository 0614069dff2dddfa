/*
 * Implements the main-window base that each program's window derives from. It builds the status
 * bar and the menus and toolbar, whose clicks run through RunCommand so that exceptions become
 * messages. It loads, appends and saves data files, keeps the recent files, and handles keys, F1
 * help and drops. FChanged, FFileName and the knownFile_/knownIdentity_ pair are the shared state:
 * LoadFile and SaveGuarded record a file's identity as read or written, and Save checks it so that
 * it can ask before overwriting a file another program changed. FormShow runs at the first
 * requested show; closeEvent asks about saving first, then writes the settings.
 */
#include "shared/forms/MainFormBase.h"

#include "platform/core/TextCodec.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QComboBox>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Registry.h"
#include "shared/core/DataFile.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/StringFunctions.h"
#include "shared/forms/ConfigFormBase.h"
#include "shared/core/HelpContexts.h"
#include "shared/forms/ReadingText.h"
#include "shared/forms/SourceEdit.h"
#include "shared/forms/TLAbout.h"
#include "shared/forms/TLFunctions.h"
#include "shared/forms/WhatNumber.h"
#include "platform/qt/Widgets.h"
#include "shared/core/TQList.h"

using tavrel::MsgType;
using tavrel::ModalResult;
using tavrel::platform;

// Cleared by the destructor only while it still points at that window.
TMainFormBase* frmMain = nullptr;

namespace {

// A file named on the command line as a full path: the recent files, the
// save folder and the relative links of the pages must not depend on the
// folder the program happened to be started from.
std::string FullPath(const std::string& path) {
  // A relative name is resolved against the current folder, and "." and ".." steps are removed by
  // cleanPath.
  const QFileInfo info(tavrel::pathToQString(path));
  return tavrel::pathFromQString(QDir::cleanPath(info.absoluteFilePath()));
}

// Why a file that passed the check could not be read after all.
FileRefusal WhyNotRead(const std::string& fileName) {
  // A fresh check names the cause if one now shows, for example NotFound when the file vanished
  // after loading failed; otherwise the cause is CannotRead.
  const FileRefusal now = CheckFileToRead(fileName);
  return now == FileRefusal::None ? FileRefusal::CannotRead : now;
}

// Local files among the URLs of a drag, in order.
std::vector<std::string> DroppedFiles(const QMimeData* mime) {
  std::vector<std::string> paths;
  // URLs that are not local files are skipped; an empty result makes the drag and drop handlers
  // decline.
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) paths.push_back(tavrel::pathFromQString(url.toLocalFile()));
  return paths;
}

}  // namespace

TMainFormBase::TMainFormBase(QWidget* parent) : QMainWindow(parent) {}

TMainFormBase::~TMainFormBase() {
  if (frmMain == this) frmMain = nullptr;
}

// --- Status bar ------------------------------------------------------------------

void TMainFormBase::CreateStatusBar(const std::array<int, 3>& widths) {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(true);
  // Three label panels at indexes 0-2 of statusPanels_; StatusPanelText and SetStatusPanelText
  // number them 1-3.
  for (size_t i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(StatusBar1);
    statusPanels_[i]->setMinimumWidth(widths[i]);
    StatusBar1->addWidget(statusPanels_[i]);
  }
  setStatusBar(StatusBar1);
}

std::string TMainFormBase::StatusPanelText(int panel) const {
  // Panel numbers start at 1, so panel 2 is statusPanels_[1]; a number out of range, or a call
  // before CreateStatusBar, gives "".
  if (panel < 1 || panel > 3 || !statusPanels_[static_cast<size_t>(panel - 1)]) return {};
  return tavrel::fromQString(statusPanels_[static_cast<size_t>(panel - 1)]->text());
}

void TMainFormBase::SetStatusPanelText(int panel, const std::string& text) {
  // An out-of-range panel number, or a call before the status bar exists, is ignored.
  if (panel < 1 || panel > 3 || !statusPanels_[static_cast<size_t>(panel - 1)]) return;
  statusPanels_[static_cast<size_t>(panel - 1)]->setText(tavrel::toQString(text));
}

// --- Menus and toolbar -------------------------------------------------------------

QMenu* TMainFormBase::AddMenu(const char* caption, const char* name, int helpContext) {
  QMenu* m = menuBar()->addMenu(caption);
  m->setObjectName(name);
  // The help context rides on the menu as a property; the event filter installed next reads it
  // when F1 is pressed while the menu is open.
  m->setProperty(kHelpContextProperty, helpContext);
  m->installEventFilter(this);
  return m;
}

QMenu* TMainFormBase::AddSubmenu(QMenu* parent, const char* caption, const char* name,
                                 int helpContext) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(name);
  m->setProperty(kHelpContextProperty, helpContext);
  // The submenu's entry in its parent menu carries the context too, so that F1 on the highlighted
  // entry finds it through activeAction.
  m->menuAction()->setProperty(kHelpContextProperty, helpContext);
  m->installEventFilter(this);
  return m;
}

QAction* TMainFormBase::AddItem(QMenu* menu, const char* caption, const char* name,
                                std::function<void()> click, const QKeySequence& shortcut) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  // The click runs through RunCommand, so an exception ends as a message instead of reaching the
  // event loop.
  connect(a, &QAction::triggered, this, [this, click = std::move(click)] { RunCommand(click); });
  return a;
}

void TMainFormBase::AddRecentFileItems(QMenu* file,
                                       const std::array<std::function<void()>, 5>& clicks) {
  // Hidden, like the five items below; the separator and the items are created with no file names
  // yet.
  mnuLastFileDivider = file->addSeparator();
  mnuLastFileDivider->setObjectName("mnuLastFileDivider");
  mnuLastFileDivider->setVisible(false);
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "mnuLastFile" + std::to_string(i);
    std::function<void()> click = clicks[static_cast<size_t>(i - 1)];
    // An empty slot in clicks falls back to mnuLastFile1Click with the item's number; for example,
    // the third item calls mnuLastFile1Click(3).
    if (!click) click = [this, i] { mnuLastFile1Click(i); };
    QAction* a = AddItem(file, "", name.c_str(), std::move(click));
    a->setData(i);  // Tag
    a->setVisible(false);
    // Stored at indexes 1-5 to match the tags and FLastFiles; this loop never sets index 0.
    mnuLastFile[static_cast<size_t>(i)] = a;
  }
}

void TMainFormBase::AddReloadConfigItem(QMenu* options, const char* caption) {
  mnuReloadConfig = options->addAction(caption);
  mnuReloadConfig->setObjectName("mnuReloadConfig");
  mnuReloadConfig->setCheckable(true);
  // The tick changes only when the user confirms.
  connect(mnuReloadConfig, &QAction::triggered, this, [this](bool checked) {
    // Qt has already toggled the tick. It is put back at once, and mnuReloadConfigClick flips it
    // only after the user answers OK.
    mnuReloadConfig->setChecked(!checked);
    RunCommand([this] { mnuReloadConfigClick(); });
  });
}

QToolButton* TMainFormBase::AddToolButton(QToolBar* bar, const char* name, TavrelGlyph glyph,
                                          const char* hint, std::function<void()> click) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setIcon(MakeGlyph(glyph));
  b->setToolTip(hint);
  b->setAutoRaise(true);
  // Toolbar buttons never take the focus, so Cut, Copy and Paste act on the box that held the
  // focus before the click.
  b->setFocusPolicy(Qt::NoFocus);
  connect(b, &QToolButton::clicked, this, [this, click = std::move(click)] { RunCommand(click); });
  bar->addWidget(b);
  return b;
}

QToolBar* TMainFormBase::AddToolBar(QWidget* parent, const char* name, int width, int height,
                                    const std::vector<TToolButtonSpec>& fileButtons,
                                    const std::vector<TToolButtonSpec>& ownButtons) {
  auto* bar = new QToolBar(parent);
  bar->setObjectName(name);
  bar->setMovable(false);
  bar->setIconSize(QSize(22, 22));
  bar->setGeometry(0, 0, width, height);
  // The shared edit buttons sit between the program's file buttons and its own buttons; Help and
  // Quit always come last.
  const std::vector<TToolButtonSpec> editButtons = {
      {&spdCut, "spdCut", TavrelGlyph::Cut, "Cut to clipboard", [this] { mnuCutClick(); }},
      {&spdCopy, "spdCopy", TavrelGlyph::Copy, "Copy to clipboard", [this] { mnuCopyClick(); }},
      {&spdPaste, "spdPaste", TavrelGlyph::Paste, "Paste from clipboard", [this] { mnuPasteClick(); }},
      {&spdUndo, "spdUndo", TavrelGlyph::Undo, "Undo previous editing action", [this] { mnuUndoClick(); }},
  };
  const std::vector<TToolButtonSpec> lastButtons = {
      {&spdHelp, "spdHelp", TavrelGlyph::Help, "Show the help file", [this] { mnuHelpContentsClick(); }},
      {&spdQuit, "spdQuit", TavrelGlyph::Quit, "Quit the program", [this] { spdQuitClick(); }},
  };
  bool first = true;
  for (const auto* group : {&fileButtons, &editButtons, &ownButtons, &lastButtons}) {
    // A separator goes before every group except the first, including before a group that is
    // empty.
    if (!first) bar->addSeparator();
    first = false;
    for (const TToolButtonSpec& entry : *group) {
      QToolButton* b = AddToolButton(bar, entry.name, entry.glyph, entry.hint, entry.click);
      // Only entries that give a destination pointer get the created button stored.
      if (entry.button) *entry.button = b;
    }
  }
  return bar;
}

void TMainFormBase::AddEditMenu() {
  mnuEdit = AddMenu("&Edit", "mnuEdit", kHelpEditMenu);
  mnuUndo = AddItem(mnuEdit, "&Undo", "mnuUndo", [this] { mnuUndoClick(); }, QKeySequence("Ctrl+Z"));
  mnuEdit->addSeparator();
  mnuCut = AddItem(mnuEdit, "Cu&t", "mnuCut", [this] { mnuCutClick(); }, QKeySequence("Ctrl+X"));
  mnuCopy = AddItem(mnuEdit, "&Copy", "mnuCopy", [this] { mnuCopyClick(); }, QKeySequence("Ctrl+C"));
  mnuPaste = AddItem(mnuEdit, "&Paste", "mnuPaste", [this] { mnuPasteClick(); }, QKeySequence("Ctrl+V"));
  mnuDelete = AddItem(mnuEdit, "&Delete", "mnuDelete", [this] { mnuDeleteClick(); });
  mnuEdit->addSeparator();
  mnuSelectAll =
      AddItem(mnuEdit, "&Select All", "mnuSelectAll", [this] { mnuSelectAllClick(); }, QKeySequence("Ctrl+A"));
  // The items are enabled for the focused box each time the menu is about to open, not on every
  // change of focus.
  connect(mnuEdit, &QMenu::aboutToShow, this, [this] { mnuEditClick(); });
}

// Only a focused memo is an edit target here; a focused single-line box, or no focused control,
// gives nullptr.
tavrel::IEditControl* TMainFormBase::EditTarget() { return FocusedMemo(); }

void TMainFormBase::mnuEditClick() {
  EnableEditMenuForBox({mnuUndo, mnuCut, mnuCopy, mnuPaste, mnuDelete, mnuSelectAll}, EditTarget());
}

void TMainFormBase::mnuUndoClick() { RunEditCommand(EditTarget(), EditCommand::Undo); }
void TMainFormBase::mnuCutClick() { RunEditCommand(EditTarget(), EditCommand::Cut); }
void TMainFormBase::mnuCopyClick() { RunEditCommand(EditTarget(), EditCommand::Copy); }
void TMainFormBase::mnuPasteClick() { RunEditCommand(EditTarget(), EditCommand::Paste); }
void TMainFormBase::mnuDeleteClick() { RunEditCommand(EditTarget(), EditCommand::Delete); }
void TMainFormBase::mnuSelectAllClick() { RunEditCommand(EditTarget(), EditCommand::SelectAll); }

tavrel::TMemo* TMainFormBase::FocusedMemo() {
  tavrel::IEditControl* edit = tavrel::AsEditControl(tavrel::FocusedControl(this));
  // IsMemo is checked through the interface first; dynamic_cast then returns the TMemo itself.
  if (!edit || !edit->IsMemo()) return nullptr;
  return dynamic_cast<tavrel::TMemo*>(edit);
}

void TMainFormBase::InsertIntoBox(tavrel::IEditControl* box, InsertCommand command) {
  InsertIntoEdit(box, command, FFileName);
  // After an insert, the export dialog starts in the data file's folder, from which the inserted
  // relative links are made.
  dlgSaveWeb.initialDir = ExtractFilePath(FFileName);
}

// --- Data files -------------------------------------------------------------------------

void TMainFormBase::SetCurrentFile(const std::string& fileName) {
  // A new current file counts as unchanged, and the caption, the Save dialog's name and the recent
  // list all follow it.
  FChanged = false;
  FFileName = fileName;
  UpdateMainCaption();
  dlgSaveFile.fileName = fileName;
  AddRecentFile(fileName);
}

void TMainFormBase::ShowFileRefusal(const std::string& fileName, FileRefusal why) {
  if (why == FileRefusal::None) return;
  // A missing file is shown as an error; every other refusal is shown as a warning.
  platform().messageDlg(FileRefusalMessage(fileName, why),
                        why == FileRefusal::NotFound ? MsgType::Error : MsgType::Warning,
                        tavrel::mbOK, kHelpSaveQuestion, tavrel::mbOK);
}

void TMainFormBase::ShowDamagedFile(const std::string& fileName) {
  platform().messageDlg(DamagedFileMessage(fileName), MsgType::Error, tavrel::mbOK,
                        kHelpSaveQuestion, tavrel::mbOK);
}

void TMainFormBase::LoadFile(const std::string& fileName) {
  const FileRefusal why = CheckFileToRead(fileName);
  // A missing file is passed over without a message. Any other refusal is reported, and unsaved
  // changes are offered for saving before anything is read; Cancel keeps the current exercise.
  if (why == FileRefusal::NotFound) return;
  if (why != FileRefusal::None) return ShowFileRefusal(fileName, why);
  if (FChanged && !SaveChanges()) return;
  std::string text;
  bool read = false;
  // Taken before the read: a change made while the file is read shows at
  // the next save.
  const FileIdentity seen = IdentityOf(fileName);
  {
    // The busy cursor lasts only for this block, so it is gone before any message appears.
    tavrel::BusyCursor busy;
    read = LoadTextFile(fileName, text);
  }
  if (!read) return ShowFileRefusal(fileName, WhyNotRead(fileName));
  try {
    // When ReadDataFile returns false, FFileName, FChanged and the known identity stay as they
    // were.
    if (!ReadDataFile(fileName, text)) return;
  } catch (const std::exception&) {
    // Whatever a file makes the readers meet (more than memory holds) ends
    // the load, not the program; the file does not become the current one,
    // so that a later Save cannot overwrite it.
    return ShowFileRefusal(fileName, FileRefusal::CannotRead);
  }
  // Only a fully read file becomes current; the identity taken before the read is what a later
  // Save compares against.
  SetCurrentFile(fileName);
  knownFile_ = fileName;
  knownIdentity_ = seen;
  DataFileLoaded();
}

bool TMainFormBase::RecentFileReadable(int tag) {
  // FLastFiles is indexed by the item's tag, 1-5.
  const std::string fileName = FLastFiles[static_cast<size_t>(tag)];
  const FileRefusal why = CheckFileToRead(fileName);
  if (why == FileRefusal::None) return true;
  ShowFileRefusal(fileName, why);
  // Only a file that no longer exists is dropped from the list; an unreadable one stays for a
  // later try.
  if (why == FileRefusal::NotFound) RemoveRecentFile(tag);
  return false;
}

void TMainFormBase::AppendFile(const std::function<bool(const std::string&)>& isDocument,
                               const std::function<bool(const std::string&)>& isOwnOldFile,
                               const std::function<int(const std::string&)>& recordsOf,
                               const std::function<void(const std::string&, int)>& append,
                               const std::function<void()>& show) {
  TQList* items = Questions();
  // With no question list there is nothing to append to, and no dialog is shown.
  if (!items) return;
  dlgOpenFile.fileName.clear();
  if (!platform().openDialog(dlgOpenFile)) return;
  const std::string fileName = dlgOpenFile.fileName;
  const std::string bareName = ExtractFileName(fileName);
  const FileRefusal why = CheckFileToRead(fileName);
  // Unlike LoadFile, Append reports a missing file, because the user has just chosen it.
  if (why == FileRefusal::NotFound) {
    platform().messageDlg("Unable to find file: " + tavrel::ShownPath(bareName) + ".",
                          MsgType::Warning, tavrel::mbOK, kHelpFileMenu, tavrel::mbOK);
    return;
  }
  if (why != FileRefusal::None) return ShowFileRefusal(fileName, why);
  tavrel::BusyCursor busy;
  try {
    std::string text;
    if (!LoadTextFile(fileName, text)) {
      busy.release();
      return ShowFileRefusal(fileName, WhyNotRead(fileName));
    }
    // Text that is not a document: an old file of this program gets advice to resave it, and
    // anything else is reported as damaged.
    if (!isDocument(text)) {
      busy.release();
      if (!isOwnOldFile(text)) return ShowDamagedFile(fileName);
      platform().messageDlg(
          "This is an old " + AppTitle() + " file. You will need to load and resave in order to append it.",
          MsgType::Warning, tavrel::mbOK, kHelpFileMenu, tavrel::mbOK);
      return;
    }
    const int start = items->FirstEmptyQuestion();
    // Reset so that only a number chosen during this dialog counts; the test below needs 1 or
    // more.
    FChosenNumber = 0;
    bool accepted = false;
    int extra = 0;  // the number of the empty item added for the dialog
    if (frmWhatNumber) {
      frmWhatNumber->lblQuestionNumber->setText("Append questions starting at number:");
      frmWhatNumber->lblQuestionNumber->show();
      frmWhatNumber->lblToPosition->setText(
          tavrel::toQString("from file: " + tavrel::ShownPath(bareName) + "."));
      frmWhatNumber->lblToPosition->show();
      frmWhatNumber->cmbToPosition->hide();
      // One more number than the list has items can be chosen.
      extra = items->AddQuestion();
      frmWhatNumber->FillNumberLists();
      // Index start-1 preselects the first empty question; for example, a first empty question 4
      // selects the fourth number.
      frmWhatNumber->cmbNumber->setCurrentIndex(start - 1);
      accepted = frmWhatNumber->ShowModal() == QDialog::Accepted;
    }
    if (accepted && FChosenNumber >= 1) {
      // The file's items go in from the chosen number on, in the place of
      // the items there: those that hold anything are named first.
      const int first = FChosenNumber;
      const int records = recordsOf(text);
      // The last number to be replaced; for example, first 4 with 3 records gives 6. A count that
      // would pass INT_MAX stops at INT_MAX instead of overflowing.
      const int last = records > INT_MAX - first ? INT_MAX : first + records - 1;
      const std::vector<int> replaced = items->FilledQuestionsIn(first, last);
      if (!replaced.empty()) {
        busy.release();
        const std::string question =
            std::string(replaced.size() == 1 ? "Question " : "Questions ") + NumberListText(replaced) +
            " will be replaced by the " + (records == 1 ? "question" : "questions") + " from " +
            tavrel::ShownPath(bareName) + ". Are you sure you want to continue?";
        // No keeps the questions: nothing brings them back.
        if (platform().messageDlg(question, MsgType::Confirmation, tavrel::mbYesNo, kHelpFileMenu,
                                  tavrel::mbNo) != tavrel::ModalResult::Yes) {
          // The empty item added for the dialog is removed only if it is still the last item and
          // still empty.
          if (extra > 0 && extra == items->Count() && items->QuestionIsEmpty(extra))
            items->DeleteQuestion(extra);
          // Showing the same items again changes nothing of the exercise.
          const bool changed = FChanged;
          show();
          FChanged = changed;
          return;
        }
      }
      // The append marks the exercise changed; it happens only after Yes, or when no filled
      // question is in the way.
      append(text, first);
      FChanged = true;
    }
    // Redisplays the list on every path that reaches here, whether or not anything was appended.
    show();
  } catch (const std::exception&) {
    // The busy cursor is released before the message, so the message does not show the busy
    // cursor.
    busy.release();
    platform().messageDlg("Unable to load file: " + tavrel::ShownPath(bareName) + ".",
                          MsgType::Warning, tavrel::mbOK, kHelpFileMenu, tavrel::mbOK);
  }
}

// --- Life cycle ------------------------------------------------------------------------

void TMainFormBase::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // FormShow runs once, at the first show the program asked for; spontaneous shows come from the
  // window system.
  if (!shown_ && !e->spontaneous()) FormShow();
}

void TMainFormBase::FormShow() {
  shown_ = true;
  AssignMainFont();
  if (frmSourceFiles) frmSourceFiles->AssignRawFont(dlgRawFont);
  // The startup configuration loads before the command-line files, so a .CFG named there is
  // applied over it.
  if (frmConfig) LoadStartupConfig();
  // Cleared after the startup configuration, so loading it does not count as a change to the
  // exercise.
  FChanged = false;
  OpenCommandLineFiles();
}

void TMainFormBase::OpenCommandLineFiles() {
  // Parameters run from 1; parameter 0 is not read.
  for (int i = 1; i <= tavrel::paramCount(); ++i) {
    const std::string given = tavrel::paramStr(i);
    // Switches ("\S") and names of no file are passed over.
    const FileRefusal why = CheckFileToRead(given);
    if (why == FileRefusal::NotFound) continue;
    const std::string param = FullPath(given);
    // A folder named on the command line is reported and skipped.
    if (why == FileRefusal::Folder)
      ShowFileRefusal(param, why);
    else if (UpperCaseAscii(ExtractFileExt(param)) != ".CFG")
      RunCommand([&] { LoadFile(param); });
    else if (frmConfig)
      try {
        frmConfig->LoadConfigFile(param);
      } catch (const std::exception& e) {
        // A file that exists but cannot be read: say so and go on.
        platform().showMessage(e.what());
      }
  }
}

void TMainFormBase::ReadStartSettings() {
  RegisterFileType();
  ReadFontSettings();
  ReadSavePath();
  ReadFilePaths();
  ReadWindowSettings();
}

void TMainFormBase::SetUpFileDialogs(const char* openFilter, const char* saveFilter,
                                     const char* extension, bool openAddsExtension) {
  dlgOpenFile.filter = openFilter;
  // The Open dialog adds the extension only when openAddsExtension is set; the Save dialog always
  // adds it.
  if (openAddsExtension) dlgOpenFile.defaultExt = extension;
  dlgOpenFile.helpContext = kHelpOpenFile;
  dlgOpenFile.fileMustExist = true;
  dlgSaveFile.filter = saveFilter;
  dlgSaveFile.defaultExt = extension;
  dlgSaveFile.helpContext = kHelpSaveQuestion;
  // Save As may still add the extension to the name typed: it asks itself,
  // about the file it really writes.
  dlgSaveFile.overwritePrompt = false;
  dlgSaveFile.pathMustExist = true;
  dlgSaveWeb.filter = "HTML files (*.htm)|*.htm";
  dlgSaveWeb.defaultExt = "htm";
  dlgSaveWeb.helpContext = kHelpWebExport;
  // The export asks itself, about every page it writes (MayWriteExportFiles).
  dlgSaveWeb.overwritePrompt = false;
  dlgSaveWeb.pathMustExist = true;
}

// Closing is allowed when nothing changed, or when SaveChanges saved or discarded the changes.
bool TMainFormBase::FormCloseQuery() { return !FChanged || SaveChanges(); }

void TMainFormBase::FormClose() {
  // Drops are refused from here on, so nothing is loaded into a closing window.
  setAcceptDrops(false);
  WriteFontSettings();
  WriteSavePath();
  WriteWindowSettings();
  WriteFilePaths();
}

void TMainFormBase::closeEvent(QCloseEvent* e) {
  // A refused save question keeps the window open and leaves the settings unwritten.
  if (!FormCloseQuery()) {
    e->ignore();
    return;
  }
  FormClose();
  e->accept();
  // The program's modeless companions go with the main window.
  if (frmAddReadingText) frmAddReadingText->hide();
}

// --- Keys, help, drops ----------------------------------------------------------------------

void TMainFormBase::ApplyMainFont(tavrel::TMemo* title, const std::vector<tavrel::TMemo*>& boxes) {
  QFont titleFont = title->font();
  // The title memo takes only the chosen font family.
  titleFont.setFamily(tavrel::toQString(dlgMainFont.name));
  title->setFont(titleFont);
  if (boxes.empty()) return;
  // Built on the first box's font, so what the font spec leaves unset comes from that box.
  const QFont whole = tavrel::FontFromSpec(dlgMainFont, boxes.front()->font());
  // The colour is stored in BGR order and converted here.
  const QColor colour = tavrel::ColourFromBGR(dlgMainFont.color);
  for (tavrel::TMemo* m : boxes) {
    m->setFont(whole);
    tavrel::SetTextColour(m, QPalette::Text, colour);
  }
}

bool TMainFormBase::FormKeyDown(const QKeyEvent* e) {
  // F1 alone, or with only the keypad flag, opens the window's help; Shift+F1 and Ctrl+F1 are not
  // taken.
  if (e->key() == Qt::Key_F1 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    platform().showHelp(WindowHelpContext());
    return true;
  }
  return false;
}

void TMainFormBase::PreviewKeysOf(QWidget* w) {
  w->installEventFilter(this);
  // A scroll area's viewport receives its own events, so it is watched as well.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) area->viewport()->installEventFilter(this);
  // Recorded so that keyPressEvent and the filter can tell previewed controls from the rest.
  keyPreview_.push_back(w);
}

bool TMainFormBase::IsKeyPreviewed(const QObject* w) const {
  return std::find(keyPreview_.begin(), keyPreview_.end(), w) != keyPreview_.end();
}

bool TMainFormBase::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (auto* menu = qobject_cast<QMenu*>(watched)) {
        // The highlighted item's own positive context wins over the menu's. The menu and every
        // parent menu close before the help opens.
        if (k->key() == Qt::Key_F1) {
          int context = menu->property(kHelpContextProperty).toInt();
          if (QAction* a = menu->activeAction()) {
            const QVariant own = a->property(kHelpContextProperty);
            if (own.isValid() && own.toInt() > 0) context = own.toInt();
          }
          for (QWidget* w = menu; w; w = qobject_cast<QMenu*>(w->parentWidget())) w->hide();
          platform().showHelp(context);
          return true;
        }
        // Other keys pressed in a menu are left to the menu, and key preview does not apply to
        // them.
        break;
      }
      // Keys of previewed controls reach FormKeyDown before the control; a consumed key never
      // arrives at the control.
      if (IsKeyPreviewed(watched) && FormKeyDown(k)) return true;
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* d = static_cast<QDropEvent*>(e);
      // Drags are taken only while drops are enabled, which FormClose turns off, and only when
      // they carry a local file.
      if (acceptDrops() && !DroppedFiles(d->mimeData()).empty()) {
        d->acceptProposedAction();
        return true;
      }
      break;
    }
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      const auto files = DroppedFiles(d->mimeData());
      if (acceptDrops() && !files.empty()) {
        d->acceptProposedAction();
        FilesDropped(files);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, e);
}

void TMainFormBase::keyPressEvent(QKeyEvent* e) {
  // Keys of the previewed controls were seen on their way in; the others
  // (no control focused) come here first.
  QWidget* focused = QApplication::focusWidget();
  // Keys of previewed controls were already offered in eventFilter, so they are not offered to
  // FormKeyDown twice.
  if (!focused || !IsKeyPreviewed(focused)) {
    if (FormKeyDown(e)) return;
  }
  QMainWindow::keyPressEvent(e);
}

void TMainFormBase::dragEnterEvent(QDragEnterEvent* e) {
  if (!DroppedFiles(e->mimeData()).empty())
    e->acceptProposedAction();
  else
    e->ignore();
}

void TMainFormBase::dropEvent(QDropEvent* e) {
  const auto files = DroppedFiles(e->mimeData());
  if (files.empty()) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  FilesDropped(files);
}

void TMainFormBase::FilesDropped(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // Only the first dropped file is loaded; the others are ignored.
  RunCommand([&] { LoadFile(paths.front()); });
}

// --- File commands -------------------------------------------------------------------------

bool TMainFormBase::SaveChanges() {
  const ModalResult r = platform().messageDlg(
      "The " + ExerciseNoun() + " " + tavrel::ShownPath(FFileName) +
          " has changed.\r\rDo you want to save the changes?",
      MsgType::Confirmation, tavrel::mbYesNoCancel | tavrel::mbHelp, kHelpSaveQuestion,
      tavrel::mbYes);  // Yes keeps the exercise
  // Yes saves, and Save may fall through to Save As. No discards the changes. Cancel, or closing
  // the box, returns false so that the caller stops.
  if (r == ModalResult::Yes) return Save();
  return r == ModalResult::No;
}

bool TMainFormBase::SaveGuarded(const std::string& fileName) {
  bool saved = false;
  // The message for any other std::exception; it is replaced below when SaveAsXML reports a
  // failure or memory runs out.
  std::string message = "Unable to save file: " + tavrel::ShownPath(fileName);
  try {
    ClearLastSaveFailure();
    saved = SaveAsXML(fileName);
    if (!saved) message = SaveFailureMessage(fileName);
  } catch (const std::bad_alloc&) {
    // More than memory holds: the file was not replaced.
    message = SaveFailureMessage(fileName, ENOMEM);
  } catch (const std::exception&) {
  }
  if (!saved) {
    platform().messageDlg(message, MsgType::Warning, tavrel::mbOK, kHelpSaveQuestion, tavrel::mbOK);
    return false;
  }
  // The file as this window wrote it: a change made to it from now on is
  // another program's.
  knownFile_ = fileName;
  knownIdentity_ = IdentityOf(fileName);
  return true;
}

bool TMainFormBase::ReplacesChangedFileOnlyIfAsked(const std::string& fileName) {
  // No question when the file is not the one last loaded or saved, or has not changed since.
  // Saving into the loaded file after another program rewrote it asks first.
  if (knownFile_ != fileName || !ChangedOnDisk(fileName, knownIdentity_)) return true;
  return MayReplaceChangedFile(fileName, kHelpSaveQuestion);
}

bool TMainFormBase::Save() {
  // An exercise without a file name goes to Save As.
  if (FFileName.empty()) return SaveAs();
  // FChanged is cleared only after a successful save; a refused question or a failed write leaves
  // the exercise marked changed.
  if (!ReplacesChangedFileOnlyIfAsked(FFileName) || !SaveGuarded(FFileName)) return false;
  FChanged = false;
  return true;
}

bool TMainFormBase::SaveAs() {
  if (!platform().saveDialog(dlgSaveFile)) return false;
  std::string name = dlgSaveFile.fileName;
  const std::string ext = "." + DataFileExtension();
  // The extension is appended unless the name already contains it anywhere; for example, lesson
  // becomes lesson followed by the extension.
  if (name.find(ext) == std::string::npos) name += ext;
  // The dialog knows only the name typed: the question is asked here, about
  // the file that is really written (through a link, the file it leads to).
  if (!MayReplaceFile(name, kHelpSaveQuestion)) return false;
  if (!SaveGuarded(name)) return false;
  FFileName = name;
  FChanged = false;
  UpdateMainCaption();
  // Whether Save As adds the file to the recent list depends on the program.
  if (SaveAsAddsRecentFile()) AddRecentFile(FFileName);
  return true;
}

bool TMainFormBase::ChooseExportFile(std::string& fileName) {
  if (!platform().saveDialog(dlgSaveWeb)) return false;
  fileName = dlgSaveWeb.fileName;
  return true;
}

bool TMainFormBase::NewFile() {
  // ClearExercise runs only after the changes were saved or discarded; Cancel keeps everything.
  if (FChanged && !SaveChanges()) return false;
  ClearExercise();
  FChanged = false;
  return true;
}

void TMainFormBase::spdLoadQuizClick() {
  // Changes are offered for saving before the Open dialog appears.
  if (FChanged && !SaveChanges()) return;
  if (platform().openDialog(dlgOpenFile)) LoadFile(dlgOpenFile.fileName);
}

void TMainFormBase::mnuSaveAsClick() { SaveAs(); }

void TMainFormBase::OpenRecentFile(int tag) {
  // Tags outside 1-5, and empty slots, do nothing.
  if (tag < 1 || tag > 5 || FLastFiles[static_cast<size_t>(tag)].empty()) return;
  // A copy: the load moves the entries.
  const std::string fileName = FLastFiles[static_cast<size_t>(tag)];
  if (RecentFileReadable(tag)) LoadFile(fileName);
}

// Quitting goes through closeEvent, so the save question and the writing of the settings still
// run.
void TMainFormBase::spdQuitClick() { close(); }

// --- Other windows and options ------------------------------------------------------------

void TMainFormBase::RunCommand(const std::function<void()>& command) {
  std::string failure;
  // Out of memory gets its own wording; any other std::exception adds its what() text to the
  // message.
  try {
    command();
    return;
  } catch (const std::bad_alloc&) {
    failure = "There is not enough memory to finish this command.";
  } catch (const std::exception& e) {
    failure = std::string("This command could not be finished: ") + e.what();
  }
  try {
    // Context 0: the error message has no help topic.
    platform().messageDlg(failure, MsgType::Error, tavrel::mbOK, 0, tavrel::mbOK);
  } catch (const std::exception&) {
    // Not even the message could be shown; the program goes on.
  }
}

void TMainFormBase::ConnectCommand(QAbstractButton* button, std::function<void()> click) {
  // The button is the connection's context, so the connection ends with the button. No window is
  // captured, so dialogs such as the link dialog can use it.
  connect(button, &QAbstractButton::clicked, button,
          [click = std::move(click)] { RunCommand(click); });
}

void TMainFormBase::ConnectCommand(QAction* item, std::function<void()> click) {
  connect(item, &QAction::triggered, item, [click = std::move(click)] { RunCommand(click); });
}

TExerciseKeeper::TExerciseKeeper(TMainFormBase& window)
    : window_(window), exceptions_(std::uncaught_exceptions()), changed_(window.FChanged) {
  if (const TQList* items = window.Questions()) items_ = std::make_unique<TQList>(*items);
}

TExerciseKeeper::~TExerciseKeeper() {
  // An ordinary end of the scope keeps everything; only unwinding from an exception thrown after
  // construction restores the list and the flag.
  if (std::uncaught_exceptions() <= exceptions_) return;
  try {
    if (TQList* items = window_.Questions(); items && items_) {
      *items = std::move(*items_);
      window_.Redisplay();
    }
  } catch (const std::exception&) {
    // What could not be shown again stays in the list as it was.
  }
  // The changed flag is restored even when the list could not be.
  window_.FChanged = changed_;
}

int TMainFormBase::RunModalForm(QDialog& form) {
  // Tests return a result through the hook instead of running exec.
  if (ModalFormHook) return ModalFormHook(form);
  return form.exec();
}

void TMainFormBase::mnuConfigureOutputClick() {
  if (frmConfig) RunModalForm(*frmConfig);
}

void TMainFormBase::spdConfigClick() { mnuConfigureOutputClick(); }

void TMainFormBase::mnuEditHTMLClick() {
  // The warning appears only the first time; the flag then stays set.
  if (!RawHTMLWarned) {
    platform().messageDlg(
        "Please note that editing the raw HTML files may cause your Web pages to fail.",
        MsgType::Warning, tavrel::mbOK, kHelpTemplates, tavrel::mbOK);
    RawHTMLWarned = true;
  }
  if (frmSourceFiles) frmSourceFiles->ShowModal();
}

void TMainFormBase::mnuFontsClick() {
  // The new font is applied only when the font dialog is confirmed.
  if (platform().fontDialog(dlgMainFont)) AssignMainFont();
}

void TMainFormBase::mnuReloadConfigClick() {
  const ModalResult r = platform().messageDlg(
      "This will change the way data and configuration information is saved. Are you sure you "
      "want to change this setting?",
      MsgType::Warning, tavrel::mbOK | tavrel::mbCancel | tavrel::mbHelp, kHelpReloadConfig,
      tavrel::mbOK);  // a switch the same command turns back
  // Cancel, Help or closing the box leaves the tick and the registry unchanged.
  if (r != ModalResult::OK) return;
  mnuReloadConfig->setChecked(!mnuReloadConfig->isChecked());
  try {
    tavrel::TRegistry reg;
    // The key is the base key, then the program's title, then Config; it is created when missing.
    reg.OpenKey(std::string(kTavrelBaseKey) + "\\" + AppTitle() + "\\Config", true);
    // Stored as the text True or False, following the new tick.
    reg.WriteString("ReloadFromFile", mnuReloadConfig->isChecked() ? "True" : "False");
  } catch (const std::exception& e) {
    platform().messageDlg(e.what(), MsgType::Error, tavrel::mbOK, 0, tavrel::mbOK);
  }
}

void TMainFormBase::mnuAddReadingTextClick() {
  if (frmAddReadingText) frmAddReadingText->ShowReading();
}

void TMainFormBase::mnuHelpContentsClick() { platform().showHelpContents(); }

void TMainFormBase::mnuAboutClick() {
  if (frmTLAbout) RunModalForm(*frmTLAbout);
}

void TMainFormBase::mnuInternetHelpClick(int tag) {
  std::string target;
  // Tags 1-3 choose the update page, the message board, or a support mail whose subject names the
  // program and its version; any other tag does nothing.
  switch (tag) {
    case 1:
      target = "https://tavrel.example.org/" + LowerCaseAscii(AppTitle()) + "/update.htm";
      break;
    case 2:
      target = "https://tavrel.example.org/board/";
      break;
    case 3: {
      std::string version;
      GetVersionString(version);
      target = "mailto:support@tavrel.example.org?subject=Tavrel - " + AppTitle() + " v" + version;
      break;
    }
    default:
      return;
  }
  std::string error;
  // When the address cannot be opened, the error text from shellOpen is not shown; the user is
  // pointed to the Help instead.
  if (!platform().shellOpen(target, error))
    platform().messageDlg(
        "Unable to connect. Please see the Help for details on how to contact us by e-mail or "
        "through our Web site.",
        MsgType::Warning, tavrel::mbOK, kHelpContents, tavrel::mbOK);
}
