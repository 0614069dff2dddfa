/*
 * Builds and runs a modal, tabbed configuration window whose edits and check boxes are each
 * registered by name in two maps. All reading, writing, merging and loading of configuration files
 * works through whole snapshots of those maps (ConfigValues) handed to the configdoc functions.
 * The expected order is BuildWindow (menus, then the caller's pages, then the button row), then
 * FinishCreation once every child exists, so that each child gets the key filter. The filter
 * drives markup shortcuts and F1 help, which walks up parent widgets to the nearest "helpContext".
 * The window keeps the values last read from or written to a file (fileValues_ and fileValuesOf_)
 * as the baseline for merge saves. OK and closing both end in btnAcceptClick, which may ask to
 * save and then records the file path in the registry.
 */
#include "shared/forms/ConfigFormBase.h"

#include "platform/core/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cerrno>
#include <new>
#include <stdexcept>

#include "platform/qt/QtText.h"
#include "platform/qt/Registry.h"
#include "platform/qt/Widgets.h"
#include "shared/core/DataFile.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/HelpContexts.h"
#include "shared/forms/EditFunctions.h"
#include "shared/forms/EditMenu.h"
#include "shared/forms/InsertLink.h"
#include "shared/forms/MainFormBase.h"
#include "shared/forms/PictureLibrary.h"
#include "shared/forms/TLFunctions.h"

using tavrel::IEditControl;
using tavrel::MsgType;
using tavrel::platform;
using tavrel::toQString;

// Global pointer to the first form that finished creation; FinishCreation sets it only while it is
// null, and only that same instance clears it on destruction.
TConfigFormBase* frmConfig = nullptr;

namespace {

// Filter text in "description|pattern" form, shared by the open and save dialogs for configuration
// files.
const char* const kConfigFilter = "Configuration files (*.cfg)|*.cfg";

// Registry place of the configuration file's path.
std::string ConfigPathKey(configdoc::Program program) {
  // Any program other than Pairo or Gridel falls through to "Askery".
  const char* title = program == configdoc::Program::Pairo    ? "Pairo"
                      : program == configdoc::Program::Gridel ? "Gridel"
                                                              : "Askery";
  // The key ends in "\<title>\Config\FilePaths"; btnAcceptClick writes the "ConfigFile" value
  // under it.
  return std::string(kTavrelBaseKey) + "\\" + title + "\\Config\\FilePaths";
}

// Without a main form the data file name is empty, and callers pass that empty name on to
// CheckRootDir, GetPicInfo and the link dialog as it is.
std::string DataFileName() { return frmMain ? frmMain->FFileName : std::string(); }

// The link dialog's guard: refuses while the exercise has never been saved,
// and once per run asks to confirm the pages' folder.  Without the link
// dialog no relative path can be made.
bool CheckRootDir(const std::string& dataFileName) {
  return frmInsertLink && frmInsertLink->CheckRootDir(dataFileName);
}

// The label belongs to the parent widget, which deletes it.
QLabel* MakeLabel(const char* caption, QWidget* parent) { return new QLabel(toQString(caption), parent); }

}  // namespace

// With no configuration form, the XML is built from the program's defaults, so a configuration
// document is still produced; otherwise it comes from the form's current control values.
std::string DataFileConfigXML(const TConfigFormBase* config, configdoc::Program program) {
  if (!config) return configdoc::MakeConfigXML(program, configdoc::Defaults(program));
  std::string xml;
  config->MakeConfigXML(xml);
  return xml;
}

// Widgets are created later by BuildWindow, and FinishCreation must follow once they all exist.
TConfigFormBase::TConfigFormBase(QWidget* parent) : QDialog(parent) {}

TConfigFormBase::~TConfigFormBase() {
  // Clears the global only when it points at this instance, so destroying a second form leaves the
  // first one registered.
  if (frmConfig == this) frmConfig = nullptr;
}

// Widgets created after this call get no event filter, because findChildren only sees the children
// that exist at this moment.
void TConfigFormBase::FinishCreation() {
  OpenDialog1.filter = kConfigFilter;
  OpenDialog1.fileMustExist = true;
  SaveDialog1.filter = kConfigFilter;
  dlgOpenHTML.filter = "HTML files (*.htm, *.html)|*.htm;*.html";
  dlgOpenHTML.defaultExt = "htm";
  dlgOpenHTML.fileMustExist = true;
  // The window previews every key of its controls (markup shortcuts, F1).
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  if (!frmConfig) frmConfig = this;
}

// --- Construction -------------------------------------------------------------

void TConfigFormBase::Bind(const char* name, IEditControl* edit, QWidget* widget, int helpContext,
                      int tag) {
  // The name serves as both the object name and the key in edits_. A second Bind with the same
  // name replaces the earlier map entry. A Tag above 0 marks the box as page text that accepts
  // picture and link insertion (see mnuInsertClick).
  widget->setObjectName(name);
  widget->setProperty("helpContext", helpContext);
  edit->Tag = tag;
  edit->OnChange = [this] { ConfigEdited(); };
  edits_[name] = edit;
}

