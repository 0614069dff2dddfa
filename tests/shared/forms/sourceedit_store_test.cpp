// The template store: which templates each program loads, where the slot
// buttons go, the fallback to the supplied copies, and what Accept and
// Cancel do to the texts and files.
#include <QPushButton>

#include "sourceedit_fixture.h"

namespace sourceedit_test {
namespace {

// Gives the top of each of the five slot buttons in slot order, with -1 for a hidden one, so one
// comparison checks both which slots are used and how they stack; with a button height of 22 a
// full stack reads {12, 34, 56, 78, 100}.
std::vector<int> VisibleButtonTops(TfrmSourceFiles& f) {
  std::vector<int> tops;
  for (QToolButton* b : {f.spdFrameset, f.spdWelcome, f.spdCode, f.spdReading, f.spdDHTML})
    tops.push_back(b->isHidden() ? -1 : b->y());
  return tops;
}

// The templates are written in lower case while the program is named "Askery", so each slot must
// still find its file; the reading template "tavrelr.ht_" does not carry the program's name.
TEST_F(SourceEditTest, QuizLoadsAllFiveTemplatesWhateverTheCaseOfTheirNames) {
  WriteTemplates("askery");
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());

  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(f.FFramesetFile, source.File("askery.ht_"));
  EXPECT_EQ(f.FWelcomeFile, source.File("askeryw.ht_"));
  EXPECT_EQ(f.FCodeFile, source.File("askeryc.ht_"));
  EXPECT_EQ(f.FReadingFile, source.File("tavrelr.ht_"));
  EXPECT_EQ(f.FDHTMLFile, source.File("daskery.ht_"));
  EXPECT_EQ(f.FFramesetText, Page("askery.ht_"));
  EXPECT_EQ(f.FWelcomeText, Page("askeryw.ht_"));
  EXPECT_EQ(f.FCodeText, Page("askeryc.ht_"));
  EXPECT_EQ(f.FReadingText, Page("tavrelr.ht_"));
  EXPECT_EQ(f.FDHTMLText, Page("daskery.ht_"));
  EXPECT_EQ(f.windowTitle().toStdString(), "Edit Source Files");

  const int h = f.spdFrameset->height();
  // Five visible buttons, each one button height below the last, starting at 12.
  EXPECT_EQ(VisibleButtonTops(f), (std::vector<int>{12, 12 + h, 12 + 2 * h, 12 + 3 * h, 12 + 4 * h}));
  // Creating the form also sets the global frmSourceFiles to it.
  EXPECT_EQ(frmSourceFiles, &f);
}

TEST_F(SourceEditTest, MatchingProgramLeavesOutTheWelcomePage) {
  WriteTemplates("pairo");
  TfrmSourceFiles& f = Create("Pairo", MatchingTemplates());
  const int h = f.spdFrameset->height();

  // Frameset, code, reading, DHTML stacked without a gap; welcome hidden.
  EXPECT_EQ(VisibleButtonTops(f), (std::vector<int>{12, -1, 12 + h, 12 + 2 * h, 12 + 3 * h}));
  // The font button must be moved down past the shortened stack.
  EXPECT_GT(f.btnFont->y(), f.spdDHTML->y() + h);  // below the stack, not over it
  EXPECT_EQ(f.FWelcomeText, "");
  EXPECT_EQ(f.FCodeText, Page("pairoc.ht_"));

  // A welcome file already on disk must survive Accept, because this program never loads or writes
  // that slot.
  source.Write("pairow.ht_", "old welcome\r\n");
  ShowModal([](TfrmSourceFiles& f) { f.btnAcceptClick(); });
  EXPECT_EQ(source.Read("pairow.ht_"), "old welcome\r\n");
  // Nor may Accept create a welcome file under the program's own capitalisation.
  EXPECT_FALSE(std::filesystem::exists(source.File("Pairow.ht_")));
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(SourceEditTest, CrosswordProgramLeavesOutTheReadingPage) {
  WriteTemplates("gridel");
  // The shared reading template exists here, but the crossword program must not load it or write
  // it back.
  source.Write("tavrelr.ht_", "reading as it was\r\n");
  TfrmSourceFiles& f = Create("Gridel", CrosswordTemplates());
  const int h = f.spdFrameset->height();

  EXPECT_EQ(VisibleButtonTops(f), (std::vector<int>{12, 12 + h, 12 + 2 * h, -1, 12 + 3 * h}));
  EXPECT_EQ(f.FReadingText, "");

  ShowModal([](TfrmSourceFiles& f) {
    f.mmoText->SetText("new frameset\r\n");
    f.btnAcceptClick();
  });
  EXPECT_EQ(source.Read("tavrelr.ht_"), "reading as it was\r\n");
  std::string text;
  // After Accept the frameset slot on disk holds exactly what the memo held.
  ASSERT_TRUE(LoadTextFile(source.File("gridel.ht_"), text));
  EXPECT_EQ(text, "new frameset\r\n");
}

TEST_F(SourceEditTest, MissingTemplateWarnsOnceAndTakesTheSuppliedCopy) {
  WriteTemplates("askery");
  // With the code template gone, loading takes the supplied copy; the single OK answer is queued
  // for the one warning that follows, since an unanswered dialog fails the test.
  std::filesystem::remove(source.File("askeryc.ht_"));
  fake.Answer(ModalResult::OK);
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());

  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "Unable to load askeryc.ht_. Restoring default.");
  EXPECT_EQ(fake.messages[0].type, MsgType::Warning);
  EXPECT_EQ(fake.messages[0].buttons, tavrel::mbOK);
  EXPECT_EQ(fake.messages[0].helpContext, 33000);
  EXPECT_EQ(f.FCodeText, Page("supplied askeryc.ht_"));
  EXPECT_FALSE(f.spdCode->isHidden());
}

