// The reading dialog's rules: enabled states, the OK, Cancel and Delete
// questions, the undo copy that belongs to the open exercise, the options
// marking the exercise modified, the menus, the Ctrl+Alt keys and the
// layout.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "reading_fixture.h"

namespace reading_test {
namespace {

// The three question texts are compared word for word with what the platform recorded, so any
// change to the dialog's wording has to be made here too or the OK, Cancel and Delete tests fail.
const char* const kOKQuestion =
    "This will replace any previous reading text with this one. Are you sure you want to do "
    "this?";
const char* const kCancelQuestion = "The text has changed. Do you want to discard the changes?";
const char* const kDeleteQuestion =
    "This will delete the reading text completely. Are you sure you want to do this?";

// Loads a typed reading with this title and text, as opening a file does.
void LoadTyped(TfrmAddReadingText& f, const std::string& title, const std::string& text) {
  // The fragment is built by plain concatenation with no escaping, so title and text must not hold
  // characters such as < or &. Setting include-reading to 1 turns the reading options on, as
  // opening a file does.
  f.LoadXMLReadingData("<include-reading>1</include-reading><reading-title>" + title +
                       "</reading-title><reading-text>" + text + "</reading-text>");
}

// Every reading question shares one shape: a confirmation with Yes, No, Cancel and Help buttons,
// tied to help context 12500, which is also the context the Help button opens.
void ExpectQuestion(const tavrel::testing::RecordedMessage& m, const std::string& text) {
  EXPECT_EQ(m.text, text);
  EXPECT_EQ(m.type, MsgType::Confirmation);
  EXPECT_EQ(m.buttons, tavrel::mbYesNoCancel | tavrel::mbHelp);
  EXPECT_EQ(m.helpContext, 12500);
}

// --- Controls and enabled states ---------------------------------------------------

TEST_F(ReadingTest, NewDialogHoldsNoReadingWithItsOptionsDisabled) {
  // A newly built dialog is modeless with Include unchecked. Every control that depends on Include
  // starts disabled. The timer spin sits at its minimum of 1 within 1..500, and the internal
  // source is preselected even though it is disabled.
  EXPECT_EQ(form->windowTitle(), "Add Reading Text");
  EXPECT_FALSE(form->isModal());
  EXPECT_FALSE(form->chkIncludeReading->isChecked());
  EXPECT_TRUE(form->chkIncludeReading->isEnabled());
  EXPECT_FALSE(form->chkTimer->isChecked());
  EXPECT_FALSE(form->chkTimer->isEnabled());
  EXPECT_EQ(form->spinTimer->value(), 1);
  EXPECT_EQ(form->spinTimer->minimum(), 1);
  EXPECT_EQ(form->spinTimer->maximum(), 500);
  EXPECT_FALSE(form->spinTimer->isEnabled());
  EXPECT_TRUE(form->rbInternal->isChecked());
  EXPECT_FALSE(form->rbInternal->isEnabled());
  EXPECT_FALSE(form->rbExternal->isEnabled());
  EXPECT_FALSE(form->editReadingPath->isEnabled());
  EXPECT_FALSE(form->mmoReadingTitle->isEnabled());
  EXPECT_FALSE(form->mmoReadingText->isEnabled());
  EXPECT_EQ(form->chkIncludeReading->text(), "Include a reading text");
  EXPECT_EQ(form->lblTimer->text(), "Time limit (minutes):");
  EXPECT_EQ(form->rbInternal->text(), "From text entered below");
  EXPECT_EQ(form->rbExternal->text(), "External file");
}

// Include enables the timer box, the source choices and the text memo, but not the path. The timer
// box enables its spin and label. External enables the path and Browse and disables the title.
// After Internal is chosen again and Include is turned off, the options are disabled but both
// memos stay enabled.
TEST_F(ReadingTest, ClickRulesEnableTheControlsThatBelongToEachChoice) {
  Show();
  form->chkIncludeReading->click();
  EXPECT_TRUE(form->chkTimer->isEnabled());
  EXPECT_TRUE(form->rbExternal->isEnabled());
  EXPECT_TRUE(form->mmoReadingText->isEnabled());
  EXPECT_FALSE(form->editReadingPath->isEnabled());

  form->chkTimer->click();
  EXPECT_TRUE(form->spinTimer->isEnabled());
  EXPECT_TRUE(form->lblTimer->isEnabled());

  form->rbExternal->click();
  EXPECT_TRUE(form->editReadingPath->isEnabled());
  EXPECT_TRUE(form->btnBrowse->isEnabled());
  EXPECT_FALSE(form->mmoReadingTitle->isEnabled());
  EXPECT_FALSE(form->pnlTitle->isEnabled());

  form->rbInternal->click();
  form->chkIncludeReading->click();  // off again
  EXPECT_FALSE(form->chkTimer->isEnabled());
  EXPECT_FALSE(form->rbInternal->isEnabled());
  EXPECT_TRUE(form->mmoReadingTitle->isEnabled());
  EXPECT_TRUE(form->mmoReadingText->isEnabled());
}

// Each option change sets the host's FChanged flag directly, without a question. OK then closes at
// once, because only an edit to the text raises the OK question.
TEST_F(ReadingTest, ChangingAnOptionMarksTheExerciseWithoutAQuestion) {
  using Change = std::function<void(TfrmAddReadingText&)>;
  const Change changes[] = {
      [](TfrmAddReadingText& f) { f.chkIncludeReading->click(); },
      [](TfrmAddReadingText& f) { f.chkTimer->click(); },
      [](TfrmAddReadingText& f) { f.spinTimer->stepUp(); },
      [](TfrmAddReadingText& f) { f.rbExternal->click(); },
      [](TfrmAddReadingText& f) { f.editReadingPath->SetText("r.htm"); },
  };
  for (const Change& change : changes) {
    // The data is reloaded before every change, so each lambda starts from the same state, with
    // Include and the timer on and the timer spin enabled for stepUp.
    form->LoadXMLReadingData(
        "<include-reading>1</include-reading><include-timer>1</include-timer>");
    Show();
    change(*form);
    EXPECT_TRUE(host->FChanged);
    form->btnOK->click();  // closes at once: only the text asks
    EXPECT_FALSE(form->isVisible());
  }
  // Across all five changes and OK clicks, no message was recorded.
  EXPECT_TRUE(fake.messages.empty());
}

// Browse asks the platform's open dialog for a file, using an HTML-only filter, and copies the
// chosen path into the path box.
TEST_F(ReadingTest, BrowseFillsThePathFromAnHtmlFileDialog) {
  LoadTyped(*form, "", "");
  form->rbExternal->click();
  fake.ChooseOpen("/home/t/readings/story.htm");
  form->btnBrowse->click();
  EXPECT_EQ(form->editReadingPath->Text(), "/home/t/readings/story.htm");
  ASSERT_EQ(fake.openRequests.size(), 1u);
  EXPECT_EQ(fake.openRequests[0].filter, "HTML pages (*.htm, *.html)|*.htm;*.html");

  // A cancelled open dialog keeps the earlier path rather than clearing it.
  fake.CancelOpen();
  form->btnBrowse->click();
  EXPECT_EQ(form->editReadingPath->Text(), "/home/t/readings/story.htm");
}

// --- OK, Cancel, Delete ---------------------------------------------------------------

TEST_F(ReadingTest, OKWithoutTextChangesClosesWithoutAQuestion) {
  // The title and text are left as loaded, so OK closes silently and FChanged stays false. Both
  // the question and the exercise mark depend only on the text differing from the undo copy.
  LoadTyped(*form, "T", "X");
  Show();
  form->btnOK->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(host->FChanged);
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ReadingTest, OKAfterEditingAsksAndYesKeepsTheTextAndMarksTheExercise) {
  LoadTyped(*form, "T", "X");
  Show();
  Type(form->mmoReadingText, "new text");
  // The answer is queued before the click because the question is asked modally inside the click
  // handler. Queued answers are used one per question, in order.
  fake.Answer(ModalResult::Yes);
  form->btnOK->click();
  ASSERT_EQ(fake.messages.size(), 1u);
  ExpectQuestion(fake.messages[0], kOKQuestion);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(host->FChanged);
  EXPECT_EQ(Text(), "new text");
}

// Answering Cancel to the OK question keeps the dialog open with the edit in place. Answering No
// closes it but restores the loaded T and X and leaves the exercise unmarked, so No rejects the
// edit, not the closing.
TEST_F(ReadingTest, OKAnsweredNoRestoresTheTextAndCancelStaysOpen) {
  LoadTyped(*form, "T", "X");
  Show();
  Type(form->mmoReadingTitle, "new title");
  fake.Answer(ModalResult::Cancel);
  form->btnOK->click();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Title(), "new title");

