/*
 * Builds and runs the template editor dialog, in which five slots each tie a template's path
 * string, its text string, a toggle button and its supplied name to one shared memo. The
 * constructor lays out the panels and fills the slots. FormCreate then derives each slot's name
 * from the main window's title and folder, and GetFilesFromDisk loads the used templates, falling
 * back to the copies in the program's SrcBackup folder. Switching slots first stores the memo into
 * the slot it shows, so StashText must run before any code reads the texts. Accept writes the
 * edited slots and those standing in for an unreadable file; Cancel reloads from disk.
 */
#include "shared/forms/SourceEdit.h"

#include "platform/core/TextCodec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QToolButton>

#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Widgets.h"
#include "shared/forms/EditFunctions.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/ReadingData.h"
#include "shared/core/StringFunctions.h"
#include "shared/forms/MainFormBase.h"
#include "shared/forms/ModalForm.h"

using tavrel::mbOK;
using tavrel::mbYesNoCancel;
using tavrel::ModalResult;
using tavrel::MsgType;
using tavrel::platform;
using tavrel::SetTextColour;

// Set by the constructor before FormCreate, and cleared by the destructor only while it still
// points at that form.
TfrmSourceFiles* frmSourceFiles = nullptr;
std::function<void(TfrmSourceFiles&)> TfrmSourceFiles::ModalHook;

namespace {

// Geometry of the form as designed.
constexpr int kFilesPanelWidth = 97;
constexpr int kButtonsPanelHeight = 60;
constexpr int kSlotButtonLeft = 8;
constexpr int kSlotButtonWidth = 81;
constexpr int kSlotButtonHeight = 25;
constexpr int kFirstSlotTop = 12;
constexpr int kFontButtonGap = 16;  // between the last slot button and btnFont
constexpr int kBottomButtonWidth = 120;
constexpr int kBottomButtonHeight = 25;
constexpr int kBottomButtonGap = 13;
// 4 × 120 + 3 × 13 = 519.
constexpr int kBottomButtonsWidth = 520;  // the four buttons with their gaps, rounded

// The supplied copies of the templates, beside the program.
std::string SuppliedFolder() { return tavrel::programFolder() + "SrcBackup/"; }

}  // namespace

// Any index outside the four named cases, tsFrameset included, falls to black.
QColor TfrmSourceFiles::SlotColour(int slot) {
  switch (slot) {
    case tsWelcome: return QColor(0, 0, 128);    // navy
    case tsCode: return QColor(128, 0, 0);       // maroon
    case tsReading: return QColor(0, 128, 0);    // green
    case tsDHTML: return QColor(128, 0, 128);    // purple
    default: return QColor(0, 0, 0);             // black: the frameset
  }
}

