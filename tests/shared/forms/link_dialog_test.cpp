// The link dialog: the anchor it builds, the folder guard and its
// once-per-run question, links to files made relative to the data file, and
// the picture button.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "platform/qt/Widgets.h"
#include "shared/forms/InsertLink.h"
#include "shared/forms/MainFormBase.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

using tavrel::ModalResult;
using tavrel::MsgType;
using tavrel::testing::FakePlatform;
using tavrel::testing::TempDir;

// Main form for the dialog's owner. Its constructor points the frmMain global at itself, and SetUp
// stores the data file's name in its FFileName.
class HostWindow : public TMainFormBase {
 public:
  HostWindow() { frmMain = this; }
  std::string AppTitle() const override { return "Askery"; }
};

// Full text expected whenever a file link or picture is asked for without a saved data file. It is
// compared whole, so any change in wording must be made here too.
const char* const kUntitledWarning =
    "The program needs to know where you will save your HTML file so that it can construct a "
    "relative URL. Please save your data file in the folder where you will put your HTML file "
    "when it is created, then try again.";

class LinkDialogTest : public ::testing::Test {
 protected:
  // A new dialog per test means the once-per-run folder question starts unasked each time. The
  // unit1 and pics folders give relative paths such as ../pics/page.htm. The data file is written
  // because a name whose file is missing is treated as untitled.
  void SetUp() override {
    host = std::make_unique<HostWindow>();
    dialog = std::make_unique<TfrmInsertLink>(host.get());
    std::filesystem::create_directories(dir.Path() + "unit1");
    std::filesystem::create_directories(dir.Path() + "pics");
    dataFile = dir.File("unit1/quiz.aky");
    dir.Write("unit1/quiz.aky", "<tavrel-askery-file/>");
    host->FFileName = dataFile;
  }

  // The user's part of the modal dialog: what it sees, what it types, and
  // the button it presses.
  struct Seen {
    bool shown = false;
    std::string path, target, linkText;
  };
  // Scripts the next showing: records what the dialog shows, optionally
  // types a path and a target, then presses OK or Cancel.
  void Script(bool ok, const std::optional<std::string>& path = std::nullopt,
              const std::optional<std::string>& target = std::nullopt) {
    // ModalHook runs in place of the dialog's modal loop. Capturing by value copies path and
    // target, since the hook runs after Script has returned. Fields are read before typing so
    // tests see what ShowMe put in them. The returned result is what the clicked button set.
    dialog->ModalHook = [=, this](TfrmInsertLink& f) {
      seen.shown = true;
      seen.path = f.editPath->Text();
      seen.target = tavrel::fromQString(f.cmbTarget->currentText());
      seen.linkText = f.editLinkText->Text();
      if (path) f.editPath->SetText(*path);
      if (target) f.cmbTarget->setEditText(tavrel::toQString(*target));
      (ok ? f.btnOK : f.btnCancel)->click();
      return f.result();
    };
  }
  void TypeAndPressOK(const std::string& path, const std::string& target) {
    Script(true, path, target);
  }
  // Types nothing, so the fields keep what ShowMe filled in.
  void PressOK() { Script(true); }
  void PressCancel() { Script(false); }

  // The folder named is the data file's folder with a trailing slash, and line breaks are CRLF.
  std::string ConfirmationText() const {
    return "In order to create a relative link, the program will assume that your HTML file "
           "will be saved in the same location as your data file is currently saved: \r\n\r\n" +
           dir.Path() +
           "unit1/\r\n\r\nIf you wish to change this, please cancel this operation and save "
           "your data file in the folder where you intend to place the HTML files.";
  }

  FakePlatform fake;
  TempDir dir;
  std::string dataFile;
  // Members are destroyed in reverse order, so the dialog goes before its host window, and both go
  // before the temp folder and the platform.
  std::unique_ptr<HostWindow> host;
  std::unique_ptr<TfrmInsertLink> dialog;
  Seen seen;
};