TEST_F(SourceEditTest, MissingTemplateAndMissingCopyLeaveTheSlotEmptyWithOneMessage) {
  WriteTemplates("askery");
  std::filesystem::remove(source.File("tavrelr.ht_"));
  // The supplied copies live under SrcBackup in the program folder, so removing both leaves
  // nothing to load for the reading slot.
  std::filesystem::remove(program.File("SrcBackup/tavrelr.ht_"));
  fake.Answer(ModalResult::OK);
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());

  EXPECT_EQ(fake.MessageTexts(), std::vector<std::string>{"Unable to load tavrelr.ht_. Restoring default."});
  EXPECT_EQ(f.FReadingText, "");
  // The slot stays usable with empty text; its button is not hidden.
  EXPECT_FALSE(f.spdReading->isHidden());
}

TEST_F(SourceEditTest, AnEmptyTemplateCountsAsMissingAndAnEmptySlotIsNeverWritten) {
  WriteTemplates("pairo");
  // An empty file is treated like a missing one, so it gets a warning and the supplied copy, while
  // the DHTML slot has neither file nor copy; two OK answers cover the two warnings.
  source.Write("pairoc.ht_", "");
  std::filesystem::remove(source.File("dpairo.ht_"));
  std::filesystem::remove(program.File("SrcBackup/dpairo.ht_"));
  fake.Answer(ModalResult::OK).Answer(ModalResult::OK);
  TfrmSourceFiles& f = Create("Pairo", MatchingTemplates());

  EXPECT_EQ(fake.MessageTexts(), (std::vector<std::string>{"Unable to load pairoc.ht_. Restoring default.",
                                                           "Unable to load dpairo.ht_. Restoring default."}));
  EXPECT_EQ(f.FCodeText, Page("supplied pairoc.ht_"));
  EXPECT_EQ(f.FDHTMLText, "");

  // Only the messages raised by Accept are checked from here on.
  fake.ClearRecords();
  ShowModal([](TfrmSourceFiles& f) { f.btnAcceptClick(); });
  EXPECT_TRUE(fake.messages.empty());
  // The supplied text loaded into the code slot is written out as that template.
  EXPECT_EQ(source.Read("pairoc.ht_"), Page("supplied pairoc.ht_"));
  EXPECT_FALSE(std::filesystem::exists(source.File("dpairo.ht_")));
  // The DHTML slot stayed empty, so Accept creates no file for it under either spelling.
  EXPECT_FALSE(std::filesystem::exists(source.File("dPairo.ht_")));
}