void TConfigFormBase::Bind(const char* name, QCheckBox* check, int helpContext) {
  check->setObjectName(name);
  check->setProperty("helpContext", helpContext);
  // Every check box counts as an edit of the configuration.
  connect(check, &QCheckBox::toggled, this, [this] { ConfigEdited(); });
  // As with edits, binding a duplicate name replaces the earlier check box in checks_.
  checks_[name] = check;
}

// Every button gets the window's help context, and autoDefault is switched off so that Enter in a
// field cannot fire whichever button had focus last.
void TConfigFormBase::BuildButtons(const char* acceptHint) {
  auto make = [this](const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(toQString(caption), this);
    b->setObjectName(name);
    b->setToolTip(toQString(hint));
    b->setProperty("helpContext", WindowHelpContext());
    b->setAutoDefault(false);
    return b;
  };
  btnLoad = make("btnLoad", "&Load", "Load a different configuration file");
  btnSave = make("btnSave", "&Save", "Save this configuration file");
  btnSaveAs = make("btnSaveAs", "Save &As", "Save this configuration with a different name");
  btnAccept = make("btnAccept", "&OK", acceptHint);
  // With autoDefault off everywhere else, OK is the only button that Enter triggers.
  btnAccept->setDefault(true);
  btnHelp = make("btnHelp", "&Help", "Show the help file");
  TMainFormBase::ConnectCommand(btnLoad, [this] { btnLoadClick(); });
  TMainFormBase::ConnectCommand(btnSave, [this] { btnSaveClick(); });
  TMainFormBase::ConnectCommand(btnSaveAs, [this] { btnSaveAsClick(); });
  TMainFormBase::ConnectCommand(btnAccept, [this] { btnAcceptClick(); });
  TMainFormBase::ConnectCommand(btnHelp, [this] { btnHelpClick(); });
}

// The order matters. BuildMenus creates MainMenu1 before setMenuBar uses it. PageControl1 must
// exist before buildPages calls AddPage. The buttons are created last so that they sit below the
// tabs.
void TConfigFormBase::BuildWindow(int helpContext, const char* acceptHint,
                                  const std::function<void()>& buildPages) {
  setObjectName("frmConfig");
  setWindowTitle("Configure output");
  setProperty("helpContext", helpContext);
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 4, 6, 6);
  BuildMenus();
  outer->setMenuBar(MainMenu1);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  // The page tabs side by side across the width, without scroll arrows.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->setElideMode(Qt::ElideNone);
  // Stretch factor 1 gives the tabs all spare height, while the button row keeps its natural
  // height.
  outer->addWidget(PageControl1, 1);
  buildPages();
  BuildButtons(acceptHint);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {btnLoad, btnSave, btnSaveAs, btnAccept, btnHelp}) buttons->addWidget(b);
  buttons->addStretch(1);
  outer->addLayout(buttons);
  // The window always opens on the first page, whichever page buildPages added last.
  PageControl1->setCurrentIndex(0);
}

tavrel::TEdit* TConfigFormBase::NewEdit(QWidget* page, int maxLength) {
  auto* e = new tavrel::TEdit(page);
  e->SetMaxLength(maxLength);
  return e;
}

// ShowHelpFor falls back to the page's context for any control on it that has no positive context
// of its own.
QWidget* TConfigFormBase::AddPage(const char* caption, int helpContext) {
  auto* page = new QWidget(PageControl1);
  page->setProperty("helpContext", helpContext);
  PageControl1->addTab(page, caption);
  return page;
}

// Installs a new vertical layout on the page, so this must be the page's only layout. Each memo
// gets Tag 1, which lets pictures and links be inserted into it, and a stretch of 1, so the memos
// share the page height equally. The memo pointer is written back through r.memo.
void TConfigFormBase::AddMemoRows(QWidget* page, int helpContext, std::initializer_list<TMemoRow> rows) {
  auto* box = new QVBoxLayout(page);
  for (const TMemoRow& r : rows) {
    auto* memo = new tavrel::TMemo(page);
    Bind(r.name, memo, memo, helpContext, 1);
    if (r.hint) memo->setToolTip(toQString(r.hint));
    box->addWidget(MakeLabel(r.caption, page));
    box->addWidget(memo, 1);
    *r.memo = memo;
  }
}

// The row index is shared by reference and advanced once per entry, so consecutive calls stack
// downwards. For example, five rows starting at 0 leave row at 5. The grid must already be
// installed on its page, because each new widget takes grid->parentWidget() as its parent.
void TConfigFormBase::AddEditRows(QGridLayout* grid, int& row, std::initializer_list<TEditRow> rows,
                                  int editColumn, int labelSpan) {
  QWidget* page = grid->parentWidget();
  for (const TEditRow& r : rows) {
    tavrel::TEdit* edit = NewEdit(page, r.maxLength);
    Bind(r.name, edit, edit, r.helpContext, r.tag);
    if (r.hint) edit->setToolTip(toQString(r.hint));
    // The label spans labelSpan columns starting at column 0, and the edit goes into editColumn of
    // the same row.
    grid->addWidget(MakeLabel(r.caption, page), row, 0, 1, labelSpan);
    grid->addWidget(edit, row, editColumn);
    *r.edit = edit;
    ++row;
  }
}