// --- Links to web addresses ------------------------------------------------------------

TEST_F(LinkDialogTest, LinkToAWebAddressWithTargetAndDefaultText) {
  // A web address skips both the folder question and the file chooser, so no answers are queued.
  // The typed path goes into HREF unchanged, and the fourth ShowMe argument becomes the link text.
  TypeAndPressOK("http://example.org/a.htm", "_blank");
  std::string out;
  dialog->ShowMe(false, dataFile, out, "the text");
  EXPECT_EQ(out, "<A HREF=\"http://example.org/a.htm\" TARGET=\"_blank\">the text</A>");
  EXPECT_TRUE(seen.shown);
  // The path field starts empty for each link, even though the test typed into it.
  EXPECT_EQ(seen.path, "");
  EXPECT_EQ(seen.linkText, "the text");
  EXPECT_TRUE(fake.messages.empty());  // no folder question for a web address
}

// An empty file name is accepted here because only file links check whether the data file was
// saved.
TEST_F(LinkDialogTest, EmptyDefaultTextGivesClickHereAndEmptyTargetGivesNoTarget) {
  TypeAndPressOK("http://example.org/", "");
  std::string out;
  dialog->ShowMe(false, "", out, "");
  EXPECT_EQ(seen.linkText, "Click here");
  EXPECT_EQ(out, "<A HREF=\"http://example.org/\">Click here</A>");
}

TEST_F(LinkDialogTest, AddressAndTargetAreAttributeValuesWhileTheLinkTextMayHoldHtml) {
  struct Case {
    std::string path, target, anchor;
  };
  // Quotes in the address and the target become &quot;, and < and > become &lt; and &gt;.
  // Ampersands and entities already written, such as &#960; and &amp;, pass through untouched. In
  // the third case the target f" onclick="alert(1) turns into f&quot; onclick=&quot;alert(1),
  // which stays inside TARGET.
  const std::vector<Case> cases = {
      {"https://example.org/a?x=1&y=\"2\"", "_blank",
       "<A HREF=\"https://example.org/a?x=1&y=&quot;2&quot;\" TARGET=\"_blank\">"},
      {"a b.htm?x=1&y=\"2\"", "my frame", "<A HREF=\"a b.htm?x=1&y=&quot;2&quot;\" TARGET=\"my frame\">"},
      {"x.htm", "f\" onclick=\"alert(1)", "<A HREF=\"x.htm\" TARGET=\"f&quot; onclick=&quot;alert(1)\">"},
      {"p.htm?q=<b>&#960;&amp;", "", "<A HREF=\"p.htm?q=&lt;b&gt;&#960;&amp;\">"},
      {"mailto:a@b.example?subject=\"Hi\"", "", "<A HREF=\"mailto:a@b.example?subject=&quot;Hi&quot;\">"},
  };
  // One dialog serves every case. Script replaces ModalHook each time, so each ShowMe gets its own
  // typing.
  for (const Case& c : cases) {
    TypeAndPressOK(c.path, c.target);
    std::string out;
    dialog->ShowMe(false, dataFile, out, "<IMG SRC=\"p.gif\">");
    // The link text is an HTML tag and comes out unescaped, as the raw IMG tag shows.
    EXPECT_EQ(out, c.anchor + "<IMG SRC=\"p.gif\"></A>") << c.path;
  }
}

TEST_F(LinkDialogTest, CancelGivesNothing) {
  PressCancel();
  // The output starts non-empty to show that Cancel clears it rather than leaving the old value.
  std::string out = "old";
  dialog->ShowMe(false, dataFile, out, "text");
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(out, "");
}