TEST_F(SourceEditTest, AcceptWritesEveryUsedTemplateAndClosesAccepted) {
  WriteTemplates("askery");
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());

  const int r = ShowModal([](TfrmSourceFiles& f) {
    f.mmoText->SetText("edited frameset\r\n");
    // Switching slots stores the memo's frameset text before the code text is shown.
    f.spdCode->click();
    f.mmoText->SetText("edited code\r\nsecond line\r\n");
    f.btnAcceptClick();
  });

  EXPECT_EQ(r, QDialog::Accepted);
  EXPECT_TRUE(fake.messages.empty());
  // The memo was never switched away from the code slot, so only Accept could have stored this
  // text.
  EXPECT_EQ(f.FCodeText, "edited code\r\nsecond line\r\n");  // stored by Accept
  for (const auto& [name, expected] :
       std::vector<std::pair<std::string, std::string>>{{"askery.ht_", "edited frameset\r\n"},
                                                        {"askeryc.ht_", "edited code\r\nsecond line\r\n"},
                                                        {"askeryw.ht_", Page("askeryw.ht_")},
                                                        {"tavrelr.ht_", Page("tavrelr.ht_")},
                                                        {"daskery.ht_", Page("daskery.ht_")}}) {
    std::string text;
    ASSERT_TRUE(LoadTextFile(source.File(name), text)) << name;
    EXPECT_EQ(text, expected) << name;
  }
  // Only the lower-case files that were found were written.
  EXPECT_FALSE(std::filesystem::exists(source.File("Askery.ht_")));
}

TEST_F(SourceEditTest, AcceptWritesOnlyTheEditedTemplatesAndAsksWhereAnotherWriterChangedOne) {
  WriteTemplates("askery");
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());
  // A first showing closed without any edit, before another writer touches the files.
  ShowModal([](TfrmSourceFiles&) {});  // opened, left as it was

  // Another program changes the shared reading template and this
  // program's code template; the editor changes the frameset only.
  source.Write("tavrelr.ht_", "their reading\r\n");
  source.Write("askeryc.ht_", "their code\r\n");
  ShowModal([](TfrmSourceFiles& f) {
    f.mmoText->SetText("my frameset\r\n");
    f.btnAcceptClick();
  });
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(source.Read("askery.ht_"), "my frameset\r\n");
  EXPECT_EQ(source.Read("tavrelr.ht_"), "their reading\r\n");
  EXPECT_EQ(source.Read("askeryc.ht_"), "their code\r\n");
  // The store follows the files the editor did not change.
  EXPECT_EQ(f.FReadingText, "their reading\r\n");

  // Both change the code template: the question; Enter keeps the file,
  // and the edit stays in the store for the session.
  source.Write("askeryc.ht_", "their second code\r\n");
  // Enter takes the question's default button, No, so the other writer's code file is kept.
  fake.PressEnter();
  ShowModal([](TfrmSourceFiles& f) {
    f.spdCode->click();
    f.mmoText->SetText("my code\r\n");
    f.btnAcceptClick();
  });
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "The file " + source.File("askeryc.ht_") +
                                       " has been changed by another program since it was opened or "
                                       "saved.\r\n\r\nDo you want to replace it?");
  EXPECT_EQ(fake.messages[0].defaultButton, tavrel::mbNo);
  EXPECT_EQ(source.Read("askeryc.ht_"), "their second code\r\n");
  // The refused edit still stays in the store.
  EXPECT_EQ(f.FCodeText, "my code\r\n");

  // Yes writes it.
  fake.ClearRecords();
  fake.Answer(ModalResult::Yes);
  ShowModal([](TfrmSourceFiles& f) { f.btnAcceptClick(); });
  // The question comes again, and the queued Yes lets the edit replace the file.
  EXPECT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(source.Read("askeryc.ht_"), "my code\r\n");
}

TEST_F(SourceEditTest, AcceptWarnsForAnUnwritableTemplateAndKeepsTheEditForTheSession) {
  WriteTemplates("askery");
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());
  // A folder in place of the code template: it cannot be replaced.
  std::filesystem::remove(source.File("askeryc.ht_"));
  // A folder under the template's name makes its write fail.
  std::filesystem::create_directory(source.File("askeryc.ht_"));

  fake.Answer(ModalResult::OK);
  ShowModal([](TfrmSourceFiles& f) {
    f.spdCode->click();
    f.mmoText->SetText("kept code\r\n");
    // The welcome slot comes after code in slot order; it must still be saved after code fails.
    f.spdWelcome->click();
    f.mmoText->SetText("kept welcome\r\n");
    f.btnAcceptClick();
  });

  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text,
            "Unable to save the Code file. Changes will be retained for this session only.");
  EXPECT_EQ(fake.messages[0].type, MsgType::Warning);
  EXPECT_EQ(fake.messages[0].buttons, tavrel::mbOK);
  EXPECT_EQ(fake.messages[0].helpContext, 33000);
  // The next slot was still written.
  std::string text;
  ASSERT_TRUE(LoadTextFile(source.File("askeryw.ht_"), text));
  EXPECT_EQ(text, "kept welcome\r\n");
  // The exporters' fallback and the next showing have the unsaved edit.
  EXPECT_EQ(f.FCodeText, "kept code\r\n");
  ShowModal([this](TfrmSourceFiles& f) {
    f.spdCode->click();
    // The next showing shows the unsaved code edit, not the folder's contents.
    EXPECT_EQ(Memo(), "kept code\r\n");
  });
}

