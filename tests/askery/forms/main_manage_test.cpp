// The Manage Questions commands with the item-number dialog and the outline,
// find and replace, and the copy for printing.
#include <QCheckBox>

#include "main_fixture.h"

namespace mainwin_test {
namespace {

// --- Delete --------------------------------------------------------------------------

TEST_F(MainWindowTest, DeleteAsksThenShowsTheQuestionThatTookThePlace) {
  // The fixture loads the quiz with question 1 in the editor. The typed "!" must be stored into
  // question 1 before the delete runs, which is why the survivor reads "A!".
  Quiz({"A", "B", "C"});
  Type(main->mmoQuestion, "!");  // the edit is stored before the command
  // The number dialog's answer is scripted first and the warning's reply second, in the order the
  // command shows them.
  NumberDialog("2");
  fake.Answer(ModalResult::OK);
  main->mnuDeleteQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"A!", "C"}));
  // The spin box stays on number 2, which now holds what was question 3, so the editor shows "C".
  EXPECT_EQ(main->SpinQNum->value(), 2);
  EXPECT_EQ(main->FCurrQ, 2);
  EXPECT_EQ(main->mmoQuestion->Text(), "C");
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "Are you sure you want to delete question number 2?");
  EXPECT_EQ(fake.messages[0].type, MsgType::Warning);
  EXPECT_EQ(fake.messages[0].buttons, tavrel::mbOK | tavrel::mbCancel);
  EXPECT_EQ(fake.messages[0].defaultButton, tavrel::mbCancel);
  EXPECT_EQ(fake.messages[0].helpContext, 8500);
  EXPECT_EQ(number->lblQuestionNumber->text().toStdString(), "Delete question number:");
  EXPECT_TRUE(number->cmbToPosition->isHidden());
}

// Two ways out are tried here. First the number dialog itself is cancelled (the third argument
// false). Then the dialog is accepted but the warning gets Cancel. Neither changes the list or the
// spin box.
TEST_F(MainWindowTest, DeleteCancelledInTheDialogOrTheQuestionChangesNothing) {
  Quiz({"A", "B", "C"});
  NumberDialog("2", "", false);
  main->mnuDeleteQuestionClick();
  NumberDialog("2");
  fake.Answer(ModalResult::Cancel);
  main->mnuDeleteQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(main->SpinQNum->value(), 1);

  // A number beyond the list deletes nothing.
  NumberDialog("9");
  // Question 9 does not exist in a three-question list, so nothing is deleted. The OK answers
  // whatever the command asks. Afterwards the editor shows no question text at all.
  fake.Answer(ModalResult::OK);
  main->mnuDeleteQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(main->mmoQuestion->Text(), "");
}

// Number 120 lies inside this 150-question list and is still refused with a message. So the
// dialog's check is not simply the list's length. The scripted OK dismisses that message.
TEST_F(MainWindowTest, RefusedNumberLeavesTheListAlone) {
  std::vector<std::string> many(150, "q");
  Quiz(many);
  NumberDialog("120");
  fake.Answer(ModalResult::OK);  // "This is not a valid question number."
  main->mnuDeleteQuestionClick();
  EXPECT_EQ(List().Count(), 150);
  EXPECT_EQ(fake.MessageTexts(), std::vector<std::string>{"This is not a valid question number."});
}

// --- Insert --------------------------------------------------------------------------

TEST_F(MainWindowTest, InsertPutsAnEmptyQuestionAtTheNumber) {
  // Inserting at 2 pushes B and C down one place and leaves the spin box on the new empty
  // question. No confirmation is asked.
  Quiz({"A", "B", "C"});
  NumberDialog("2");
  main->mnuInsertQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"A", "", "B", "C"}));
  EXPECT_EQ(main->SpinQNum->value(), 2);
  EXPECT_EQ(main->mmoQuestion->Text(), "");
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(number->lblQuestionNumber->text().toStdString(), "Insert question at number:");

  // Inserting at 7 in a four-question list grows it to exactly seven, and the spin box goes to the
  // new last question.
  NumberDialog("7");
  main->mnuInsertQuestionClick();
  EXPECT_EQ(List().Count(), 7);
  EXPECT_EQ(main->SpinQNum->value(), 7);
}

// --- Move --------------------------------------------------------------------------