  fake.Answer(ModalResult::No);
  form->btnOK->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Title(), "T");
  EXPECT_EQ(Text(), "X");
  EXPECT_FALSE(host->FChanged);
}

// Cancel after an edit asks the discard question. Yes puts back the undo copy X and closes the
// dialog.
TEST_F(ReadingTest, CancelAfterEditingAnsweredYesDiscardsTheEdits) {
  LoadTyped(*form, "T", "X");
  Show();
  Type(form->mmoReadingText, "edited");
  fake.Answer(ModalResult::Yes);
  form->btnCancel->click();
  ASSERT_EQ(fake.messages.size(), 1u);
  ExpectQuestion(fake.messages[0], kCancelQuestion);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Text(), "X");
}

// Answering No to the discard question does not close the dialog. It goes on to the OK question,
// so two messages are recorded. Cancelling that second question keeps the edit and the dialog; in
// the second round, Yes to it keeps the edit and marks the exercise.
TEST_F(ReadingTest, CancelAnsweredNoAsksTheOKQuestionNext) {
  LoadTyped(*form, "T", "X");
  Show();
  Type(form->mmoReadingText, "edited");
  // The first answer, No, is used by the discard question. The second, Cancel, is used by the OK
  // question that follows it.
  fake.Answer(ModalResult::No).Answer(ModalResult::Cancel);
  form->btnCancel->click();
  ASSERT_EQ(fake.messages.size(), 2u);
  ExpectQuestion(fake.messages[0], kCancelQuestion);
  ExpectQuestion(fake.messages[1], kOKQuestion);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Text(), "edited");

  fake.Answer(ModalResult::No).Answer(ModalResult::Yes);
  form->btnCancel->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Text(), "edited");
  EXPECT_TRUE(host->FChanged);
}