// Each row is a check box in column 0, a right-aligned "Caption:" label in column 1 and an edit of
// at most 255 characters in column 2. The edits get Tag 0, so the Insert menu stays disabled in
// them.
void TConfigFormBase::AddButtonRows(QGridLayout* grid, int& row, int helpContext,
                                    std::initializer_list<TButtonRow> rows) {
  QWidget* page = grid->parentWidget();
  for (const TButtonRow& r : rows) {
    auto* check = new QCheckBox(toQString(r.checkCaption), page);
    Bind(r.checkName, check, helpContext);
    tavrel::TEdit* edit = NewEdit(page, 255);
    Bind(r.editName, edit, edit, helpContext, 0);
    grid->addWidget(check, row, 0);
    grid->addWidget(MakeLabel("Caption:", page), row, 1, Qt::AlignRight);
    grid->addWidget(edit, row, 2);
    *r.check = check;
    *r.edit = edit;
    ++row;
  }
}

// Three fixed rows of edit and browse button. The table's member pointers store each new edit and
// button in its own field and connect each button to its own handler. When editHints is given,
// hint k goes to row k in table order.
void TConfigFormBase::AddBrowseRows(QGridLayout* grid, int& row, int helpContext,
                                    const std::array<const char*, 3>* editHints) {
  struct BrowseRow {
    const char* name;
    const char* caption;
    tavrel::TEdit* TConfigFormBase::*edit;
    const char* buttonName;
    const char* buttonHint;
    QPushButton* TConfigFormBase::*button;
    void (TConfigFormBase::*click)();
  };
  static const BrowseRow kRows[3] = {
      {"editGraphicURL", "Background graphic URL:", &TConfigFormBase::editGraphicURL, "btnBrowseForBGGraphic",
       "Browse for an external graphic file", &TConfigFormBase::btnBrowseForBGGraphic,
       &TConfigFormBase::btnBrowseForBGGraphicClick},
      {"editNextExURL", "Next exercise URL:", &TConfigFormBase::editNextExURL, "btnBrowseForNextEx",
       "Browse for the next exercise file", &TConfigFormBase::btnBrowseForNextEx,
       &TConfigFormBase::btnBrowseForNextExClick},
      {"editContentsURL", "Contents page URL:", &TConfigFormBase::editContentsURL, "btnBrowseForIndex",
       "Browse for the contents page to link to", &TConfigFormBase::btnBrowseForIndex,
       &TConfigFormBase::btnBrowseForIndexClick},
  };
  QWidget* page = grid->parentWidget();
  for (int k = 0; k < 3; ++k) {
    const BrowseRow& r = kRows[k];
    tavrel::TEdit* edit = NewEdit(page, 255);
    Bind(r.name, edit, edit, helpContext, 0);
    if (editHints) edit->setToolTip(toQString((*editHints)[k]));
    auto* button = new QPushButton("&Browse...", page);
    button->setObjectName(r.buttonName);
    button->setToolTip(toQString(r.buttonHint));
    button->setProperty("helpContext", helpContext);
    grid->addWidget(MakeLabel(r.caption, page), row, 0);
    // The edit spans columns 1 and 2, and the browse button takes column 3.
    grid->addWidget(edit, row, 1, 1, 2);
    grid->addWidget(button, row, 3);
    this->*r.edit = edit;
    this->*r.button = button;
    // The member-function pointer is captured by value, so each button keeps calling its own row's
    // handler after the loop ends.
    TMainFormBase::ConnectCommand(button, [this, click = r.click] { (this->*click)(); });
    ++row;
  }
}