// Order matters here: slots_ must be filled before FormCreate walks it, and FormResize gives the
// memo a first geometry before any resize event arrives.
TfrmSourceFiles::TfrmSourceFiles(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSourceFiles");
  setWindowTitle("Edit Source Files");
  resize(760, 540);
  // 97 + 520 + 16 = 633 pixels wide at least.
  setMinimumSize(kFilesPanelWidth + kBottomButtonsWidth + 16, 300);

  pnlFiles = new QFrame(this);
  pnlFiles->setObjectName("pnlFiles");
  pnlFiles->setFrameShape(QFrame::StyledPanel);
  pnlFiles->setFrameShadow(QFrame::Raised);

  pnlButtons = new QFrame(this);
  pnlButtons->setObjectName("pnlButtons");
  pnlButtons->setFrameShape(QFrame::StyledPanel);
  pnlButtons->setFrameShadow(QFrame::Raised);
  // Its resizes reach eventFilter, which recentres the four bottom buttons.
  pnlButtons->installEventFilter(this);

  mmoText = new tavrel::TMemo(this, "mmoText");
  mmoText->SetWantTabs(true);
  mmoText->setLineWrapMode(QPlainTextEdit::NoWrap);

  slotGroup_ = new QButtonGroup(this);
  // Checking one slot button unchecks the others.
  slotGroup_->setExclusive(true);
  auto makeSlotButton = [this](const char* name, const char* caption) {
    auto* b = new QToolButton(pnlFiles);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    // All slot buttons start at the same spot; GetFilesFromDisk stacks the used ones.
    b->setGeometry(kSlotButtonLeft, kFirstSlotTop, kSlotButtonWidth, kSlotButtonHeight);
    b->setHidden(true);  // shown once its template is loaded
    slotGroup_->addButton(b);
    return b;
  };
  spdFrameset = makeSlotButton("spdFrameset", "Frameset");
  spdWelcome = makeSlotButton("spdWelcome", "Welcome");
  spdCode = makeSlotButton("spdCode", "Code");
  spdReading = makeSlotButton("spdReading", "Reading");
  spdDHTML = makeSlotButton("spdDHTML", "DHTML");
  // The frameset caption keeps the default text colour.
  SetTextColour(spdWelcome, QPalette::ButtonText, SlotColour(tsWelcome));
  SetTextColour(spdCode, QPalette::ButtonText, SlotColour(tsCode));
  SetTextColour(spdReading, QPalette::ButtonText, SlotColour(tsReading));
  SetTextColour(spdDHTML, QPalette::ButtonText, SlotColour(tsDHTML));
  // All five buttons share one handler, which finds the slot from the clicked button.
  connect(slotGroup_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
    TMainFormBase::RunCommand([this, b] { spdFramesetClick(b); });
  });

  btnFont = new QPushButton("F&ont", pnlFiles);
  btnFont->setObjectName("btnFont");
  // A starting place only: GetFilesFromDisk moves it 16 pixels below the last used slot button.
  btnFont->setGeometry(kSlotButtonLeft, kFirstSlotTop, kSlotButtonWidth, kBottomButtonHeight);
  TMainFormBase::ConnectCommand(btnFont, [this] { btnFontClick(); });

  auto makeButton = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, pnlButtons);
    b->setObjectName(name);
    b->resize(kBottomButtonWidth, kBottomButtonHeight);
    return b;
  };
  btnAccept = makeButton("btnAccept", "&Accept");
  btnCancel = makeButton("btnCancel", "Ca&ncel");
  btnRestore = makeButton("btnRestore", "&Restore Default");
  btnHelp = makeButton("btnHelp", "&Help");
  // Enter pressed outside the memo triggers Cancel rather than Accept.
  btnCancel->setDefault(true);
  TMainFormBase::ConnectCommand(btnAccept, [this] { btnAcceptClick(); });
  TMainFormBase::ConnectCommand(btnCancel, [this] { btnCancelClick(); });
  TMainFormBase::ConnectCommand(btnRestore, [this] { btnRestoreClick(); });
  TMainFormBase::ConnectCommand(btnHelp, [this] { btnHelpClick(); });

  // The form previews the keys of all its controls.
  mmoText->installEventFilter(this);
  // A focused control gets its keys before the dialog does, so the filters let FormKeyDown see
  // them first.
  for (QAbstractButton* b : slotGroup_->buttons()) b->installEventFilter(this);
  for (QPushButton* b : {btnFont, btnAccept, btnCancel, btnRestore, btnHelp}) b->installEventFilter(this);

  // This order is both the loading order and the stacking order of the buttons. The file and text
  // pointers aim at the form's public strings, so writes through a slot update what Store()
  // returns.
  slots_ = {{
      {tsFrameset, &FFramesetFile, &FFramesetText, spdFrameset, "Frameset", {}, {}, false},
      {tsWelcome, &FWelcomeFile, &FWelcomeText, spdWelcome, "Welcome", {}, {}, false},
      {tsCode, &FCodeFile, &FCodeText, spdCode, "Code", {}, {}, false},
      {tsReading, &FReadingFile, &FReadingText, spdReading, "Reading", {}, {}, false},
      {tsDHTML, &FDHTMLFile, &FDHTMLText, spdDHTML, "DHTML", {}, {}, false},
  }};

  FormResize();
  frmSourceFiles = this;
  // Without frmMain every name is only its suffix, the folder is empty, and no slot counts as
  // used.
  FormCreate();
}