// The close request and Escape both run the discard question. Cancel vetoes the close, so the
// dialog stays visible; Yes closes it and restores X.
TEST_F(ReadingTest, EscapeAndTheCloseBoxRunTheCancelRule) {
  LoadTyped(*form, "T", "X");
  Show();
  Type(form->mmoReadingText, "edited");
  fake.Answer(ModalResult::Cancel);
  form->close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(fake.messages.back().text, kCancelQuestion);

  fake.Answer(ModalResult::Yes);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &esc);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Text(), "X");
}

// Delete's question defaults to Cancel. No leaves title, text and the mark alone. Yes empties both
// memos and marks the exercise, but the dialog stays shown.
TEST_F(ReadingTest, DeleteTextEmptiesTitleAndTextOnlyOnYes) {
  LoadTyped(*form, "T", "X");
  Show();
  fake.Answer(ModalResult::No);
  form->btnDeleteText->click();
  EXPECT_EQ(Text(), "X");
  EXPECT_FALSE(host->FChanged);

  fake.Answer(ModalResult::Yes);
  form->btnDeleteText->click();
  // There are two messages because the first click's question, answered No, was recorded too.
  ASSERT_EQ(fake.messages.size(), 2u);
  ExpectQuestion(fake.messages[1], kDeleteQuestion);
  EXPECT_EQ(fake.messages[1].defaultButton, tavrel::mbCancel);  // deleting: Enter keeps the text
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(Text(), "");
  EXPECT_TRUE(host->FChanged);
  EXPECT_TRUE(form->isVisible());
}

