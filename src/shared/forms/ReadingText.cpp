/*
 * Runs a non-modal dialog that edits the reading text attached to an exercise: whether one is
 * included, an optional timer in minutes, and whether the text comes from an external file or is
 * typed into a title memo and a body memo. The constructor builds the widgets and menus, and a
 * resize callback from the client area then lays them out by fixed rules. Option changes go
 * straight to the main form's changed flag, while memo edits only set FTextChanged. OK and Cancel
 * turn that flag into a keep-or-restore choice against the text remembered when the dialog was
 * shown or loaded. FLoading silences both kinds of change while the program sets values itself,
 * and the reading is read out as ReadingData for XML and as ExportReading for the page.
 */
#include "shared/forms/ReadingText.h"

#include "shared/core/SuppliedTemplates.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <utility>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "shared/forms/PictureLibrary.h"
#include "platform/core/Platform.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Widgets.h"
#include "shared/forms/ConfigFormBase.h"
#include "shared/forms/EditFunctions.h"
#include "shared/core/FileFunctions.h"
#include "shared/forms/InsertLink.h"
#include "shared/forms/MainFormBase.h"
#include "shared/core/ReadingPage.h"
#include "shared/forms/SourceEdit.h"
#include "shared/core/StringFunctions.h"
#include "shared/core/XMLRoutines.h"


using tavrel::platform;

// The constructor sets this pointer, and the destructor clears it only if it still points to the
// dying instance, so a newer instance is not lost.
TfrmAddReadingText* frmAddReadingText = nullptr;

namespace {

// Help context shared by every confirmation dialog and by the Help button.
constexpr int kHelpContext = kHelpReading;
// Bounds of spinTimer, also used by SetReading to clamp loaded minutes.
constexpr int kMinTime = kReadingMinMinutes;
constexpr int kMaxTime = kReadingMaxMinutes;
const char* const kCrLf = "\r\n";

// Client area of the dialog: tells the form when it is resized, so that the
// form can lay out its memos and buttons by its own rules.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(QWidget* parent) : QWidget(parent) {}
  // Set by BuildControls to FormResize; an empty function is skipped.
  std::function<void()> onResize;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    // The base handler runs first, so the callback lays out against the new size.
    QWidget::resizeEvent(e);
    if (onResize) onResize();
  }
};

// Gives the text of the named control on the configuration form, or an empty string when that form
// does not exist.
std::string ConfigText(const char* name) {
  return frmConfig ? frmConfig->ControlText(name) : std::string();
}

}  // namespace

// --- Construction -------------------------------------------------------------

TfrmAddReadingText::TfrmAddReadingText(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAddReadingText");
  setWindowTitle("Add Reading Text");
  setModal(false);
  setSizeGripEnabled(true);

  // Controls come before the layout because pnlClient must exist to be added, and BuildMenus
  // creates mnuMain for setMenuBar.
  BuildControls();
  BuildMenus();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->setMenuBar(mnuMain);
  outer->addWidget(pnlClient, 1);

  setMinimumSize(600, 420);
  resize(640, 520);
  // Must follow BuildControls: only widgets that already exist get the filter, so widgets added
  // later would miss the Ctrl+Alt handling.
  InstallKeyPreview();

  frmAddReadingText = this;
}

TfrmAddReadingText::~TfrmAddReadingText() {
  if (frmAddReadingText == this) frmAddReadingText = nullptr;
}