// The second ShowMe types nothing. The target typed for the first link survives, but the path is
// cleared and the empty default text becomes Click here.
TEST_F(LinkDialogTest, TargetIsKeptAndPathAndTextAreSetAnewForEachLink) {
  TypeAndPressOK("first.htm", "_top");
  std::string out;
  dialog->ShowMe(false, dataFile, out, "one");
  PressOK();
  dialog->ShowMe(false, dataFile, out, "");
  EXPECT_EQ(seen.path, "");
  EXPECT_EQ(seen.target, "_top");
  EXPECT_EQ(seen.linkText, "Click here");
  // An empty path still yields an anchor, with HREF="".
  EXPECT_EQ(out, "<A HREF=\"\" TARGET=\"_top\">Click here</A>");
}

TEST_F(LinkDialogTest, TargetComboOffersTheFourFrameNamesAndStartsEmpty) {
  ASSERT_EQ(dialog->cmbTarget->count(), 4);
  EXPECT_EQ(dialog->cmbTarget->itemText(0), "_blank");
  EXPECT_EQ(dialog->cmbTarget->itemText(1), "_self");
  EXPECT_EQ(dialog->cmbTarget->itemText(2), "_parent");
  EXPECT_EQ(dialog->cmbTarget->itemText(3), "_top");
  EXPECT_TRUE(dialog->cmbTarget->isEditable());
  // An empty target means no TARGET attribute unless the user types or picks one.
  EXPECT_EQ(dialog->cmbTarget->currentText(), "");
  EXPECT_EQ(dialog->windowTitle(), "Insert Link");
}

// --- Links to files -------------------------------------------------------------------------

TEST_F(LinkDialogTest, FileLinkIsRefusedWhileTheExerciseIsUntitled) {
  // OK is scripted, but the dialog never shows, because the refusal happens before it.
  PressOK();
  // Both an empty name and a name whose file was never written count as untitled.
  for (const std::string& name : {std::string(), dir.File("never-saved.aky")}) {
    // One OK is queued for the warning each attempt shows.
    fake.Answer(ModalResult::OK);
    std::string out = "old";
    dialog->ShowMe(true, name, out, "text");
    EXPECT_EQ(out, "");
  }
  EXPECT_FALSE(seen.shown);
  EXPECT_TRUE(fake.openRequests.empty());
  ASSERT_EQ(fake.messages.size(), 2u);
  for (const auto& m : fake.messages) {
    EXPECT_EQ(m.text, kUntitledWarning);
    EXPECT_EQ(m.type, MsgType::Warning);
    EXPECT_EQ(m.buttons, static_cast<unsigned>(tavrel::mbOK));
    EXPECT_EQ(m.helpContext, 5700);
  }
  // A refusal is no folder question: the first link of a saved quiz asks.
  EXPECT_FALSE(dialog->FolderConfirmed());
}

TEST_F(LinkDialogTest, FileLinkAsksForTheFolderOnceAndMakesThePathRelative) {
  // The queued OK answers the folder question. The chosen file then lies in the pics folder beside
  // the data file's unit1 folder.
  fake.Answer(ModalResult::OK).ChooseOpen(dir.File("pics/page.htm"));
  PressOK();
  std::string out;
  dialog->ShowMe(true, dataFile, out, "");
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, ConfirmationText());
  EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
  EXPECT_EQ(fake.messages[0].buttons, static_cast<unsigned>(tavrel::mbOKCancel));
  EXPECT_EQ(fake.messages[0].helpContext, 5700);
  ASSERT_EQ(fake.openRequests.size(), 1u);
  EXPECT_EQ(fake.openRequests[0].filter, "All files (*.*)|*.*");
  EXPECT_EQ(fake.openRequests[0].helpContext, 5700);
  // The relative path is put into the path field before the dialog shows. From unit1/quiz.aky to
  // pics/page.htm, one level goes up, giving ../pics/page.htm.
  EXPECT_EQ(seen.path, "../pics/page.htm");
  EXPECT_EQ(out, "<A HREF=\"../pics/page.htm\">Click here</A>");

  // The second file link of the run asks no question.
  fake.ChooseOpen(dir.File("unit1/next.htm"));
  // A file in the data file's own folder gives the bare name, and the message count stays at one.
  dialog->ShowMe(true, dataFile, out, "next");
  EXPECT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(out, "<A HREF=\"next.htm\">next</A>");
}