// Five colour edits, each capped at 110 pixels wide, with one chart button beside the first two of
// them.
void TConfigFormBase::AddColourRows(QGridLayout* grid, int& row, int helpContext) {
  struct ColourRow {
    const char* name;
    const char* caption;
    const char* hint;
    tavrel::TEdit* TConfigFormBase::*edit;
  };
  static const ColourRow kRows[] = {
      {"editNavBarColor", "Navigation bar colour:", "HTML hex code for background colour of navigation bar",
       &TConfigFormBase::editNavBarColor},
      {"editPageBGColor", "Page background colour:", "HTML hex code for background colour of Web page",
       &TConfigFormBase::editPageBGColor},
      {"editTitleColor", "Title colour:", "HTML hex code for colour of Web page title",
       &TConfigFormBase::editTitleColor},
      {"editExBGColor", "Exercise background colour:", "HTML hex code for background colour of exercise",
       &TConfigFormBase::editExBGColor},
      {"editTextColor", "Text colour:", "HTML hex code for colour of Web page text",
       &TConfigFormBase::editTextColor},
  };
  QWidget* page = grid->parentWidget();
  const int firstColourRow = row;
  for (const ColourRow& r : kRows) {
    tavrel::TEdit* edit = NewEdit(page, 255);
    Bind(r.name, edit, edit, helpContext, 0);
    edit->setToolTip(toQString(r.hint));
    edit->setMaximumWidth(110);
    grid->addWidget(MakeLabel(r.caption, page), row, 0);
    grid->addWidget(edit, row, 1);
    this->*r.edit = edit;
    ++row;
  }
  spdColours = new QToolButton(page);
  spdColours->setObjectName("spdColours");
  spdColours->setText("Colour chart...");
  spdColours->setToolTip("Show a chart of Web colours and their codes");
  // The chart button has its own help context rather than the page's, so F1 on it opens the colour
  // help.
  spdColours->setProperty("helpContext", kHelpColours);
  TMainFormBase::ConnectCommand(spdColours, [this] { spdColoursClick(); });
  // Placed at the first colour row, column 2, spanning two rows; for example, if the colours start
  // at row 3 it covers rows 3 and 4.
  grid->addWidget(spdColours, firstColourRow, 2, 2, 1, Qt::AlignLeft | Qt::AlignTop);
}

// Five caption edits, each of at most 240 characters and with Tag 1, so pictures and links can be
// inserted into them.
QWidget* TConfigFormBase::AddReadingPage() {
  QWidget* page = AddPage("Reading", kHelpScoring);
  auto* grid = new QGridLayout(page);
  int row = 0;
  AddEditRows(grid, row,
              {
                  {"editStartReading", "Caption for \"Start reading\" button:", &editStartReading, 240,
                   kHelpScoring, 1},
                  {"editShowReadingAgain", "Caption for \"Show reading text again\" button:",
                   &editShowReadingAgain, 240, kHelpScoring, 1},
                  {"editRemainingTime", "Time remaining:", &editRemainingTime, 240, kHelpScoring, 1},
                  {"editTimesUp", "Your time is over:", &editTimesUp, 240, kHelpScoring, 1},
                  {"editClickToShow", "Click on the button to show the reading:", &editClickToShow, 240,
                   kHelpScoring, 1},
              });
  grid->setColumnStretch(1, 1);
  // Spare height goes to the empty row after the last edit, which keeps the rows at the top; after
  // the five edits, row is 5.
  grid->setRowStretch(row, 1);
  return page;
}