TfrmSourceFiles::~TfrmSourceFiles() {
  if (frmSourceFiles == this) frmSourceFiles = nullptr;
}

void TfrmSourceFiles::FormCreate() {
  setWindowIcon(QApplication::windowIcon());
  // The names the templates are supplied under, which the exports ask for
  // too: the program's word in lower case.
  const std::string word = frmMain ? LowerCaseAscii(frmMain->AppTitle()) : std::string();
  folder_ = frmMain ? frmMain->FSourcePath : std::string();
  for (Slot& s : slots_) {
    switch (s.index) {
      case tsFrameset: s.name = word + ".ht_"; break;
      case tsWelcome: s.name = word + "w.ht_"; break;
      case tsCode: s.name = word + "c.ht_"; break;
      // The reading template keeps one fixed name whatever the word.
      case tsReading: s.name = kReadingTemplateName; break;
      case tsDHTML: s.name = "d" + word + ".ht_"; break;
    }
    *s.file = TemplatePath(folder_, s.name);
  }
  GetFilesFromDisk();
}

bool TfrmSourceFiles::Uses(const Slot& s) const {
  // The slot index is the position in FUsesTemplate.
  return frmMain && frmMain->FUsesTemplate[static_cast<size_t>(s.index)];
}

// Returns nullptr when absent, as for shown_ of -1 before the first showing.
TfrmSourceFiles::Slot* TfrmSourceFiles::SlotOf(int index) {
  for (Slot& s : slots_)
    if (s.index == index) return &s;
  return nullptr;
}

TfrmSourceFiles::Slot* TfrmSourceFiles::SlotOfButton(QAbstractButton* b) {
  for (Slot& s : slots_)
    if (s.button == b) return &s;
  return nullptr;
}

std::string TfrmSourceFiles::SuppliedCopy(const std::string& name) const {
  return TemplatePath(SuppliedFolder(), name);
}

void TfrmSourceFiles::GetFilesFromDisk() {
  // Only used slots advance top, so unused ones leave no gap. With only frameset and code used,
  // they sit at 12 and 37, and btnFont at 62 + 16 = 78.
  int top = kFirstSlotTop;
  for (Slot& s : slots_) {
    if (!Uses(s)) continue;
    // Found as the exports find it; an empty file is no template either.
    *s.file = TemplatePath(folder_, s.name);
    s.onDisk = LoadTemplateFile(folder_, s.name, *s.text);
    if (!s.onDisk) {
      platform().messageDlg("Unable to load " + tavrel::ShownPath(ExtractFileName(*s.file)) +
                                ". Restoring default.",
                            MsgType::Warning, mbOK, kHelpContext, mbOK);
      // An unreadable supplied copy leaves the text as it was.
      LoadTemplateFile(SuppliedFolder(), s.name, *s.text);
    }
    // The baseline against which AcceptSlot decides whether the slot was edited.
    s.loaded = *s.text;
    s.button->move(kSlotButtonLeft, top);
    s.button->setVisible(true);
    top += s.button->height();
  }
  btnFont->move(kSlotButtonLeft, top + kFontButtonGap);
}

void TfrmSourceFiles::StashText() {
  // Does nothing before the first showing, since SlotOf(-1) finds no slot.
  if (Slot* s = SlotOf(shown_)) *s->text = mmoText->Text();
}

void TfrmSourceFiles::ShowSlot(Slot& s) {
  shown_ = s.index;
  SetTextColour(mmoText, QPalette::Text, SlotColour(s.index));
  mmoText->SetText(*s.text);
}