TEST_F(MainWindowTest, MoveTakesAQuestionToAnotherPosition) {
  Quiz({"Q1", "Q2", "Q3", "Q4", "Q5"});
  // The second argument is the to-position. Q2 is taken out and put at 5, so Q3, Q4 and Q5 each
  // move up one.
  NumberDialog("2", "5");
  main->mnuMoveQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q1", "Q3", "Q4", "Q5", "Q2"}));
  EXPECT_EQ(main->SpinQNum->value(), 2);
  EXPECT_EQ(main->mmoQuestion->Text(), "Q3");
  EXPECT_FALSE(number->cmbToPosition->isHidden());
  EXPECT_FALSE(number->lblToPosition->isHidden());
  EXPECT_EQ(number->lblQuestionNumber->text().toStdString(), "Move question number:");

  // Moving to the same number, and cancelling the dialog, must both leave the order from the first
  // move.
  NumberDialog("3", "3");  // the same number: nothing
  main->mnuMoveQuestionClick();
  NumberDialog("1", "4", false);
  main->mnuMoveQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"Q1", "Q3", "Q4", "Q5", "Q2"}));
}

// Trace: the list is padded to seven (A, B, C and four empties). B is taken out, leaving six, and
// put at 7, giving A, C, four empties, B.
TEST_F(MainWindowTest, MoveWithNumbersBeyondTheListGrowsItFirst) {
  Quiz({"A", "B", "C"});
  NumberDialog("2", "7");
  main->mnuMoveQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"A", "C", "", "", "", "", "B"}));
  EXPECT_EQ(main->mmoQuestion->Text(), "C");

  // Moving 9 to 1: the list is padded to nine, and the empty ninth question is put first, so A
  // becomes number 2. The spin box ends on 9.
  NumberDialog("9", "1");
  main->mnuMoveQuestionClick();
  ASSERT_EQ(List().Count(), 9);
  EXPECT_EQ(List().GetQuestionText(2), "A");
  EXPECT_EQ(List().GetQuestionText(1), "");
  EXPECT_EQ(main->SpinQNum->value(), 9);
}

// --- Clone --------------------------------------------------------------------------

TEST_F(MainWindowTest, CloneAppendsACopyAndShowsIt) {
  Quiz({"Q1", "Q2", "Q3", "Q4", "Q5"});
  // Question 3 gets an answer so the test can show that the copy carries answers as well as text.
  List().SetAnswer(3, 1, "ans", "", 1);
  main->SpinQNum->setValue(3);
  // The hook gets the dialog when the command shows it. It checks the dialog's initial state and
  // presses OK, accepting the offered number 3.
  TfrmWhatNumber::ModalHook = [this](TfrmWhatNumber& d) {
    // The number box offers the question being edited.
    EXPECT_EQ(d.cmbNumber->currentText().toStdString(), "3");
    EXPECT_TRUE(d.cmbToPosition->isHidden());
    EXPECT_FALSE(d.lblQuestionNumber->isHidden());
    EXPECT_EQ(d.lblQuestionNumber->text().toStdString(), "Clone question number:");
    (void)this;
    d.btnOKClick();
  };
  main->mnuCloneQuestionClick();
  // The copy is appended as number 6. Both the spin box and FCurrQ move to it, so the editor shows
  // Q3's text and answer.
  EXPECT_EQ(List().Count(), 6);
  EXPECT_EQ(main->SpinQNum->value(), 6);
  EXPECT_EQ(main->FCurrQ, 6);
  EXPECT_EQ(main->mmoQuestion->Text(), "Q3");
  EXPECT_EQ(Answer(1)->Text(), "ans");
}

// The empty second question is dropped during the clone, so the copy of A lands at 4, not 5. The
// editor's stale text for D must not be written over that copy.
TEST_F(MainWindowTest, CloneAfterRemovingEmptyQuestionsNeverStoresTheStaleEditor) {
  Quiz({"A", "", "C", "D"});
  main->SpinQNum->setValue(4);  // editing D
  NumberDialog("1");
  main->mnuCloneQuestionClick();
  // The empty question went, so the copy of A is number 4: the editor shows it.
  EXPECT_EQ(main->SpinQNum->value(), 4);
  EXPECT_EQ(main->mmoQuestion->Text(), "A");
  // Moving the spin box away stores the editor into question 4. The list then shows the copy of A
  // survived and D appears only once.
  main->SpinQNum->setValue(1);
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"A", "C", "D", "A"}));
}

// A number beyond the two questions, and a cancelled dialog, both leave the list and the spin box
// as they were.
TEST_F(MainWindowTest, CloneOfAQuestionThatDoesNotExistDoesNothing) {
  Quiz({"A", "B"});
  NumberDialog("7");
  main->mnuCloneQuestionClick();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(main->SpinQNum->value(), 1);
  NumberDialog("1", "", false);
  main->mnuCloneQuestionClick();
  EXPECT_EQ(List().Count(), 2);
}