// The menu bar is kept inside the dialog rather than handed to a native menu bar. Cut and Select
// All must exist here because AddUndoAndDelete positions Undo and Delete relative to them.
void TConfigFormBase::BuildMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  MainMenu1->setNativeMenuBar(false);

  mnuEdit = MainMenu1->addMenu("&Edit");
  mnuEdit->setObjectName("mnuEdit");
  auto addEdit = [this](const char* name, const char* caption, QKeySequence keys) {
    QAction* a = mnuEdit->addAction(toQString(caption));
    a->setObjectName(name);
    a->setShortcut(keys);
    a->setProperty("helpContext", WindowHelpContext());
    return a;
  };
  mnuCut = addEdit("mnuCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
  mnuCopy = addEdit("mnuCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
  mnuPaste = addEdit("mnuPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
  mnuSelectAll = addEdit("mnuSelectAll", "Se&lect All", QKeySequence(Qt::CTRL | Qt::Key_A));
  TMainFormBase::ConnectCommand(mnuCut, [this] { mnuCutClick(); });
  TMainFormBase::ConnectCommand(mnuCopy, [this] { mnuCopyClick(); });
  TMainFormBase::ConnectCommand(mnuPaste, [this] { mnuPasteClick(); });
  TMainFormBase::ConnectCommand(mnuSelectAll, [this] { mnuSelectAllClick(); });

  mnuInsert = MainMenu1->addMenu("&Insert");
  mnuInsert->setObjectName("mnuInsert");
  // Each time the Insert menu opens, its Picture and Link entries are re-enabled or disabled to
  // suit the box that has focus.
  connect(mnuInsert, &QMenu::aboutToShow, this, [this] { mnuInsertClick(); });
  mnuPicture = mnuInsert->addMenu("&Picture");
  mnuPicture->setObjectName("mnuPicture");
  mnuInsertPicFromURL = mnuPicture->addAction("From &Web URL");
  mnuInsertPicFromURL->setObjectName("mnuInsertPicFromURL");
  mnuPicFromFile = mnuPicture->addAction("From Local &File");
  mnuPicFromFile->setObjectName("mnuPicFromFile");
  mnuLink = mnuInsert->addMenu("&Link");
  mnuLink->setObjectName("mnuLink");
  mnuInsertLinkToURL = mnuLink->addAction("To &URL");
  mnuInsertLinkToURL->setObjectName("mnuInsertLinkToURL");
  mnuInsertLinkToFile = mnuLink->addAction("To Local &File");
  mnuInsertLinkToFile->setObjectName("mnuInsertLinkToFile");
  TMainFormBase::ConnectCommand(mnuInsertPicFromURL, [this] { mnuInsertPicFromURLClick(); });
  TMainFormBase::ConnectCommand(mnuPicFromFile, [this] { mnuPicFromFileClick(); });
  TMainFormBase::ConnectCommand(mnuInsertLinkToURL, [this] { mnuInsertLinkToURLClick(); });
  TMainFormBase::ConnectCommand(mnuInsertLinkToFile, [this] { mnuInsertLinkToFileClick(); });
}

// --- Values -------------------------------------------------------------------

std::string TConfigFormBase::ControlText(const std::string& name) const {
  // A name that is not bound reads as empty text.
  auto it = edits_.find(name);
  return it == edits_.end() ? std::string() : it->second->Text();
}

bool TConfigFormBase::ControlChecked(const std::string& name) const {
  auto it = checks_.find(name);
  // A name that is not bound reads as unchecked.
  return it != checks_.end() && it->second->isChecked();
}

bool TConfigFormBase::SetControlText(const std::string& name, const std::string& text) {
  auto it = edits_.find(name);
  // Returns false and changes nothing when no edit is bound under the name.
  if (it == edits_.end()) return false;
  it->second->SetText(text);
  return true;
}

bool TConfigFormBase::SetControlChecked(const std::string& name, bool checked) {
  auto it = checks_.find(name);
  if (it == checks_.end()) return false;
  it->second->setChecked(checked);
  return true;
}

// A full snapshot of every bound control, keyed by the names passed to Bind.
ConfigValues TConfigFormBase::Values() const {
  ConfigValues v;
  for (const auto& [name, edit] : edits_) v.text[name] = edit->Text();
  for (const auto& [name, check] : checks_) v.checked[name] = check->isChecked();
  return v;
}

// Names with no bound control are skipped silently. A check box whose state changes emits toggled
// and so calls ConfigEdited, which is why loaders reset ConfigChanged afterwards.
void TConfigFormBase::SetValues(const ConfigValues& values) {
  for (const auto& [name, text] : values.text) SetControlText(name, text);
  for (const auto& [name, checked] : values.checked) SetControlChecked(name, checked);
}

// --- The configuration document ---------------------------------------------------

void TConfigFormBase::ReadConfigXML(const std::string& doc) {
  // The document is read together with the values now shown, and the result is written back to the
  // controls.
  SetValues(configdoc::ReadConfigXML(ConfigProgram(), doc, Values()));
}

void TConfigFormBase::MakeConfigXML(std::string& xml) const {
  xml = configdoc::MakeConfigXML(ConfigProgram(), Values());
}

// The whole configuration is written when the baseline belongs to a different file, or to none;
// otherwise only the changes are merged. For example, after loading a.cfg, saving to a.cfg merges.
bool TConfigFormBase::WriteConfigFile() { return WriteConfigFile(fileValuesOf_ != FConfigFileName); }

// Records the snapshot and the file it matches; it is the baseline that a later merge save
// compares against.
void TConfigFormBase::TakeAsFileValues(const std::string& fileName) {
  fileValues_ = Values();
  fileValuesOf_ = fileName;
}

// Only the controls whose value differs from the given one are set; controls that already match
// are left untouched.
void TConfigFormBase::ShowValues(const ConfigValues& values) {
  const ConfigValues shown = Values();
  for (const auto& [name, text] : values.text)
    if (shown.Text(name) != text) SetControlText(name, text);
  for (const auto& [name, checked] : values.checked)
    if (shown.Checked(name) != checked) SetControlChecked(name, checked);
}

// A whole save writes everything and takes the result as the new baseline. A merge save passes the
// baseline and the current values to SaveConfigChanges, which may ask through the callback before
// replacing a file that was changed meanwhile. Declined returns false without a warning. Every
// other failure, including thrown exceptions, ends in the warning below.
bool TConfigFormBase::WriteConfigFile(bool wholeConfiguration) {
  int error = 0;
  try {
    ClearLastSaveFailure();
    if (wholeConfiguration) {
      if (configdoc::SaveConfigToFile(ConfigProgram(), FConfigFileName, Values(), GetMajorVersion())) {
        TakeAsFileValues(FConfigFileName);
        return true;
      }
    } else {
      ConfigValues saved;
      const auto result = configdoc::SaveConfigChanges(
          ConfigProgram(), FConfigFileName, fileValues_, Values(), GetMajorVersion(),
          [this] { return MayReplaceChangedFile(FConfigFileName, ConfigSaveHelpContext()); }, saved);
      // The user refused to replace the changed file; this is not a failure, so no message is
      // shown.
      if (result == configdoc::MergeSaveResult::Declined) return false;
      if (result == configdoc::MergeSaveResult::Saved) {
        // What others saved meanwhile is in force here too (pages, the next
        // save, the data file's copy).
        ShowValues(saved);
        TakeAsFileValues(FConfigFileName);
        return true;
      }
    }
  } catch (const std::bad_alloc&) {
    // More than memory holds: the file was not replaced.
    error = ENOMEM;
  } catch (const std::exception&) {
  }
  // Any result other than Saved or Declined, and any caught exception, reaches this warning.
  platform().messageDlg(SaveFailureMessage(FConfigFileName, error), MsgType::Warning, tavrel::mbOK,
                        WindowHelpContext(), tavrel::mbOK);
  return false;
}

// Reads the older file format through TDataFile. Unlike LoadConfigFile, it does not check that the
// file exists and does not touch the main form. ConfigChanged is cleared last because SetValues
// can mark edits.
void TConfigFormBase::LoadOldConfigFile(const std::string& fileName) {
  TDataFile file(fileName);
  SetValues(configdoc::ReadOldConfig(ConfigProgram(), file, Values()));
  FConfigFileName = fileName;
  TakeAsFileValues(fileName);
  SetLoadedCaption();
  ConfigChanged = false;
}

// An empty or missing file name returns quietly and changes nothing. The file is read into a copy,
// so an unreadable file throws before any control, the file name or the baseline has changed.
void TConfigFormBase::LoadConfigFile(const std::string& fileName) {
  if (fileName.empty() || !FileExists(fileName)) return;
  ConfigValues values = Values();
  if (configdoc::LoadConfigFromFile(ConfigProgram(), fileName, values) == configdoc::LoadResult::Unreadable)
    throw std::runtime_error(configdoc::UnreadableConfigMessage(fileName));
  SetValues(values);
  FConfigFileName = fileName;
  TakeAsFileValues(fileName);
  SetLoadedCaption();
  if (frmMain) {
    frmMain->SetStatusPanelText(1, "Config: " + tavrel::ShownPath(ExtractFileName(fileName)));
    // Loading another configuration marks the main form's document as changed.
    frmMain->FChanged = true;
  }
  // Cleared after SetValues, whose check-box toggles call ConfigEdited.
  ConfigChanged = false;
}

void TConfigFormBase::SetLoadedCaption() {
  setWindowTitle(toQString("Configuration file: " + tavrel::ShownPath(FConfigFileName)));
}

// --- Saving ---------------------------------------------------------------------

int TConfigFormBase::ConfigSaveHelpContext() const { return kHelpConfigSave; }

// Any answer other than Yes, including Help, returns false. Yes returns whether the save
// succeeded. btnLoadClick treats false as a reason to cancel the load.
bool TConfigFormBase::AskSaveConfigChanges() {
  const auto answer = platform().messageDlg(
      "Do you want to save the changes in the configuration file \r\n" +
          tavrel::ShownPath(FConfigFileName) + "?",
      MsgType::Confirmation, tavrel::mbYes | tavrel::mbNo | tavrel::mbHelp, ConfigSaveHelpContext(),
      tavrel::mbYes);  // Yes keeps the teacher's changes
  if (answer != tavrel::ModalResult::Yes) return false;
  return SaveConfigFile();
}

bool TConfigFormBase::SaveConfigFile() {
  // A configuration that has never been saved goes through Save As.
  if (FConfigFileName.empty()) return SaveConfigFileAs();
  if (!WriteConfigFile()) return false;
  ConfigChanged = false;
  return true;
}

bool TConfigFormBase::SaveConfigFileAs() {
  // Cleared so that the dialog starts with no name.
  SaveDialog1.fileName.clear();
  if (!platform().saveDialog(SaveDialog1)) return false;
  std::string name = SaveDialog1.fileName;
  // A name containing ".cfg" anywhere keeps its name; for example, "notes" becomes "notes.cfg",
  // but "a.cfg.bak" stays as it is.
  if (name.find(".cfg") == std::string::npos) name += ".cfg";
  // Asked here, about the file really written (the dialog saw the name typed).
  if (!MayReplaceFile(name, WindowHelpContext())) return false;
  // Kept so that a failed write leaves the window bound to its former file.
  const std::string previous = FConfigFileName;
  FConfigFileName = name;
  // The configuration goes whole into the file chosen, which is from now on
  // the file this window read.
  if (!WriteConfigFile(true)) {
    FConfigFileName = previous;
    return false;
  }
  ConfigChanged = false;
  setWindowTitle(toQString("Configuration - " + tavrel::ShownPath(FConfigFileName)));
  return true;
}

// --- Handlers --------------------------------------------------------------------

void TConfigFormBase::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window coming back after the desktop minimized it is no new showing:
  // the edits made so far stay marked, so OK still asks to save them.
  if (!event->spontaneous()) FormShow();
}

// Each real showing starts with no edits counted, so changes from an earlier showing do not
// trigger the save question.
void TConfigFormBase::FormShow() {
  SetLoadedCaption();
  ConfigChanged = false;
}

void TConfigFormBase::btnLoadClick() {
  // Answering No to the save question, or failing to save, cancels the load.
  if (ConfigChanged && !AskSaveConfigChanges()) return;
  if (!platform().openDialog(OpenDialog1)) return;
  try {
    LoadConfigFile(OpenDialog1.fileName);
  } catch (const std::exception& e) {
    // The configuration in use stays in use.
    platform().messageDlg(e.what(), MsgType::Warning, tavrel::mbOK, WindowHelpContext(), tavrel::mbOK);
  }
}

void TConfigFormBase::btnSaveClick() { SaveConfigFile(); }

void TConfigFormBase::btnSaveAsClick() { SaveConfigFileAs(); }

// Any change marks the main form's document as changed, even if it is not saved here. The registry
// path is written only when nothing changed or the save succeeded, and OpenKey is asked to create
// the key if needed. The window closes in every case, even after a registry error.
void TConfigFormBase::btnAcceptClick() {
  if (ConfigChanged && frmMain) frmMain->FChanged = true;
  if (!ConfigChanged || AskSaveConfigChanges()) {
    try {
      tavrel::TRegistry reg;
      if (reg.OpenKey(ConfigPathKey(ConfigProgram()), true)) reg.WriteString("ConfigFile", FConfigFileName);
      reg.CloseKey();
    } catch (const std::exception& e) {
      platform().showMessage(e.what());
    }
  }
  accept();
}

// Escape and the close box go through the same path as OK, with the same save question and
// registry write.
void TConfigFormBase::reject() { btnAcceptClick(); }

void TConfigFormBase::btnHelpClick() { platform().showHelp(WindowHelpContext()); }

IEditControl* TConfigFormBase::FocusedBoundEdit() const {
  // FocusedEdit takes a non-const window pointer, hence the cast. The handlers below do nothing
  // when it returns null.
  return FocusedEdit(const_cast<TConfigFormBase*>(this));
}

void TConfigFormBase::mnuCutClick() {
  if (IEditControl* e = FocusedBoundEdit()) e->CutToClipboard();
}

void TConfigFormBase::mnuCopyClick() {
  if (IEditControl* e = FocusedBoundEdit()) e->CopyToClipboard();
}

void TConfigFormBase::mnuPasteClick() {
  if (IEditControl* e = FocusedBoundEdit()) e->PasteFromClipboard();
}

void TConfigFormBase::mnuSelectAllClick() {
  if (IEditControl* e = FocusedBoundEdit()) e->SelectAll();
}

// Picture and Link are enabled only for a focused box with a Tag above 0, that is memos and tag-1
// edits. Both the submenu and its menu action are set.
void TConfigFormBase::mnuInsertClick() {
  IEditControl* e = FocusedBoundEdit();
  const bool pageText = e && e->Tag > 0;
  mnuPicture->setEnabled(pageText);
  mnuLink->setEnabled(pageText);
  mnuPicture->menuAction()->setEnabled(pageText);
  mnuLink->menuAction()->setEnabled(pageText);
}

void TConfigFormBase::ReplaceSelection(const std::string& text) {
  if (text.empty()) return;  // a cancelled choice keeps the selected text
  IEditControl* e = FocusedBoundEdit();
  // Focus and tag are checked again, after the dialog that supplied the text has closed.
  if (e && e->Tag > 0) e->SetSelText(text);
}

void TConfigFormBase::AfterInsert() {
  // Points the main form's web save dialog at the folder of the data file.
  if (frmMain) frmMain->dlgSaveWeb.initialDir = ExtractFilePath(frmMain->FFileName);
}

void TConfigFormBase::mnuInsertPicFromURLClick() {
  IEditControl* e = FocusedBoundEdit();
  // Same guard as the Insert menu: only page-text boxes accept pictures.
  if (!e || e->Tag <= 0) return;
  std::string tag;
  tavrel::GetWebPicTag(tag);
  ReplaceSelection(tag);
  AfterInsert();
}

void TConfigFormBase::mnuPicFromFileClick() {
  IEditControl* e = FocusedBoundEdit();
  if (!e || e->Tag <= 0) return;
  std::string tag;
  tavrel::GetPicInfo(true, DataFileName(), tag);
  ReplaceSelection(tag);
  AfterInsert();
}

void TConfigFormBase::mnuInsertLinkToURLClick() {
  IEditControl* e = FocusedBoundEdit();
  if (!e || e->Tag <= 0) return;
  // Without the link dialog, there is nothing to insert.
  if (!frmInsertLink) return;
  std::string link;
  // The selected text goes to the dialog, and the link it returns replaces that selection.
  frmInsertLink->ShowMe(false, DataFileName(), link, e->SelText());
  ReplaceSelection(link);
  AfterInsert();
}

void TConfigFormBase::mnuInsertLinkToFileClick() {
  IEditControl* e = FocusedBoundEdit();
  if (!e || e->Tag <= 0) return;
  if (!frmInsertLink) return;
  std::string link;
  frmInsertLink->ShowMe(true, DataFileName(), link, e->SelText());
  ReplaceSelection(link);
  AfterInsert();
}

// The link is cleared first, so every early return leaves it empty; callers treat empty as
// cancelled. The chosen file becomes a path relative to the data file.
void TConfigFormBase::GetLink(std::string& link) {
  link.clear();
  const std::string dataFile = DataFileName();
  if (!CheckRootDir(dataFile)) return;
  dlgOpenHTML.fileName.clear();
  if (!platform().openDialog(dlgOpenHTML)) return;
  RelativeWebPath(dataFile, dlgOpenHTML.fileName, link);
}

void TConfigFormBase::btnBrowseForNextExClick() {
  std::string link;
  GetLink(link);
  // A cancelled or refused choice leaves the edit as it was.
  if (!link.empty()) SetControlText("editNextExURL", link);
}

void TConfigFormBase::btnBrowseForIndexClick() {
  std::string link;
  GetLink(link);
  if (!link.empty()) SetControlText("editContentsURL", link);
}

// Asks the same root-folder question as GetLink before offering a picture file.
void TConfigFormBase::btnBrowseForBGGraphicClick() {
  const std::string dataFile = DataFileName();
  if (!CheckRootDir(dataFile)) return;
  std::string address;
  tavrel::GetPicInfo(false, dataFile, address);
  if (!address.empty()) SetControlText("editGraphicURL", address);
}

void TConfigFormBase::spdColoursClick() {
  try {
    // Opens webcolours.htm from the program folder; only ShellOpenError is caught and shown.
    ShellOpenFile(tavrel::programFolder() + "webcolours.htm");
  } catch (const ShellOpenError& e) {
    platform().showMessage(e.what());
  }
}

bool TConfigFormBase::FormKeyDown(const QKeyEvent* e) {
  // Ctrl+Alt keys are markup shortcuts for the focused box, consumed always.
  if (HandleMarkupKeyEvent(this, e)) return true;
  // F1 is handled only without modifiers, apart from the keypad flag; Shift+F1, for example,
  // passes through.
  if (e->key() == Qt::Key_F1 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    ShowHelpFor(QApplication::focusWidget());
    return true;
  }
  return false;
}

// Walks from the widget up to this window and uses the first positive "helpContext" found. For
// example, a Reading edit uses its own context, while a widget with none falls back to its page. A
// null widget, or no context up to this window, gives the window's context.
void TConfigFormBase::ShowHelpFor(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    const QVariant v = w->property("helpContext");
    if (v.isValid() && v.toInt() > 0) {
      platform().showHelp(v.toInt());
      return;
    }
    // The walk stops at this dialog, so contexts of widgets outside it are never used.
    if (w == this) break;
  }
  platform().showHelp(WindowHelpContext());
}