void TfrmSourceFiles::spdFramesetClick(QAbstractButton* Sender) {
  Slot* s = SlotOfButton(Sender);
  if (!s) return;
  // Storing must come first: ShowSlot replaces the memo, and an unstored edit would be lost.
  StashText();
  ShowSlot(*s);
}

void TfrmSourceFiles::FormShow() {
  // A direct call does not check the button, hence the setChecked after it. On later showings
  // StashText stores the memo into the last shown slot.
  spdFramesetClick(spdFrameset);
  spdFrameset->setChecked(true);
}

namespace {

// Two template texts are the same when they would be written alike (CR LF
// after every line).
bool SameTemplate(const std::string& a, const std::string& b) {
  return TextWithCrLfLines(a) == TextWithCrLfLines(b);
}

}  // namespace

// Cases in order: unedited, where the disk wins; empty, where nothing happens; edited while the
// file changed, where the user is asked; then the save.
void TfrmSourceFiles::AcceptSlot(Slot& s) {
  // Written back under the name the file has, or the supplied name.
  *s.file = TemplatePath(folder_, s.name);
  std::string disk;
  const bool readable = LoadTemplateFile(folder_, s.name, disk);
  // Measured against loaded, not against the file now on disk.
  const bool edited = !SameTemplate(*s.text, s.loaded);
  if (!edited && (s.onDisk || readable)) {
    // Not this editor's change: the file stays, and the store follows it
    // (another program or window may have written it).
    if (readable && !SameTemplate(disk, s.loaded)) {
      *s.text = disk;
      s.loaded = disk;
      if (shown_ == s.index) mmoText->SetText(disk);
    }
    s.onDisk = s.onDisk || readable;
    return;
  }
  // An empty text would be no template: the file stays as it is.
  if (s.text->empty()) return;
  // Another writer's text where this editor changed the template too.
  const bool changedOnDisk = readable && (!s.onDisk || !SameTemplate(disk, s.loaded));
  // The question comes only when the disk text differs from the edit. Declining returns with the
  // edit kept in the store.
  if (edited && changedOnDisk && !SameTemplate(disk, *s.text) &&
      !MayReplaceChangedFile(*s.file, kHelpContext))
    return;
  if (!SaveTextFile(*s.file, *s.text)) {
    platform().messageDlg(std::string("Unable to save the ") + s.word +
                              " file. Changes will be retained for this session only.",
                          MsgType::Warning, mbOK, kHelpContext, mbOK);
    // loaded and onDisk stay unchanged, so the slot still counts as edited at the next Accept.
    return;
  }
  s.loaded = *s.text;
  s.onDisk = true;
}

void TfrmSourceFiles::btnAcceptClick() {
  // Brings the shown slot's edit into the store before the slots are compared.
  StashText();
  for (Slot& s : slots_)
    if (Uses(s)) AcceptSlot(s);
  // The dialog closes as accepted even when a save failed or was declined.
  accept();
}

void TfrmSourceFiles::btnCancelClick() {
  // Reloads every used slot and discards all edits; warnings for unreadable files appear again.
  GetFilesFromDisk();
  // The memo goes back to the reloaded text too, so that the next showing,
  // which first stores the memo, cannot bring the discarded edit back.
  if (Slot* s = SlotOf(shown_)) mmoText->SetText(*s->text);
  reject();
}

void TfrmSourceFiles::btnRestoreClick() {
  if (platform().messageDlg(
          "Are you sure you want to return to the original source file supplied with the program?",
          MsgType::Confirmation, mbYesNoCancel, kHelpContext, tavrel::mbCancel) != ModalResult::Yes)
    return;
  // Acts on the shown slot only.
  Slot* s = SlotOf(shown_);
  if (!s) return;
  const std::string path = SuppliedCopy(s->name);
  std::string fresh;
  // Reads the exact supplied path.
  if (!LoadTextFile(path, fresh)) {
    // Keep the editor as it is: an empty text here would be written over the
    // template on Accept.
    platform().messageDlg("Unable to load the original source file " + tavrel::ShownPath(path) +
                              ". The text in the editor has not been changed.",
                          MsgType::Warning, mbOK, kHelpContext, mbOK);
    return;
  }
  // Only the memo changes. Accept treats the text as an edit when it differs from loaded; Cancel
  // or an unsaved slot switch keeps nothing.
  mmoText->SetText(fresh);
}