// --- Shuffle --------------------------------------------------------------------------

TEST_F(MainWindowTest, ShuffleAsksAndKeepsEveryNonEmptyQuestion) {
  Quiz({"A", "", "B", "C"});
  // After No, the list keeps its length, empty question included.
  fake.Answer(ModalResult::No);
  main->mnuShuffleClick();
  EXPECT_EQ(List().Count(), 4);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text,
            "This will shuffle the order of all the questions in your quiz. Are you sure you want "
            "to continue?");
  EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
  EXPECT_EQ(fake.messages[0].buttons, tavrel::mbYesNo);

  // After Yes, the empty question is gone and A, B, C remain in some order, so the texts are
  // sorted before comparing.
  fake.Answer(ModalResult::Yes);
  main->mnuShuffleClick();
  std::vector<std::string> texts = QuestionTexts();
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "C"}));
  // Whatever comes first after shuffling, the editor shows question 1.
  EXPECT_EQ(main->mmoQuestion->Text(), List().GetQuestionText(1));
}

// --- Outline --------------------------------------------------------------------------

TEST_F(MainWindowTest, OutlineReordersAndOkShowsTheNewQuestionAtTheNumber) {
  Quiz({"A", "B", "C"});
  // The typed "1" becomes part of question A before the outline opens, so the outline shows "A1".
  Type(main->mmoQuestion, "1");  // stored before the outline opens
  TfrmArrange::ModalHook = [](TfrmArrange& d) {
    ASSERT_EQ(d.Outline1->topLevelItemCount(), 3);
    EXPECT_EQ(d.Outline1->ItemAtLine(2)->text(0).toStdString(), "A1");
    d.Outline1MouseDown(2);
    d.Outline1DragDrop(2, 5);
    d.btnAcceptClick();
  };
  main->mnuViewOutlineClick();
  // Accepting applies the new order, and the editor refreshes to what is now number 1: B.
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"B", "C", "A1"}));
  EXPECT_EQ(main->mmoQuestion->Text(), "B");
}

// Closing the outline without Accept still keeps the drag here: C becomes first and the editor
// shows it.
TEST_F(MainWindowTest, OutlineClosedByItsTitleBarStillRefreshesTheEditor) {
  Quiz({"A", "B", "C"});
  TfrmArrange::ModalHook = [](TfrmArrange& d) {
    d.Outline1MouseDown(6);
    d.Outline1DragDrop(6, 1);
    d.close();
  };
  main->mnuViewOutlineClick();
  EXPECT_EQ(main->mmoQuestion->Text(), "C");
  // Moving the spin box stores the editor and lets the stored order be checked.
  main->SpinQNum->setValue(2);
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"C", "A", "B"}));
}

// --- Find and replace --------------------------------------------------------------------