void TfrmAddReadingText::BuildControls() {
  auto* client = new ClientArea(this);
  client->setObjectName("pnlClient");
  // The callback is set before pnlClient is assigned, which is why FormResize checks pnlClient
  // first.
  client->onResize = [this] { FormResize(); };
  pnlClient = client;

  chkIncludeReading = new QCheckBox("Include a reading text", client);
  chkIncludeReading->setObjectName("chkIncludeReading");
  chkIncludeReading->setGeometry(12, 10, 240, 24);

  chkTimer = new QCheckBox("Include a timer", client);
  chkTimer->setObjectName("chkTimer");
  chkTimer->setGeometry(12, 40, 240, 24);
  // Timer, source and text controls start disabled; the toggled handlers enable them once the
  // include box is checked.
  chkTimer->setEnabled(false);

  lblTimer = new QLabel("Time limit (minutes):", client);
  lblTimer->setObjectName("lblTimer");
  lblTimer->setGeometry(32, 72, 150, 24);
  lblTimer->setEnabled(false);

  spinTimer = new QSpinBox(client);
  spinTimer->setObjectName("spinTimer");
  spinTimer->setRange(kMinTime, kMaxTime);
  spinTimer->setValue(kMinTime);
  spinTimer->setGeometry(184, 70, 72, 28);
  spinTimer->setEnabled(false);
  // Changed by its arrows only, never typed into.
  if (auto* box = spinTimer->findChild<QLineEdit*>()) box->setReadOnly(true);
  lblTimer->setBuddy(spinTimer);

  gbSource = new QGroupBox("Source", client);
  gbSource->setObjectName("gbSource");
  gbSource->setGeometry(272, 4, 356, 104);
  rbInternal = new QRadioButton("From text entered below", gbSource);
  rbInternal->setObjectName("rbInternal");
  rbInternal->setGeometry(10, 22, 300, 22);
  // This is checked before any signal is connected, so it runs no handler and marks nothing
  // changed.
  rbInternal->setChecked(true);
  rbInternal->setEnabled(false);
  rbExternal = new QRadioButton("External file", gbSource);
  rbExternal->setObjectName("rbExternal");
  rbExternal->setGeometry(10, 46, 300, 22);
  rbExternal->setEnabled(false);
  editReadingPath = new tavrel::TEdit(gbSource, "editReadingPath");
  editReadingPath->setGeometry(28, 72, 226, 26);
  editReadingPath->setEnabled(false);
  btnBrowse = new QPushButton("&Browse...", gbSource);
  btnBrowse->setObjectName("btnBrowse");
  btnBrowse->setGeometry(260, 71, 88, 28);
  btnBrowse->setEnabled(false);
  // Without auto-default, Enter in the path field does not press Browse.
  btnBrowse->setAutoDefault(false);

  pnlTitle = new QFrame(client);
  pnlTitle->setObjectName("pnlTitle");
  // These widths assume a 640-pixel client; FormResize recomputes them from the real width.
  pnlTitle->setGeometry(0, 114, 640, 40);
  pnlTitle->setEnabled(false);
  auto* lblTitle = new QLabel("Title:", pnlTitle);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setGeometry(12, 8, 60, 24);
  mmoReadingTitle = new tavrel::TMemo(pnlTitle, "mmoReadingTitle");
  // The title stays one line: no returns, centred, and no scroll bars.
  mmoReadingTitle->SetWantReturns(false);
  mmoReadingTitle->SetCentered(true);
  mmoReadingTitle->setGeometry(140, 5, 360, 30);
  mmoReadingTitle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmoReadingTitle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmoReadingTitle->setEnabled(false);
  lblTitle->setBuddy(mmoReadingTitle);

  mmoReadingText = new tavrel::TMemo(client, "mmoReadingText");
  mmoReadingText->SetWantTabs(true);
  mmoReadingText->setGeometry(0, 158, 640, 300);
  mmoReadingText->setEnabled(false);

  btnOK = new QPushButton("&OK", client);
  btnOK->setObjectName("btnOK");
  btnDeleteText = new QPushButton("&Delete text", client);
  btnDeleteText->setObjectName("btnDeleteText");
  btnCancel = new QPushButton("&Cancel", client);
  btnCancel->setObjectName("btnCancel");
  btnHelp = new QPushButton("&Help", client);
  btnHelp->setObjectName("btnHelp");
  for (QPushButton* b : {btnOK, btnDeleteText, btnCancel, btnHelp}) {
    // Buttons keep this fixed size, and FormResize only moves them.
    b->resize(105, 30);
    b->setAutoDefault(false);
  }
  // Enter outside the memos presses Cancel, which asks before discarding any edit.
  btnCancel->setDefault(true);

  // Tab order: options, source, title, text, buttons.
  setTabOrder(chkIncludeReading, chkTimer);
  setTabOrder(chkTimer, spinTimer);
  setTabOrder(spinTimer, rbInternal);
  setTabOrder(rbInternal, rbExternal);
  setTabOrder(rbExternal, editReadingPath);
  setTabOrder(editReadingPath, btnBrowse);
  setTabOrder(btnBrowse, mmoReadingTitle);
  setTabOrder(mmoReadingTitle, mmoReadingText);
  setTabOrder(mmoReadingText, btnOK);
  setTabOrder(btnOK, btnDeleteText);
  setTabOrder(btnDeleteText, btnCancel);
  setTabOrder(btnCancel, btnHelp);

  // Enabled states follow every change of state, the program's own included.
  connect(chkIncludeReading, &QCheckBox::toggled, this, [this] { chkIncludeReadingClick(); });
  connect(chkTimer, &QCheckBox::toggled, this, [this] { chkTimerClick(); });
  // Both radios are connected because an exclusive switch toggles both; rbSourceClick reads both
  // states, so the last call leaves them consistent.
  connect(rbInternal, &QRadioButton::toggled, this, [this] { rbSourceClick(); });
  connect(rbExternal, &QRadioButton::toggled, this, [this] { rbSourceClick(); });

  // The options belong to the exercise: changing them marks it modified.
  connect(chkIncludeReading, &QCheckBox::toggled, this, [this] { MarkExerciseChanged(); });
  connect(chkTimer, &QCheckBox::toggled, this, [this] { MarkExerciseChanged(); });
  // Only rbInternal is connected, so a switch of source marks the exercise once, not twice.
  connect(rbInternal, &QRadioButton::toggled, this, [this] { MarkExerciseChanged(); });
  connect(spinTimer, &QSpinBox::valueChanged, this, [this] { MarkExerciseChanged(); });
  editReadingPath->OnChange = [this] { MarkExerciseChanged(); };

  // Memo edits only set FTextChanged; the exercise is marked changed later, by OK's Yes or by
  // Delete text.
  mmoReadingTitle->OnChange = [this] {
    if (!FLoading) FTextChanged = true;
  };
  mmoReadingText->OnChange = [this] {
    if (!FLoading) FTextChanged = true;
  };

  TMainFormBase::ConnectCommand(btnBrowse, [this] { btnBrowseClick(); });
  TMainFormBase::ConnectCommand(btnOK, [this] { btnOKClick(); });
  TMainFormBase::ConnectCommand(btnCancel, [this] { btnCancelClick(); });
  TMainFormBase::ConnectCommand(btnDeleteText, [this] { btnDeleteTextClick(); });
  TMainFormBase::ConnectCommand(btnHelp, [this] { btnHelpClick(); });
}