bool TConfigFormBase::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Handled keys are consumed here, before the child widget sees them.
    if (FormKeyDown(static_cast<QKeyEvent*>(event))) return true;
  }
  return QDialog::eventFilter(watched, event);
}


// --- Undo and Delete ------------------------------------------------------------

void TConfigFormBase::AddUndoAndDelete(int helpContext, bool withShortcuts) {
  // Must run after BuildMenus. Undo goes before Cut with a separator after it, and Delete goes
  // before Select All. The separator before Select All and both shortcuts are added only when
  // withShortcuts is set. Enabling the Edit items each time the menu opens is connected only by
  // this call.
  mnuUndo = new QAction("&Undo", mnuEdit);
  mnuUndo->setObjectName("mnuUndo");
  mnuDelete = new QAction("&Delete", mnuEdit);
  mnuDelete->setObjectName("mnuDelete");
  if (withShortcuts) {
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
  }
  for (QAction* a : {mnuUndo, mnuDelete}) a->setProperty("helpContext", helpContext);
  mnuEdit->insertAction(mnuCut, mnuUndo);
  mnuEdit->insertSeparator(mnuCut);
  mnuEdit->insertAction(mnuSelectAll, mnuDelete);
  if (withShortcuts) mnuEdit->insertSeparator(mnuSelectAll);
  TMainFormBase::ConnectCommand(mnuUndo, [this] { mnuUndoClick(); });
  TMainFormBase::ConnectCommand(mnuDelete, [this] { mnuDeleteClick(); });
  connect(mnuEdit, &QMenu::aboutToShow, this, [this] { mnuEditClick(); });
}

void TConfigFormBase::mnuEditClick() {
  // Enables or disables all six Edit items to suit the focused box.
  EnableEditMenuForBox({mnuUndo, mnuCut, mnuCopy, mnuPaste, mnuDelete, mnuSelectAll}, FocusedEdit(this));
}

// Undo runs on whatever box has focus.
void TConfigFormBase::mnuUndoClick() { RunEditCommand(FocusedEdit(this), EditCommand::Undo); }

// Delete runs on whatever box has focus.
void TConfigFormBase::mnuDeleteClick() { RunEditCommand(FocusedEdit(this), EditCommand::Delete); }