// The undo copy is retaken at each Show. After "kept" is accepted, a new showing reports no
// change, and discarding a later edit returns to "kept", not to the first loaded X.
TEST_F(ReadingTest, ShowingAgainStartsANewUndoCopy) {
  LoadTyped(*form, "T", "X");
  Show();
  Type(form->mmoReadingText, "kept");
  fake.Answer(ModalResult::Yes);
  form->btnOK->click();

  Show();
  EXPECT_FALSE(form->TextChanged());
  Type(form->mmoReadingText, "again");
  fake.Answer(ModalResult::Yes);
  form->btnCancel->click();
  EXPECT_EQ(Text(), "kept");
}

// --- The reading belongs to the open exercise -----------------------------------------------

TEST_F(ReadingTest, NewWhileTheDialogIsOpenNeverBringsBackTheOldReading) {
  // ClearReading empties the memos and resets the undo copy to an empty reading, so the old
  // exercise's edit can't be restored. Cancel then finds nothing to discard and closes without a
  // question.
  LoadTyped(*form, "Old", "old text");
  Show();
  Type(form->mmoReadingText, "half edited");
  form->ClearReading();  // the main window's New
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(form->TextChanged());
  form->btnCancel->click();  // nothing to discard: no question
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Title(), "");
  EXPECT_EQ(Text(), "");
}

// Loading B while the dialog is shown replaces the undo copy with B's reading. Discarding an edit
// of B therefore returns to B's title and text, never to A.
TEST_F(ReadingTest, OpeningAnotherExerciseMakesItsReadingTheUndoCopy) {
  LoadTyped(*form, "A", "first");
  Show();
  Type(form->mmoReadingText, "edit of A");
  LoadTyped(*form, "B", "second");  // Open while the dialog stays open
  EXPECT_FALSE(form->TextChanged());
  Type(form->mmoReadingText, "edit of B");
  fake.Answer(ModalResult::Yes);
  form->btnCancel->click();
  EXPECT_EQ(Title(), "B");
  EXPECT_EQ(Text(), "second");
}

// --- Menus ----------------------------------------------------------------------------------

TEST_F(ReadingTest, EditMenuFollowsTheFocusedBoxAndActsOnMemosOnly) {
  LoadTyped(*form, "", "some text");
  // Checking External and then Internal makes Internal change state, so its toggled signal fires
  // even though it started checked.
  form->rbExternal->setChecked(true);
  form->rbInternal->setChecked(true);
  Show();
  form->mmoReadingText->setFocus();
  form->mmoReadingText->selectAll();
  // mnuEditPopup works out each item's enabled state from the focused widget and its selection, so
  // it is called again after every change of focus or content before the items are checked.
  form->mnuEditPopup();
  EXPECT_TRUE(form->mnuCut->isEnabled());
  EXPECT_TRUE(form->mnuCopy->isEnabled());
  EXPECT_TRUE(form->mnuDelete->isEnabled());
  EXPECT_TRUE(form->mnuSelectAll->isEnabled());

  form->mnuCopy->trigger();
  EXPECT_EQ(fake.clipboard, "some text");
  // Delete removes the selected text. With the memo empty, Cut and Select All turn off, and Paste
  // brings back "some text" from the fake clipboard.
  form->mnuDelete->trigger();
  EXPECT_EQ(Text(), "");
  form->mnuEditPopup();
  EXPECT_FALSE(form->mnuCut->isEnabled());
  EXPECT_FALSE(form->mnuSelectAll->isEnabled());
  form->mnuPaste->trigger();
  EXPECT_EQ(Text(), "some text");

  // Another control: cut, copy and delete off, select all as it was.
  form->chkIncludeReading->setFocus();
  form->mnuEditPopup();
  EXPECT_FALSE(form->mnuCopy->isEnabled());
  EXPECT_FALSE(form->mnuSelectAll->isEnabled());

  // The path box is an edit box but not a memo: the menu does not act on it.
  form->rbExternal->setChecked(true);
  form->editReadingPath->SetText("path");
  form->editReadingPath->setFocus();
  form->editReadingPath->selectAll();
  form->mnuEditPopup();
  EXPECT_TRUE(form->mnuCut->isEnabled());
  // Cut is offered because the path box has a selection, but triggering it leaves "path" in place,
  // since the menu acts only on memos.
  form->mnuCut->trigger();
  EXPECT_EQ(form->editReadingPath->Text(), "path");
}