void TfrmAddReadingText::BuildMenus() {
  mnuMain = new QMenuBar(this);
  mnuMain->setObjectName("mnuMain");

  mnuEdit = mnuMain->addMenu("&Edit");
  mnuEdit->setObjectName("mnuEdit");
  mnuUndo = mnuEdit->addAction("&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
  mnuEdit->addSeparator();
  mnuCut = mnuEdit->addAction("Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
  mnuCopy = mnuEdit->addAction("&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
  mnuPaste = mnuEdit->addAction("&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
  mnuDelete = mnuEdit->addAction("&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
  mnuEdit->addSeparator();
  mnuSelectAll = mnuEdit->addAction("Se&lect All", QKeySequence(Qt::CTRL | Qt::Key_A));
  connect(mnuEdit, &QMenu::aboutToShow, this, [this] { mnuEditPopup(); });
  TMainFormBase::ConnectCommand(mnuUndo, [this] { mnuUndoClick(); });
  TMainFormBase::ConnectCommand(mnuCut, [this] { mnuCutClick(); });
  TMainFormBase::ConnectCommand(mnuCopy, [this] { mnuCopyClick(); });
  TMainFormBase::ConnectCommand(mnuPaste, [this] { mnuPasteClick(); });
  TMainFormBase::ConnectCommand(mnuDelete, [this] { mnuDeleteClick(); });
  TMainFormBase::ConnectCommand(mnuSelectAll, [this] { mnuSelectAllClick(); });
  // The memos handle these keys themselves while they have the focus.
  for (QAction* a : {mnuUndo, mnuCut, mnuCopy, mnuPaste, mnuDelete, mnuSelectAll})
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);

  // Font is a plain action on the menu bar, not a submenu.
  mnuFont = mnuMain->addAction("&Font...");
  TMainFormBase::ConnectCommand(mnuFont, [this] { mnuFontClick(); });

  mnuInsert = mnuMain->addMenu("&Insert");
  mnuInsert->setObjectName("mnuInsert");
  mnuPicture = mnuInsert->addMenu("&Picture");
  mnuPicFromURL = mnuPicture->addAction("From &Web URL");
  mnuPicFromFile = mnuPicture->addAction("From Local &File");
  mnuLink = mnuInsert->addMenu("&Link");
  mnuLinkToURL = mnuLink->addAction("To URL");
  mnuLinkToFile = mnuLink->addAction("To File");
  connect(mnuInsert, &QMenu::aboutToShow, this, [this] { mnuInsertPopup(); });
  // The bool tells a local file (true) from a web address (false); the link items below use the
  // same mapping.
  TMainFormBase::ConnectCommand(mnuPicFromURL, [this] { mnuPictureClick(false); });
  TMainFormBase::ConnectCommand(mnuPicFromFile, [this] { mnuPictureClick(true); });
  TMainFormBase::ConnectCommand(mnuLinkToURL, [this] { mnuLinkClick(false); });
  TMainFormBase::ConnectCommand(mnuLinkToFile, [this] { mnuLinkClick(true); });
}

// The form sees keys before its controls: exactly Ctrl+Alt goes to the
// markup shortcuts and is consumed.
void TfrmAddReadingText::InstallKeyPreview() {
  // The client area and each child widget existing at this point get the filter, so the form sees
  // keys before the focused control.
  pnlClient->installEventFilter(this);
  for (QWidget* w : pnlClient->findChildren<QWidget*>()) w->installEventFilter(this);
}

bool TfrmAddReadingText::eventFilter(QObject* watched, QEvent* e) {
  // Both event kinds are caught. Accepting the override stops menu shortcuts from taking a
  // Ctrl+Alt key, and the key press that follows goes to the markup handler.
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    if (IsExactlyCtrlAlt(ke)) {
      if (e->type() == QEvent::ShortcutOverride) {
        // Keep the key from any shortcut so that it arrives as a key press.
        e->accept();
        return true;
      }
      // Returning true keeps the key from the control that had the focus.
      HandleMarkupKeyEvent(this, ke);
      return true;
    }
  }
  // Every other event goes through the dialog's normal handling.
  return QDialog::eventFilter(watched, e);
}

// --- Showing and closing --------------------------------------------------------

void TfrmAddReadingText::ShowReading() {
  // Raising and activating bring an already open dialog to the front instead of leaving it behind
  // the main form.
  show();
  raise();
  activateWindow();
}

void TfrmAddReadingText::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (e->spontaneous()) return;  // restored from the task bar: not a new showing
  // Each real showing takes a fresh snapshot, so Cancel or No later revert to the text as it was
  // when the dialog appeared.
  RememberText();
  FTextChanged = false;
  // Layout is run here as well, since no resize event comes if the size has not changed since the
  // last showing.
  FormResize();
}

// Every path closes with Accepted, Cancel included, so the dialog's result does not tell OK from
// Cancel.
void TfrmAddReadingText::Close() { done(QDialog::Accepted); }

// Escape and the title-bar close go through Cancel's rules, so unsaved text is not dropped
// silently.
void TfrmAddReadingText::reject() { btnCancelClick(); }

void TfrmAddReadingText::RememberText() {
  FOldTitle = mmoReadingTitle->Text();
  FOldText = mmoReadingText->Text();
}

void TfrmAddReadingText::RestoreText() {
  mmoReadingTitle->SetText(FOldTitle);
  mmoReadingText->SetText(FOldText);
}

void TfrmAddReadingText::MarkExerciseChanged() {
  if (FLoading) return;
  // Does nothing while loading or when there is no main form.
  if (frmMain) frmMain->FChanged = true;
}

// --- Dialog rules -----------------------------------------------------------------

void TfrmAddReadingText::chkIncludeReadingClick() {
  const bool on = chkIncludeReading->isChecked();
  // The include box governs the timer box and the radios; the timer label and spin follow chkTimer
  // alone.
  chkTimer->setEnabled(on);
  rbInternal->setEnabled(on);
  rbExternal->setEnabled(on);
  // The source-dependent controls are recomputed after the radios change.
  rbSourceClick();
}

void TfrmAddReadingText::rbSourceClick() {
  const bool external = rbExternal->isChecked();
  const bool internal = rbInternal->isChecked();
  // External enables the path and Browse; internal enables the title panel and both memos.
  btnBrowse->setEnabled(external);
  editReadingPath->setEnabled(external);
  pnlTitle->setEnabled(internal);
  mmoReadingTitle->setEnabled(internal);
  mmoReadingText->setEnabled(internal);
}

void TfrmAddReadingText::chkTimerClick() {
  const bool on = chkTimer->isChecked();
  lblTimer->setEnabled(on);
  spinTimer->setEnabled(on);
}

void TfrmAddReadingText::btnBrowseClick() {
  tavrel::FileDialogOptions dlg;
  dlg.title = "Reading Text File";
  dlg.filter = "HTML pages (*.htm, *.html)|*.htm;*.html";
  dlg.fileMustExist = true;
  const std::string current = editReadingPath->Text();
  // The dialog opens in the folder of the current path when that path is local, for example the
  // folder part of a local .htm path. A web address or an empty path uses the folder of the
  // exercise file instead.
  if (!current.empty() && !IsWebAddress(current))
    dlg.initialDir = ExtractFilePath(current);
  else if (frmMain)
    dlg.initialDir = ExtractFilePath(frmMain->FFileName);
  // The chosen path goes through SetText, which can reach the path edit's OnChange and so mark the
  // exercise changed.
  if (platform().openDialog(dlg)) editReadingPath->SetText(dlg.fileName);
}

void TfrmAddReadingText::btnOKClick() {
  // Untouched text closes without a question.
  if (!FTextChanged) {
    Close();
    return;
  }
  switch (platform().messageDlg(
      "This will replace any previous reading text with this one. Are you sure you want to do "
      "this?",
      tavrel::MsgType::Confirmation, tavrel::mbYesNoCancel | tavrel::mbHelp, kHelpContext,
      tavrel::mbCancel)) {  // Yes loses the reading before, No the one typed
    // Yes keeps the typed text and now marks the exercise changed, which the memo edits alone
    // never did.
    case tavrel::ModalResult::Yes:
      MarkExerciseChanged();
      Close();
      break;
    // No puts back the remembered title and text before closing, so the typed text is lost.
    case tavrel::ModalResult::No:
      RestoreText();
      Close();
      break;
    // Cancel, or any other answer, leaves the dialog open with the edits kept.
    default:
      break;  // stays open with the edits
  }
}

void TfrmAddReadingText::btnCancelClick() {
  if (!FTextChanged) {
    Close();
    return;
  }
  switch (platform().messageDlg("The text has changed. Do you want to discard the changes?",
                                tavrel::MsgType::Confirmation,
                                tavrel::mbYesNoCancel | tavrel::mbHelp, kHelpContext,
                                tavrel::mbCancel)) {
    // Yes discards: the remembered text is restored and the dialog closes.
    case tavrel::ModalResult::Yes:
      RestoreText();
      Close();
      break;
    // No means keep the changes, so OK's flow runs and asks its own replace question, which can
    // still be cancelled.
    case tavrel::ModalResult::No:
      btnOKClick();
      break;
    default:
      break;
  }
}

void TfrmAddReadingText::btnDeleteTextClick() {
  // Only Yes goes on; No, Cancel and Help all return with nothing cleared.
  if (platform().messageDlg(
          "This will delete the reading text completely. Are you sure you want to do this?",
          tavrel::MsgType::Confirmation, tavrel::mbYesNoCancel | tavrel::mbHelp, kHelpContext,
          tavrel::mbCancel) != tavrel::ModalResult::Yes)
    return;
  // Only the title and text are cleared; the include box, timer and path stay as they are, and the
  // dialog stays open.
  mmoReadingTitle->SetText("");
  mmoReadingText->SetText("");
  MarkExerciseChanged();
}

void TfrmAddReadingText::btnHelpClick() { platform().showHelp(kHelpContext); }

// --- Menus --------------------------------------------------------------------------

tavrel::IEditControl* TfrmAddReadingText::FocusedEdit() {
  // This finds any focused edit control, the path field included, while FocusedMemo accepts only
  // the two memos.
  return tavrel::AsEditControl(tavrel::FocusedControl(this));
}

tavrel::TMemo* TfrmAddReadingText::FocusedMemo() {
  QWidget* w = tavrel::FocusedControl(this);
  if (w == mmoReadingTitle) return mmoReadingTitle;
  if (w == mmoReadingText) return mmoReadingText;
  return nullptr;
}

void TfrmAddReadingText::mnuEditPopup() {
  tavrel::IEditControl* edit = FocusedEdit();
  // Cut, Copy and Delete depend on a selection in whatever edit has the focus, although the
  // actions themselves only reach the memos.
  const bool selected = edit && edit->HasSelection();
  mnuCut->setEnabled(selected);
  mnuCopy->setEnabled(selected);
  mnuDelete->setEnabled(selected);
  // With no edit focused, Select All keeps its previous state.
  if (edit) mnuSelectAll->setEnabled(!edit->Text().empty());
}

void TfrmAddReadingText::mnuInsertPopup() {
  // Picture and Link are offered only while a memo has the focus, since the tag is written into
  // that memo's selection.
  const bool memo = FocusedMemo() != nullptr;
  mnuPicture->menuAction()->setEnabled(memo);
  mnuLink->menuAction()->setEnabled(memo);
}

void TfrmAddReadingText::mnuUndoClick() {
  if (tavrel::TMemo* m = FocusedMemo()) m->Undo();
}

void TfrmAddReadingText::mnuCutClick() {
  if (tavrel::TMemo* m = FocusedMemo()) m->CutToClipboard();
}

void TfrmAddReadingText::mnuCopyClick() {
  if (tavrel::TMemo* m = FocusedMemo()) m->CopyToClipboard();
}

void TfrmAddReadingText::mnuPasteClick() {
  if (tavrel::TMemo* m = FocusedMemo()) m->PasteFromClipboard();
}

void TfrmAddReadingText::mnuDeleteClick() {
  if (tavrel::TMemo* m = FocusedMemo()) m->ClearSelection();
}

void TfrmAddReadingText::mnuSelectAllClick() {
  if (tavrel::TMemo* m = FocusedMemo()) m->SelectAll();
}

void TfrmAddReadingText::mnuFontClick() {
  tavrel::FontSpec chosen =
      tavrel::SpecFromFont(mmoReadingText->font(), mmoReadingText->palette().color(QPalette::Text));
  if (!platform().fontDialog(chosen)) return;

  mmoReadingText->setFont(tavrel::FontFromSpec(chosen, mmoReadingText->font()));
  QPalette pal = mmoReadingText->palette();
  // The chosen colour is converted from BGR order before it goes into the palette.
  pal.setColor(QPalette::Text, tavrel::ColourFromBGR(chosen.color));
  mmoReadingText->setPalette(pal);

  // The title takes only the family name and keeps its own size, style and colour.
  QFont title = mmoReadingTitle->font();
  title.setFamily(tavrel::toQString(chosen.name));
  mmoReadingTitle->setFont(title);
}

void TfrmAddReadingText::mnuLinkClick(bool toFile) {
  tavrel::TMemo* memo = FocusedMemo();
  if (!memo || !frmInsertLink) return;
  std::string html;
  // The link form gets the exercise file name, empty when there is no main form, and the memo's
  // selected text; it writes its result into html.
  frmInsertLink->ShowMe(toFile, frmMain ? frmMain->FFileName : std::string(), html,
                        memo->SelText());
  // A refused or cancelled link gives nothing, and the selected text stays.
  if (!html.empty()) memo->SetSelText(html);
  // Focus goes back to the memo that the link dialog took it from.
  memo->setFocus();
}

void TfrmAddReadingText::mnuPictureClick(bool fromFile) {
  tavrel::TMemo* memo = FocusedMemo();
  if (!memo) return;
  const std::string dataFile = frmMain ? frmMain->FFileName : std::string();
  std::string tag;
  // Either branch leaves tag empty when nothing is chosen, and then the selection is not touched.
  if (fromFile)
    tavrel::GetPicInfo(true, dataFile, tag);
  else
    tavrel::GetWebPicTag(tag);
  if (!tag.empty()) memo->SetSelText(tag);
  // The main form's save-web dialog is pointed at the exercise folder whether or not a picture was
  // inserted.
  if (frmMain) frmMain->dlgSaveWeb.initialDir = ExtractFilePath(dataFile);
  memo->setFocus();
}

// --- Layout ---------------------------------------------------------------------------

void TfrmAddReadingText::FormResize() {
  // Returns while pnlClient is unset, which can happen in the short gap during construction.
  if (!pnlClient) return;
  const int w = pnlClient->width();
  const int h = pnlClient->height();
  // The source box reaches the right edge, so that a long path shows.
  const int sourceWidth = std::max(320, w - gbSource->x() - 12);
  gbSource->resize(sourceWidth, gbSource->height());
  // Browse is kept 8 pixels from the box's right edge: 356 - 88 - 8 = 260 at the built width.
  btnBrowse->move(sourceWidth - btnBrowse->width() - 8, btnBrowse->y());
  // The path field fills the gap up to 6 pixels before Browse: 260 - 6 - 28 = 226.
  editReadingPath->resize(btnBrowse->x() - 6 - editReadingPath->x(), editReadingPath->height());
  pnlTitle->setGeometry(0, pnlTitle->y(), w, pnlTitle->height());
  // The title is centred: (640 - 360) / 2 = 140, its built x.
  mmoReadingTitle->move((w - mmoReadingTitle->width()) / 2, mmoReadingTitle->y());
  const int textTop = mmoReadingText->y();
  // The body runs from its top to 60 pixels above the bottom, which leaves room for the buttons;
  // the max keeps the height from going negative on a short window.
  mmoReadingText->setGeometry(0, textTop, w, std::max(0, h - 60 - textTop));
  const int top = h - 44;
  // Each button is 105 wide, so the four span from w/2 - 230 to w/2 + 230 with gaps of 13 or 14
  // pixels, centred on the client.
  btnOK->move(w / 2 - 230, top);
  btnDeleteText->move(w / 2 - 112, top);
  btnCancel->move(w / 2 + 7, top);
  btnHelp->move(w / 2 + 125, top);
}

// --- The reading element -------------------------------------------------------------

ReadingData TfrmAddReadingText::Reading() const {
  ReadingData r;
  // Every field is read whatever the source, so the path and typed text are both kept even when
  // only one is used.
  r.include = chkIncludeReading->isChecked();
  r.timer = chkTimer->isChecked();
  r.minutes = spinTimer->value();
  r.internal = rbInternal->isChecked();
  r.path = editReadingPath->Text();
  r.title = mmoReadingTitle->Text();
  r.text = mmoReadingText->Text();
  return r;
}

void TfrmAddReadingText::SetReading(const ReadingData& r) {
  // FLoading keeps the handlers from marking the exercise or the text changed; the enabled-state
  // handlers still run and follow the loaded values.
  FLoading = true;
  chkIncludeReading->setChecked(r.include);
  chkTimer->setChecked(r.timer);
  // Loaded minutes outside the range are pulled to its nearest end, so a value below kMinTime
  // becomes kMinTime.
  spinTimer->setValue(std::clamp(r.minutes, kMinTime, kMaxTime));
  // Both radios are set explicitly so that the loaded source wins whatever was checked before.
  rbInternal->setChecked(r.internal);
  rbExternal->setChecked(!r.internal);
  editReadingPath->SetText(r.path);
  mmoReadingTitle->SetText(r.title);
  mmoReadingText->SetText(r.text);
  FLoading = false;
  // The reading set is now the one that Cancel or No goes back to.
  RememberText();
  FTextChanged = false;
}

// The XML is built from a fresh snapshot of the controls, not from stored state.
void TfrmAddReadingText::ReportXMLReadingData(std::string& xml) const { xml = ReadingElement(Reading()); }

void TfrmAddReadingText::LoadXMLReadingData(const std::string& xml) {
  // The parsed element goes through SetReading, so loading also resets the snapshot and the
  // changed flag.
  SetReading(ReadReadingElement(xml));
}

void TfrmAddReadingText::ClearReading() {
  // The timer box and minutes are left as they were; only the include box, source, path and text
  // are reset.
  FLoading = true;
  chkIncludeReading->setChecked(false);
  rbInternal->setChecked(true);
  editReadingPath->SetText("");
  mmoReadingTitle->SetText("");
  mmoReadingText->SetText("");
  FLoading = false;
  RememberText();
  FTextChanged = false;
}

// --- The reading page ------------------------------------------------------------------

ExportReading TfrmAddReadingText::ForExport(int browserVersion) const {
  ExportReading r;
  // Include, timer and minutes are always filled in for the page.
  r.include = chkIncludeReading->isChecked();
  r.timer = chkTimer->isChecked();
  r.minutes = spinTimer->value();
  // Output is built only for an included reading and a nonzero browser version; otherwise the
  // output fields keep their defaults.
  if (r.include && browserVersion != 0) {
    ReadingOutput made = GetReadingOutput(browserVersion);
    r.output = std::move(made.output);
    r.outputMessages = std::move(made.messages);
    r.outputFailed = made.failed;
  }
  return r;
}

ReadingOutput TfrmAddReadingText::GetReadingOutput(int browserVersion) const {
  // Each of these two strings is empty when its form does not exist.
  const std::string folder = frmMain ? frmMain->FSourcePath : std::string();
  const std::string store = frmSourceFiles ? frmSourceFiles->FReadingText : std::string();
  ConfigValues config;
  // These five configuration values are copied by name, each empty when there is no configuration
  // form.
  for (const char* name :
       {"editGraphicURL", "editPageBGColor", "editTitleColor", "editTextColor", "editExBGColor"})
    config.text[name] = ConfigText(name);
  // ReadTemplateSource gets the source folder, the stored reading setting and the shared supplied
  // template, and the output is built from a new snapshot of the controls.
  return BuildReadingOutput(Reading(), browserVersion,
                            ReadTemplateSource(folder, kReadingTemplateName, store,
                                               SharedSuppliedTemplate(kReadingTemplateName)),
                            config);
}