TEST_F(SourceEditTest, EveryFailedSaveIsReportedInSlotOrder) {
  WriteTemplates("askery");
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());
  // With the folder gone every write fails; five OK answers are queued, one for each of the five
  // warnings.
  std::filesystem::remove_all(source.Path());  // the whole template folder is gone

  for (int i = 0; i < 5; ++i) fake.Answer(ModalResult::OK);
  ShowModal([](TfrmSourceFiles& f) {
    for (QToolButton* b : {f.spdFrameset, f.spdWelcome, f.spdCode, f.spdReading, f.spdDHTML}) {
      b->click();
      // Each slot gets a line added to its own text, so every slot is changed.
      f.mmoText->SetText(f.mmoText->Text() + "edited\r\n");
    }
    f.btnAcceptClick();
  });

  const std::string tail = " file. Changes will be retained for this session only.";
  EXPECT_EQ(fake.MessageTexts(),
            (std::vector<std::string>{"Unable to save the Frameset" + tail, "Unable to save the Welcome" + tail,
                                      "Unable to save the Code" + tail, "Unable to save the Reading" + tail,
                                      "Unable to save the DHTML" + tail}));
  // DHTML, the last slot, still keeps its edit in the store.
  EXPECT_EQ(f.FDHTMLText, Page("daskery.ht_") + "edited\r\n");
}

TEST_F(SourceEditTest, CancelDiscardsTheEditsAndTheNextShowingStartsFromDisk) {
  WriteTemplates("askery");
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());

  const int r = ShowModal([](TfrmSourceFiles& f) {
    f.mmoText->SetText("cancelled frameset\r\n");
    // Switching slots copies each edit into the store, so Cancel must undo stored edits as well as
    // the one still in the memo.
    f.spdCode->click();  // stores the frameset edit
    f.mmoText->SetText("cancelled code\r\n");
    f.spdFrameset->click();  // stores the code edit
    f.mmoText->SetText("cancelled again\r\n");
    f.btnCancelClick();
  });

  EXPECT_EQ(r, QDialog::Rejected);
  // The store is back to the disk text, so Cancel reloaded from disk.
  EXPECT_EQ(f.FFramesetText, Page("askery.ht_"));
  EXPECT_EQ(f.FCodeText, Page("askeryc.ht_"));
  EXPECT_EQ(source.Read("askery.ht_"), Page("askery.ht_"));
  ShowModal([this](TfrmSourceFiles& f) {
    EXPECT_EQ(Memo(), Page("askery.ht_"));
    f.spdCode->click();
    EXPECT_EQ(Memo(), Page("askeryc.ht_"));
  });
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(SourceEditTest, CancelReloadsWithTheWarningsAndFallbacks) {
  WriteTemplates("askery");
  TfrmSourceFiles& f = Create("Askery", QuizTemplates());
  // The DHTML template is removed only after creation, so the warning and the supplied copy can
  // only come from the reload that Cancel does.
  std::filesystem::remove(source.File("daskery.ht_"));

  fake.Answer(ModalResult::OK);
  ShowModal([](TfrmSourceFiles& f) { f.btnCancelClick(); });

  EXPECT_EQ(fake.MessageTexts(), std::vector<std::string>{"Unable to load daskery.ht_. Restoring default."});
  EXPECT_EQ(f.FDHTMLText, Page("supplied daskery.ht_"));
}

TEST_F(SourceEditTest, ClosingByTheTitleBarKeepsTheEditsInMemoryWithoutSaving) {
  WriteTemplates("askery");
  Create("Askery", QuizTemplates());

  ShowModal([](TfrmSourceFiles& f) {
    f.mmoText->SetText("unsaved frameset\r\n");
    // Closing this way is neither Accept nor Cancel: nothing is written, and no reload happens.
    f.close();
  });

  EXPECT_EQ(source.Read("askery.ht_"), Page("askery.ht_"));
  // The next showing stores the memo first, so the edit is the store's text.
  ShowModal([this](TfrmSourceFiles& f) {
    // Before anything is shown, the second showing has already stored the memo's unsaved edit into
    // the frameset slot.
    EXPECT_EQ(f.FFramesetText, "unsaved frameset\r\n");
    EXPECT_EQ(Memo(), "unsaved frameset\r\n");
  });
}

}  // namespace
}  // namespace sourceedit_test