void TfrmSourceFiles::btnFontClick() {
  if (!frmMain) return;
  // A cancelled dialog leaves the memo's font as it is.
  if (!platform().fontDialog(frmMain->dlgRawFont)) return;
  // Name, size and style only: the colour tells which template is shown.
  mmoText->setFont(tavrel::FontFromSpec(frmMain->dlgRawFont, mmoText->font()));
}

void TfrmSourceFiles::btnHelpClick() { platform().showHelp(kHelpContext); }

void TfrmSourceFiles::AssignRawFont(const tavrel::FontSpec& font) {
  mmoText->setFont(tavrel::FontFromSpec(font, mmoText->font()));
  // The colour lasts only until the next ShowSlot, which sets the slot's own colour.
  SetTextColour(mmoText, QPalette::Text, tavrel::ColourFromBGR(font.color));
}

bool TfrmSourceFiles::FormKeyDown(QKeyEvent* e) { return HandleMarkupKeyEvent(this, e); }

void TfrmSourceFiles::FormResize() {
  // The memo spans from 2 pixels right of the files panel to 2 pixels above the buttons panel.
  const int left = pnlFiles->width() + 2;
  mmoText->setGeometry(left, 0, width() - left, pnlButtons->y() - 2);
}

void TfrmSourceFiles::pnlButtonsResize() {
  // A 760-pixel panel puts Accept at (760 − 520) / 2 = 120 and top at (60 − 25) / 2 = 17; the next
  // buttons land at 253, 386 and 519.
  int left = (pnlButtons->width() - kBottomButtonsWidth) / 2;
  const int top = (pnlButtons->height() - kBottomButtonHeight) / 2;
  for (QPushButton* b : {btnAccept, btnCancel, btnRestore, btnHelp}) {
    b->move(left, top);
    left = b->x() + b->width() + kBottomButtonGap;
  }
}

int TfrmSourceFiles::ShowModal() { return ShowModalForm(*this, ModalHook); }

void TfrmSourceFiles::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Show events from the window system, such as a restore after minimising, skip FormShow, so the
  // shown slot and the memo stay as they were.
  if (!e->spontaneous()) FormShow();
}

void TfrmSourceFiles::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  const int w = width();
  const int h = height();
  // The panels are sized first because FormResize reads pnlFiles' width and pnlButtons' top.
  pnlButtons->setGeometry(0, h - kButtonsPanelHeight, w, kButtonsPanelHeight);
  pnlFiles->setGeometry(0, 0, kFilesPanelWidth, h - kButtonsPanelHeight);
  FormResize();
}

void TfrmSourceFiles::keyPressEvent(QKeyEvent* e) {
  if (e->modifiers() == Qt::NoModifier) {
    // Escape goes through btnCancelClick so the reload happens; a plain reject would leave the
    // edited texts in the store.
    if (e->key() == Qt::Key_Escape) {  // Cancel is the cancel button
      btnCancelClick();
      return;
    }
    if (e->key() == Qt::Key_F1) {
      btnHelpClick();
      return;
    }
  }
  if (FormKeyDown(e)) return;
  QDialog::keyPressEvent(e);
}

bool TfrmSourceFiles::eventFilter(QObject* watched, QEvent* e) {
  if (watched == pnlButtons && e->type() == QEvent::Resize) {
    pnlButtonsResize();
  } else if (e->type() == QEvent::KeyPress && watched != pnlButtons) {
    // A consumed key stops here; any other key goes on to the control.
    if (FormKeyDown(static_cast<QKeyEvent*>(e))) return true;
  }
  return QDialog::eventFilter(watched, e);
}