// The Picture and Link submenus are checked through their menuAction, which is the entry that
// stands for each submenu in the parent menu. They are enabled only while a memo has focus.
TEST_F(ReadingTest, InsertMenuIsForTheMemosOnly) {
  LoadTyped(*form, "", "");
  Show();
  form->mmoReadingTitle->setFocus();
  form->mnuInsertPopup();
  EXPECT_TRUE(form->mnuPicture->menuAction()->isEnabled());
  EXPECT_TRUE(form->mnuLink->menuAction()->isEnabled());
  form->btnOK->setFocus();
  form->mnuInsertPopup();
  EXPECT_FALSE(form->mnuPicture->menuAction()->isEnabled());
  EXPECT_FALSE(form->mnuLink->menuAction()->isEnabled());
}

TEST_F(ReadingTest, LinkMenuReplacesTheSelectionWithTheAnchor) {
  LoadTyped(*form, "", "read this page");
  Show();
  form->mmoReadingText->setFocus();
  QTextCursor c = form->mmoReadingText->textCursor();
  // Positions 5 to 14 of "read this page" select "this page", which the link dialog receives as
  // its link text.
  c.setPosition(5);
  c.setPosition(14, QTextCursor::KeepAnchor);
  form->mmoReadingText->setTextCursor(c);
  // ModalHook acts for the user while the link dialog is modal. It checks the prefilled text,
  // fills in the address, presses OK and hands back the dialog's result.
  link->ModalHook = [](TfrmInsertLink& f) {
    EXPECT_EQ(f.editLinkText->Text(), "this page");
    f.editPath->SetText("http://example.org/");
    f.btnOK->click();
    return f.result();
  };
  form->mnuLinkToURL->trigger();
  // The anchor replaces only the selection, so "read " before it is kept, and the text counts as
  // changed.
  EXPECT_EQ(Text(), "read <A HREF=\"http://example.org/\">this page</A>");
  EXPECT_TRUE(form->TextChanged());
}

// With no exercise file name set on the host, a link to a file is refused with one message under
// help context 5700.
TEST_F(ReadingTest, LinkToFileIsRefusedForAnUntitledExercise) {
  LoadTyped(*form, "", "words");
  Show();
  form->mmoReadingText->setFocus();
  form->mmoReadingText->selectAll();
  fake.Answer(ModalResult::OK);
  form->mnuLinkToFile->trigger();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].helpContext, 5700);
  // The refused link leaves the selected text as it was.
  EXPECT_EQ(Text(), "words");
}

TEST_F(ReadingTest, PictureFromTheWebGoesIntoTheFocusedMemo) {
  // Giving the exercise a file name lets the web-picture entry take an address through the fake
  // input box. The img tag goes into the memo that has focus, here the title, and the save-web
  // dialog starts in the exercise file's folder.
  host->FFileName = files.File("quiz.aky");
  LoadTyped(*form, "", "");
  Show();
  form->mmoReadingTitle->setFocus();
  fake.Input("http://example.org/p.gif");
  form->mnuPicFromURL->trigger();
  EXPECT_EQ(Title(), "<img src=\"http://example.org/p.gif\" alt=\"\">");
  EXPECT_EQ(host->dlgSaveWeb.initialDir, files.Path());
}

