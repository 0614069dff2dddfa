/*
 * Asks for a question number and, when the second row is shown, a target position, through two
 * editable combo boxes limited to three characters that list the numbers from 1 to the current
 * question count. An event filter on each box and on its line edit decides which typed keys reach
 * the text. OK checks every visible box against 1..kMaxNumber and writes the pair into frmMain's
 * FChosenNumber and FToPosition; Cancel and Escape write zeros. The global frmWhatNumber points at
 * the live instance, and ModalHook, when set, is passed to ShowModalForm so a caller can drive the
 * dialog while it is modal.
 */
#include "shared/forms/WhatNumber.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "platform/core/Platform.h"
#include "platform/qt/QtText.h"
#include "shared/forms/MainFormBase.h"
#include "shared/core/StringFunctions.h"
#include "shared/core/TQList.h"
#include "shared/forms/ModalForm.h"

// The constructor sets this and the destructor clears it only while it still points at that
// instance, so destroying an older dialog does not wipe the pointer to a newer one.
TfrmWhatNumber* frmWhatNumber = nullptr;
std::function<void(TfrmWhatNumber&)> TfrmWhatNumber::ModalHook;

namespace {

QComboBox* MakeNumberBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  // NoInsert keeps typed numbers out of the list, so the items come only from FillNumberLists.
  box->setInsertPolicy(QComboBox::NoInsert);
  // Three characters bound what can be typed; ValidNumber still checks the value against
  // kMaxNumber.
  box->lineEdit()->setMaxLength(3);
  box->setEditText("1");
  return box;
}

// The number in a box, or 0 when it holds no valid one.
int ValidNumber(const QComboBox* box) {
  int n = 0;
  // StrToIntStrict rejects text that is not wholly a number, so "" or "1a" give 0, and so does "0"
  // through the range check; "5" gives 5 when 5 does not exceed kMaxNumber.
  if (!StrToIntStrict(tavrel::fromQString(box->currentText()), n)) return 0;
  return (n >= 1 && n <= TfrmWhatNumber::kMaxNumber) ? n : 0;
}

}  // namespace

TfrmWhatNumber::TfrmWhatNumber(QWidget* parent) : QDialog(parent) {
  frmWhatNumber = this;
  setObjectName("frmWhatNumber");
  setWindowTitle("What Number?");
  setFixedSize(330, 132);

  lblQuestionNumber = new QLabel("Question number:", this);
  lblQuestionNumber->setObjectName("lblQuestionNumber");
  lblQuestionNumber->setGeometry(12, 14, 230, 20);
  cmbNumber = MakeNumberBox(this, "cmbNumber");
  cmbNumber->setGeometry(250, 12, 66, 24);

  lblToPosition = new QLabel("to position number:", this);
  lblToPosition->setObjectName("lblToPosition");
  lblToPosition->setGeometry(12, 50, 230, 20);
  cmbToPosition = MakeNumberBox(this, "cmbToPosition");
  cmbToPosition->setGeometry(250, 48, 66, 24);
  // The second row starts hidden. btnOKClick reads cmbToPosition only while it is shown, so a
  // caller that leaves it hidden gets FToPosition 0.
  lblToPosition->hide();
  cmbToPosition->hide();

  btnOK = new QPushButton("OK", this);
  btnOK->setObjectName("btnOK");
  btnOK->setGeometry(72, 92, 88, 27);
  // OK never becomes default on focus and Cancel is the default, so Return or Enter, which
  // NumberKeyPress lets through, press Cancel.
  btnOK->setAutoDefault(false);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setGeometry(170, 92, 88, 27);
  btnCancel->setDefault(true);

  TMainFormBase::ConnectCommand(btnOK, [this] { btnOKClick(); });
  TMainFormBase::ConnectCommand(btnCancel, [this] { btnCancelClick(); });
  // The focused combo box hands its keys to its line edit directly, past any
  // filter of the line edit: the filter watches both.
  for (QComboBox* box : {cmbNumber, cmbToPosition}) {
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
  }
}