TEST_F(MainWindowTest, FindAndReplaceInTheCurrentQuestionOrEverywhere) {
  // Question 1 and its first answer each hold "cat", and so does question 3. The empty question 2
  // is dropped by the whole-quiz run below.
  Quiz({"a cat", "", "the cat"});
  List().SetAnswer(1, 1, "cat", "", 1);
  main->ShowQuestion(1);
  // The hook fills both boxes and presses OK. As the results show, scope 0 works on the shown
  // question and its answers, and scope 1 on the whole quiz.
  auto script = [](int scope) {
    TfrmReplace::ModalHook = [scope](TfrmReplace& d) {
      d.editFind->SetText("cat");
      d.editReplace->SetText("dog");
      d.SetScopeIndex(scope);
      d.btnOKClick();
    };
  };
  script(0);
  main->FindAndReplace();
  // The current-question scope counts two replacements, one in the question and one in its answer,
  // and leaves question 3 alone.
  EXPECT_EQ(main->mmoQuestion->Text(), "a dog");
  EXPECT_EQ(Answer(1)->Text(), "dog");
  EXPECT_EQ(List().GetQuestionText(3), "the cat");
  EXPECT_EQ(fake.MessageTexts(), std::vector<std::string>{"2 replacements made."});

  fake.ClearRecords();
  // The editor is changed without being stored. The whole-quiz run still replaces in "cat again",
  // so the editor's text is taken up first.
  main->mmoQuestion->SetText("cat again");
  script(1);
  main->FindAndReplace();
  EXPECT_EQ(QuestionTexts(), (std::vector<std::string>{"dog again", "the dog"}));
  EXPECT_EQ(main->mmoQuestion->Text(), "dog again");
  EXPECT_EQ(fake.MessageTexts(), std::vector<std::string>{"2 replacements made."});

  fake.ClearRecords();
  // A cancelled dialog reports nothing at all.
  TfrmReplace::ModalHook = [](TfrmReplace& d) { d.btnCancelClick(); };
  main->FindAndReplace();
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(MainWindowTest, FindAndReplaceWorksOnTheLettersTheBoxesShow) {
  // The question box shows Greek and Cyrillic letters, held as references.
  const QString moskva = QString::fromUtf8("\u041C\u043E\u0441\u043A\u0432\u0430");
  main->mmoQuestion->setPlainText(QString::fromUtf8("sin(60\u00B0) = ? Angle \u03C0/3, ") + moskva);
  auto script = [](const QString& find, const QString& replacement) {
    TfrmReplace::ModalHook = [=](TfrmReplace& d) {
      d.editFind->setText(find);
      d.editReplace->setText(replacement);
      d.SetScopeIndex(1);
      d.btnOKClick();
    };
  };
  // None of these five strings is among the letters the box shows, so each search must report zero
  // replacements.
  for (const char* find : {";", "#", "&", "60;", "1"}) {
    fake.ClearRecords();
    script(QString::fromUtf8(find), ",");
    main->FindAndReplace();
    EXPECT_EQ(fake.MessageTexts(), std::vector<std::string>{"0 replacements made."}) << find;
  }
  fake.ClearRecords();
  // Greek pi/3 becomes Cyrillic Zhe and " 60" in one replacement. The Cyrillic word after it stays
  // as shown.
  script(QString::fromUtf8("\u03C0/3"), QString::fromUtf8("\u0416 60"));
  main->FindAndReplace();
  EXPECT_EQ(fake.MessageTexts(), std::vector<std::string>{"1 replacements made."});
  EXPECT_EQ(main->mmoQuestion->toPlainText(), QString::fromUtf8("sin(60\u00B0) = ? Angle \u0416 60, ") + moskva);
}

// --- Copy for printing ------------------------------------------------------------------

TEST_F(MainWindowTest, PrintCopyListsTheQuestionsThenTheKey) {
  main->mmoTitle->SetText("Quiz");
  // The empty question 2 is left out of both the list and the key, and the other questions keep
  // their numbers 1, 3 and 4.
  Quiz({"One?", "", "Three?", "Four?"});
  // Each answer prints as a tab, a dash and its text. The empty answer 2, between filled ones,
  // still prints as a bare dash. The trailing empty answer 4 is removed, leaving three.
  List().SetAnswer(1, 1, "1", "", 1);
  List().SetAnswer(1, 2, "", "", 1);
  List().SetAnswer(1, 3, "one", "", 1);
  List().SetAnswer(1, 4, "", "", 1);
  main->ShowQuestion(1);
  List().SetAnswer(3, 1, "3", "", 1);
  // The OK dismisses the information message that follows the copy.
  fake.Answer(ModalResult::OK);
  main->mnuExportForPrintingClick();
  EXPECT_EQ(fake.clipboard,
            "Quiz\r\n\r\n"
            "1. One?\r\n3. Three?\r\n4. Four?\r\n"
            "\r\n\r\n----------Key----------\r\n\r\n"
            "1. One?\r\n\t-1\r\n\t-\r\n\t-one\r\n\r\n"
            "3. Three?\r\n\t-3\r\n\r\n"
            "4. Four?\r\n\r\n");
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text,
            "The quiz has been copied to the clipboard. You can now paste it into a "
            "word-processor.");
  EXPECT_EQ(fake.messages[0].type, MsgType::Information);
  EXPECT_EQ(fake.messages[0].helpContext, 7000);
  EXPECT_EQ(List().GetAnswerCount(1), 3);  // trailing empty answers went
  // The fake's busy flag is off once the export returns.
  EXPECT_FALSE(fake.busy);
}

// An included reading's title and text each come first with a blank line after them, then the quiz
// title. rfind with position 0 checks that the clipboard starts with exactly that text.
TEST_F(MainWindowTest, PrintCopyPutsAnIncludedReadingFirst) {
  main->mmoTitle->SetText("T");
  Quiz({"Q"});
  reading->chkIncludeReading->setChecked(true);
  reading->mmoReadingTitle->SetText("Story");
  reading->mmoReadingText->SetText("Once.");
  fake.Answer(ModalResult::OK);
  main->mnuExportForPrintingClick();
  EXPECT_EQ(fake.clipboard.rfind("Story\r\n\r\nOnce.\r\n\r\nT\r\n\r\n1. Q\r\n", 0), 0u)
      << fake.clipboard;
}

}  // namespace
}  // namespace mainwin_test