TEST_F(LinkDialogTest, FileNamesWithQuotesHashesAndBlanksGiveAnAddressThatReachesTheFile) {
  // In the file name, a quote becomes %22, a blank %20 and # becomes %23. Only the HREF shows the
  // encoded form.
  fake.Answer(ModalResult::OK).ChooseOpen(dir.File("pics/a \"b\" #1.htm"));
  PressOK();
  std::string out;
  dialog->ShowMe(true, dataFile, out, "");
  EXPECT_EQ(out, "<A HREF=\"../pics/a%20%22b%22%20%231.htm\">Click here</A>");

  // Paths that start differently: the bare name, encoded the same way.
  fake.Answer(ModalResult::OK);
  std::string r;
  // The percent sign is encoded too, as %25, so 50% off.gif gives 50%25%20off.gif and is not read
  // as an escape.
  dialog->GetRelativePath("/home/t/a.aky", "D:/pics/50% off.gif", r);
  EXPECT_EQ(r, "50%25%20off.gif");
}

TEST_F(LinkDialogTest, FolderQuestionCancelledIsNotAskedAgain) {
  // Cancelling the folder question ends this link with empty output. The question still counts as
  // asked, so FolderConfirmed turns true.
  fake.Answer(ModalResult::Cancel);
  PressOK();
  std::string out = "old";
  dialog->ShowMe(true, dataFile, out, "x");
  EXPECT_EQ(out, "");
  EXPECT_FALSE(seen.shown);
  EXPECT_TRUE(fake.openRequests.empty());
  EXPECT_TRUE(dialog->FolderConfirmed());

  fake.ChooseOpen(dir.File("unit1/b.gif"));
  dialog->ShowMe(true, dataFile, out, "x");
  // The second link goes straight to the file chooser: still one message.
  EXPECT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(out, "<A HREF=\"b.gif\">x</A>");
}

TEST_F(LinkDialogTest, CancelledFileDialogGivesNothing) {
  // The folder is confirmed, but the file chooser is cancelled. The dialog is never shown and the
  // output is cleared.
  fake.Answer(ModalResult::OK).CancelOpen();
  PressOK();
  std::string out = "old";
  dialog->ShowMe(true, dataFile, out, "x");
  EXPECT_EQ(out, "");
  EXPECT_FALSE(seen.shown);
}

TEST_F(LinkDialogTest, CheckRootDirAnswersAsTheUserDid) {
  // Three answers are queued for the three messages this run expects. AllAnswersUsed then confirms
  // that none were left over.
  fake.Answer(ModalResult::OK).Answer(ModalResult::OK).Answer(ModalResult::OK);
  EXPECT_FALSE(dialog->CheckRootDir(""));
  EXPECT_TRUE(dialog->CheckRootDir(dataFile));
  EXPECT_TRUE(dialog->CheckRootDir(dataFile));
  // A name whose file does not exist is treated like an untitled one, even after the question was
  // answered.
  EXPECT_FALSE(dialog->CheckRootDir(dir.File("unit1/missing.aky")));
  EXPECT_EQ(fake.messages.size(), 3u);  // untitled, question, untitled
  EXPECT_TRUE(fake.AllAnswersUsed());
}

// --- Relative paths ------------------------------------------------------------------------------