TfrmWhatNumber::~TfrmWhatNumber() {
  if (frmWhatNumber == this) frmWhatNumber = nullptr;
}

void TfrmWhatNumber::FillNumberLists() {
  // The count is 0 when there is no main window or no question list, and then both lists stay
  // empty.
  const int count = (frmMain && frmMain->Questions()) ? frmMain->Questions()->Count() : 0;
  QStringList numbers;
  numbers.reserve(count);
  for (int i = 1; i <= count; ++i) numbers << QString::number(i);
  for (QComboBox* box : {cmbNumber, cmbToPosition}) {
    // clear() on an editable box also empties its edit text, and the first addItems sets it to
    // "1", so the typed text is saved first and put back; with 6 questions each box lists "1" to
    // "6" and still shows what was typed.
    const QString typed = box->currentText();
    box->clear();
    box->addItems(numbers);
    box->setEditText(typed);
  }
}

void TfrmWhatNumber::btnOKClick() {
  const int n = ValidNumber(cmbNumber);
  int m = 0;
  // ValidNumber returns zero for anything invalid; the second box is checked only when it is shown
  // and the first is valid.
  bool valid = n != 0;
  if (valid && !cmbToPosition->isHidden()) {
    m = ValidNumber(cmbToPosition);
    valid = m != 0;
  }
  if (!valid) {
    tavrel::platform().messageDlg("This is not a valid question number.", tavrel::MsgType::Warning,
                                  tavrel::mbOK, kHelpContext, tavrel::mbOK);
  } else if (frmMain) {
    // Only a valid pair is written to frmMain.
    frmMain->FChosenNumber = n;
    frmMain->FToPosition = m;
  }
  done(Accepted);
}

void TfrmWhatNumber::btnCancelClick() {
  if (frmMain) {
    frmMain->FChosenNumber = 0;
    frmMain->FToPosition = 0;
  }
  done(Rejected);
}

// Called from showEvent on program-initiated shows, so typing goes straight into the number box.
void TfrmWhatNumber::FormShow() { cmbNumber->setFocus(); }

bool TfrmWhatNumber::NumberKeyPress(QComboBox* box, int key, const QString& text,
                                    Qt::KeyboardModifiers modifiers) {
  // Keys that type nothing (Backspace, Delete, arrows), dialog keys and
  // shortcuts keep their usual meaning; some platforms give the editing keys
  // a control character as their text.
  if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7f) return false;
  // Tab moves focus, and Return, Enter and Escape reach the dialog's default button and its
  // keyPressEvent.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
      key == Qt::Key_Enter || key == Qt::Key_Escape)
    return false;
  // Control and Meta shortcuts pass through unchanged.
  if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return false;
  // A single digit goes on to the line edit, where the three-character limit applies.
  if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'))
    return false;
  // Any other printable key is consumed here, and returning true makes eventFilter stop the event.
  box->lineEdit()->insert("1");
  return true;
}

int TfrmWhatNumber::ShowModal() { return ShowModalForm(*this, ModalHook); }

void TfrmWhatNumber::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; only shows the program asks for move the focus.
  if (!e->spontaneous()) FormShow();
}

bool TfrmWhatNumber::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // A key counts for a box whether it was sent to the box itself or to its line edit.
    for (QComboBox* box : {cmbNumber, cmbToPosition}) {
      if ((watched == box || watched == box->lineEdit()) &&
          NumberKeyPress(box, k->key(), k->text(), k->modifiers()))
        return true;
    }
  }
  // Events that are not consumed go on to QDialog's own filtering.
  return QDialog::eventFilter(watched, e);
}

void TfrmWhatNumber::keyPressEvent(QKeyEvent* e) {
  // F1 without modifiers opens help at kHelpContext, the same context the warning in btnOKClick
  // uses.
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    tavrel::platform().showHelp(kHelpContext);
    return;
  }
  // Escape is the Cancel button.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    // QDialog's own Escape handling would call reject() and skip the zeroing that btnCancelClick
    // does.
    btnCancelClick();
    return;
  }
  QDialog::keyPressEvent(e);
}
