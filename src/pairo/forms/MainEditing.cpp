// Pairo's main window: the five rows and the list behind them, the Manage
// Items commands, find and replace, the Edit and Insert menus and the copy
// for printing.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <optional>

#include "pairo/core/MixStringList.h"
#include "pairo/core/PairEditing.h"
#include "pairo/forms/Main.h"
#include "platform/core/Platform.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Widgets.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/HelpContexts.h"
#include "shared/forms/Arrange.h"
#include "shared/forms/EditMenu.h"
#include "shared/forms/ReadingText.h"
#include "shared/forms/Replace.h"
#include "shared/forms/WhatNumber.h"

namespace pairo {

using tavrel::mbCancel;
using tavrel::mbOK;
using tavrel::mbYesNo;
using tavrel::ModalResult;
using tavrel::MsgType;
using tavrel::platform;
using tavrel::TMemo;

// --- The rows and the list ---------------------------------------------------------------

void TfrmMain::ShowItems(int t) {
  // Row k shows pair t+k-1, so t is the pair in the top row; a t below 1 is raised to 1.
  if (t < 1) t = 1;
  for (int k = 1; k <= 5; ++k) {
    const int p = t + k - 1;
    pnlNum[k]->setText(QString::number(p));
    mmoNumA[k]->SetText(FQuestions->GetQuestionText(p));
    mmoNumB[k]->SetText(FQuestions->GetQuestionExtra(p));
    // Refilling the rows counts as a change, as typing does.
    chkNumFix[k]->setChecked(FQuestions->GetQuestionFlag(p));
    mmoNum1AChange();
  }
}

// Writes the five rows back to pairs FTopItem..FTopItem+4; the commands that move the rows or
// change the list call it first, otherwise typing in the rows would be lost or land on the wrong
// pairs once FTopItem or the list changed.
void TfrmMain::StashItems() {
  for (int k = 1; k <= 5; ++k) {
    const int p = FTopItem + k - 1;
    FQuestions->SetQuestionText(p, mmoNumA[k]->Text());
    FQuestions->SetQuestionExtra(p, mmoNumB[k]->Text());
    FQuestions->SetQuestionFlag(p, chkNumFix[k]->isChecked());
  }
}

void TfrmMain::ChangePosition(bool forward) {
  // Stashing before FTopItem moves keeps each row's edits with the pair it was showing.
  StashItems();
  FTopItem += forward ? 1 : -1;
  if (FTopItem < 1) FTopItem = 1;
  ShowItems(FTopItem);
}

void TfrmMain::Redisplay() { ShowItems(FTopItem); }

// Refills the rows only when some row differs from its pair; ShowItems marks the exercise as
// changed, so an unconditional refill after a dialog that altered nothing would still flag it.
void TfrmMain::RefreshRowsIfStale() {
  for (int k = 1; k <= 5; ++k) {
    const int p = FTopItem + k - 1;
    if (mmoNumA[k]->Text() != FQuestions->GetQuestionText(p) ||
        mmoNumB[k]->Text() != FQuestions->GetQuestionExtra(p) ||
        chkNumFix[k]->isChecked() != FQuestions->GetQuestionFlag(p)) {
      // One stale row is enough: all five are refilled from FTopItem.
      ShowItems(FTopItem);
      return;
    }
  }
}

void TfrmMain::btnUpClick() {
  ChangePosition(true);
  // The bottom row now shows the pair that just came into view, so the cursor goes there.
  mmoNumA[5]->setFocus();
}

void TfrmMain::btnDownClick() {
  // At the top a press does nothing, not even a stash and refill.
  if (FTopItem != 1) ChangePosition(false);
}

void TfrmMain::mmoNum1AChange() { FChanged = true; }

// --- Manage Items --------------------------------------------------------------------------

void TfrmMain::mnuViewOutlineClick() {
  // The outline works on the list, so the rows' edits go into it first.
  StashItems();
  if (!frmArrange) return;
  frmArrange->ShowModal();
  // The outline may have reordered the pairs behind the rows, also when it
  // was closed by its title bar: show what the list holds now.
  RefreshRowsIfStale();
}

// Sets up the shared number dialog for one command, with the target label and list shown only for
// Move; callers ignore its return and read FChosenNumber and FToPosition, which they zero first,
// so a 0 after it closes means no number was chosen.
int TfrmMain::ShowItemNumberDialog(const std::string& caption, bool withTarget) {
  frmWhatNumber->lblQuestionNumber->setText(tavrel::toQString(caption));
  frmWhatNumber->lblQuestionNumber->setVisible(true);
  frmWhatNumber->lblToPosition->setText("to position number:");
  frmWhatNumber->lblToPosition->setVisible(withTarget);
  frmWhatNumber->cmbToPosition->setVisible(withTarget);
  frmWhatNumber->FillNumberLists();
  return frmWhatNumber->ShowModal();
}

void TfrmMain::mnuDeleteItemClick() {
  StashItems();
  if (!frmWhatNumber) return;
  FChosenNumber = 0;
  ShowItemNumberDialog("Delete item number:", false);
  const int n = FChosenNumber;
  if (n <= 0) return;
  // Enter answers Cancel, so the pair is kept unless OK is pressed.
  const ModalResult r = platform().messageDlg(
      "Are you sure you want to delete item number " + std::to_string(n) + "?", MsgType::Warning,
      mbOK | mbCancel, kHelpManageMenu, mbCancel);
  if (r == ModalResult::Cancel) return;
  FQuestions->DeleteQuestion(n);
  Redisplay();
}

void TfrmMain::mnuInsertItemClick() {
  StashItems();
  if (!frmWhatNumber) return;
  FChosenNumber = 0;
  ShowItemNumberDialog("Insert item at number:", false);
  const int n = FChosenNumber;
  if (n == 0) return;
  FQuestions->InsertQuestion(n);
  // The new pair comes into view.
  while (FTopItem < n - 4) ++FTopItem;
  Redisplay();
}

void TfrmMain::mnuMoveItemClick() {
  StashItems();
  if (!frmWhatNumber) return;
  FChosenNumber = 0;
  FToPosition = 0;
  ShowItemNumberDialog("Move item number:", true);
  const int from = FChosenNumber;
  const int to = FToPosition;
  // A number the list does not hold yet grows it first, as the setters do.
  if (!MovePair(*FQuestions, from, to)) return;
  // The moved pair, at its new number, becomes the top row with the cursor in it.
  FTopItem = to;
  ShowItems(FTopItem);
  mmoNumA[1]->setFocus();
}

void TfrmMain::mnuShuffleClick() {
  StashItems();
  const ModalResult r = platform().messageDlg(
      "This will shuffle the order of all the items in your exercise. Are you sure you want to "
      "continue?",
      MsgType::Confirmation, mbYesNo, kHelpManageMenu, tavrel::mbNo);  // the order is not brought back
  // Only Yes shuffles; No, Escape and Enter, whose default is No, leave the order.
  if (r != ModalResult::Yes) return;
  ShuffleItems(*FQuestions, ShuffleRandom ? *ShuffleRandom : MixRandom());
  Redisplay();
}

void TfrmMain::FindAndReplace() {
  StashItems();
  if (!frmReplace) return;
  // The scope choice is hidden while this window uses the dialog, since ReplaceInAll always works
  // on every pair, and shown again afterwards.
  frmReplace->rgScope->setVisible(false);
  const int result = frmReplace->ShowModal();
  frmReplace->rgScope->setVisible(true);
  if (result != QDialog::Accepted) return;
  const int n = FQuestions->ReplaceInAll(frmReplace->editFind->Text(), frmReplace->editReplace->Text());
  // The rows are refilled because the replacements may have changed the pairs they show.
  ShowItems(FTopItem);
  platform().showMessage(std::to_string(n) + " replacements made.");
}

// --- Copy for printing ---------------------------------------------------------------------

void TfrmMain::mnuExportForPrintingClick() {
  tavrel::BusyCursor busy;
  StashItems();
  // The reading goes into the copy only when the reading window exists and its include box is
  // ticked.
  std::optional<PrintReading> reading;
  if (frmAddReadingText && frmAddReadingText->chkIncludeReading->isChecked())
    reading = PrintReading{frmAddReadingText->mmoReadingTitle->Text(),
                           frmAddReadingText->mmoReadingText->Text()};
  const std::optional<std::string> text =
      PrintCopyText(*FQuestions, mmoTitle->Text(), reading, PrintRandom ? *PrintRandom : MixRandom());
  // With no text nothing goes on the clipboard and no message is shown.
  if (!text) return;
  platform().setClipboardText(*text);
  // The normal cursor comes back before the message waits for the user.
  busy.release();
  platform().messageDlg(kPrintCopyMessage, MsgType::Information, mbOK, kHelpFileMenu, mbOK);
}

// --- Edit menu ------------------------------------------------------------------------------

// Every box of this window, memo or not.
tavrel::IEditControl* TfrmMain::EditTarget() { return FocusedEdit(this); }

// --- Insert menu -----------------------------------------------------------------------------

// Every memo of this window takes pictures and links (title, items, default).
void TfrmMain::mnuInsertClick() { EnableInsertMenu(mnuPicture, mnuLink, FocusedMemo() != nullptr); }

// Links go into whichever box has the focus, memo or not; pictures only into a focused memo.
void TfrmMain::mnuToURLClick() { InsertIntoBox(FocusedEdit(this), InsertCommand::LinkToURL); }
void TfrmMain::mnuToFileClick() { InsertIntoBox(FocusedEdit(this), InsertCommand::LinkToFile); }
void TfrmMain::mnuFromWebURLClick() { InsertIntoBox(FocusedMemo(), InsertCommand::PictureFromWeb); }
void TfrmMain::mnuFromLocalFileClick() { InsertIntoBox(FocusedMemo(), InsertCommand::PictureFromFile); }

}  // namespace pairo