// The text memo takes the whole chosen font: family, size, bold and colour. The title takes only
// the family name and keeps its own size and non-bold weight.
TEST_F(ReadingTest, FontMenuGivesTheTextTheFontAndTheTitleItsName) {
  tavrel::FontSpec chosen;
  chosen.name = "Courier";
  chosen.size = 17;
  chosen.bold = true;
  chosen.color = 0x000080;  // red, as 0x00BBGGRR
  fake.ChooseFont(chosen);
  const int titleSize = form->mmoReadingTitle->font().pointSize();
  form->mnuFont->trigger();
  EXPECT_EQ(form->mmoReadingText->font().family(), "Courier");
  EXPECT_EQ(form->mmoReadingText->font().pointSize(), 17);
  EXPECT_TRUE(form->mmoReadingText->font().bold());
  EXPECT_EQ(form->mmoReadingText->palette().color(QPalette::Text), QColor(128, 0, 0));
  EXPECT_EQ(form->mmoReadingTitle->font().family(), "Courier");
  EXPECT_EQ(form->mmoReadingTitle->font().pointSize(), titleSize);
  EXPECT_FALSE(form->mmoReadingTitle->font().bold());

  // A cancelled font dialog changes nothing. The second request opens on the text memo's current
  // font, Courier.
  fake.CancelFont();
  form->mnuFont->trigger();
  EXPECT_EQ(form->mmoReadingText->font().pointSize(), 17);
  ASSERT_EQ(fake.fontRequests.size(), 2u);
  EXPECT_EQ(fake.fontRequests[1].name, "Courier");  // starts from the text's font
}

// Help opens context 12500, the same one the reading questions use.
TEST_F(ReadingTest, HelpButtonShowsTheReadingHelp) {
  form->btnHelp->click();
  ASSERT_EQ(fake.helpShown.size(), 1u);
  EXPECT_EQ(fake.helpShown[0], 12500);
}

// --- Keys and layout ------------------------------------------------------------------------

TEST_F(ReadingTest, CtrlAltKeysTypedInAMemoBecomeMarkup) {
  LoadTyped(*form, "", "word");
  Show();
  form->mmoReadingText->setFocus();
  form->mmoReadingText->selectAll();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
  QApplication::sendEvent(form->mmoReadingText, &press);
  EXPECT_EQ(Text(), "<I>word</I>");

  // Enter with Ctrl+Alt is a line break tag, not a new line.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
  QApplication::sendEvent(form->mmoReadingText, &enter);
  EXPECT_EQ(Text(), "<I>word</I><BR>");

  // With Shift too the key is not a shortcut.
  QKeyEvent shifted(QEvent::KeyPress, Qt::Key_B,
                    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  // Adding Shift takes the key out of the shortcut set, so no B tag appears whatever the memo does
  // with the key.
  QApplication::sendEvent(form->mmoReadingText, &shifted);
  EXPECT_EQ(Text().find("<B>"), std::string::npos);
}

// Buttons are placed from the client panel's size each time it is resized. For a client width of
// 700, OK sits at 350-230=120, Delete at 238, Cancel at 357 and Help at 475, all with their top at
// height minus 44. The text memo spans the full width and ends 60 pixels above the bottom.
TEST_F(ReadingTest, LayoutFollowsTheClientArea) {
  Show();
  for (QSize size : {QSize(700, 520), QSize(900, 640)}) {
    form->resize(size);
    // processEvents delivers the resize and layout events before any geometry is read.
    QApplication::processEvents();
    const int w = form->pnlClient->width();
    const int h = form->pnlClient->height();
    EXPECT_EQ(form->btnOK->x(), w / 2 - 230);
    EXPECT_EQ(form->btnDeleteText->x(), w / 2 - 112);
    EXPECT_EQ(form->btnCancel->x(), w / 2 + 7);
    EXPECT_EQ(form->btnHelp->x(), w / 2 + 125);
    for (QPushButton* b : {form->btnOK, form->btnDeleteText, form->btnCancel, form->btnHelp})
      EXPECT_EQ(b->y(), h - 44);
    EXPECT_EQ(form->mmoReadingText->x(), 0);
    EXPECT_EQ(form->mmoReadingText->width(), w);
    EXPECT_EQ(form->mmoReadingText->geometry().bottom() + 1, h - 60);
    const QRect title = form->mmoReadingTitle->geometry();
    // The left margin and the right margin (width minus the inclusive right edge minus 1) may
    // differ by one pixel, which allows for odd widths.
    EXPECT_LE(std::abs(title.left() - (w - title.right() - 1)), 1);  // centred
  }
}

}  // namespace
}  // namespace reading_test