TEST_F(LinkDialogTest, RelativePathsCompareWholeFolderNames) {
  struct Case {
    std::string from, to, result;
  };
  const Case cases[] = {
      {"/home/t/quiz/unit1/a.aky", "/home/t/quiz/pics/b.gif", "../pics/b.gif"},
      {"/home/t/quiz/unit1/a.aky", "/home/t/quiz/unit1/b.gif", "b.gif"},
      {"/home/t/quiz/a.aky", "/home/t/quiz/unit1/deep/b.gif", "unit1/deep/b.gif"},
      {"/home/t/quiz/a.aky", "/home/t/quiz2/p.htm", "../quiz2/p.htm"},
      {"/home/t/quiz2/a.aky", "/home/t/quiz/p.htm", "../quiz/p.htm"},
      {"/home/t/quiz/unit1/a.aky", "/srv/www/p.htm", "../../../../srv/www/p.htm"},
      {"/home/t/quiz/a.aky", "/home/t/quiz/a.htm", "a.htm"},
      {"/home/u/Quiz/a.aky", "/home/u/quiz/b.gif", "../quiz/b.gif"},
      {"/home/u/quiz/unit/a.aky", "/home/u/QUIZ/unit/b.gif", "../../QUIZ/unit/b.gif"},
  };
  for (const Case& c : cases) {
    std::string r;
    dialog->GetRelativePath(c.from, c.to, r);
    EXPECT_EQ(r, c.result) << c.from << " -> " << c.to;
  }
  // None of these pairs warns, since all share the root.
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(LinkDialogTest, PathsThatStartDifferentlyGiveTheBareFileName) {
  // A path starting with D:/ shares no root with /home, so only the file name is given back. A
  // warning with help context 0 is shown.
  fake.Answer(ModalResult::OK);
  std::string r;
  dialog->GetRelativePath("/home/t/a.aky", "D:/pics/b.gif", r);
  EXPECT_EQ(r, "b.gif");
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text,
            "These files are on different drives, so no relative path can be created.");
  EXPECT_EQ(fake.messages[0].type, MsgType::Warning);
  EXPECT_EQ(fake.messages[0].buttons, static_cast<unsigned>(tavrel::mbOK));
  EXPECT_EQ(fake.messages[0].helpContext, 0);
}

// --- Picture button ------------------------------------------------------------------------------

TEST_F(LinkDialogTest, PictureButtonPutsATagIntoTheLinkText) {
  // The OK is queued for the folder question and the chooser returns pics/cat.gif. Because of
  // selectAll, the picture tag replaces the whole link text.
  fake.Answer(ModalResult::OK).ChooseOpen(dir.File("pics/cat.gif"));
  dialog->ModalHook = [this](TfrmInsertLink& f) {
    f.editPath->SetText("http://example.org/");
    f.editLinkText->selectAll();
    f.btnPicture->click();
    seen.linkText = f.editLinkText->Text();
    f.btnOK->click();
    return f.result();
  };
  std::string out;
  dialog->ShowMe(false, dataFile, out, "");
  // The src is relative to the data file, and alt is the file name without its extension, so
  // cat.gif gives cat.
  EXPECT_EQ(seen.linkText, "<img src=\"../pics/cat.gif\" alt=\"cat\">");
  EXPECT_EQ(out, "<A HREF=\"http://example.org/\"><img src=\"../pics/cat.gif\" alt=\"cat\"></A>");
  ASSERT_EQ(fake.openRequests.size(), 1u);
}

// Without a saved data file the picture button only warns. The link text keeps words and no file
// chooser opens.
TEST_F(LinkDialogTest, PictureButtonIsRefusedForAnUntitledExercise) {
  fake.Answer(ModalResult::OK);
  dialog->ModalHook = [this](TfrmInsertLink& f) {
    f.btnPicture->click();
    seen.linkText = f.editLinkText->Text();
    f.btnCancel->click();
    return f.result();
  };
  std::string out;
  dialog->ShowMe(false, "", out, "words");
  EXPECT_EQ(seen.linkText, "words");
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, kUntitledWarning);
  EXPECT_TRUE(fake.openRequests.empty());
}

TEST_F(LinkDialogTest, HelpButtonShowsTheDialogsHelp) {
  // Help works without showing the dialog and uses the dialog's help context.
  dialog->btnHelp->click();
  ASSERT_EQ(fake.helpShown.size(), 1u);
  EXPECT_EQ(fake.helpShown[0], 5700);
}

}  // namespace
