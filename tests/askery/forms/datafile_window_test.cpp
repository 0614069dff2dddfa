// The quiz data file through the main window: save, open, the reload
// option, old files, refused files, Append File and the command line.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>

#include "askery/core/QuizFile.h"
#include "datafile_fixture.h"
#include "shared/core/ConfigDocument.h"
#include "shared/core/TQList.h"
#include "support/EncodedAlike.h"
#include "support/WindowTest.h"

using datafile_test::AskeryWindows;
using datafile_test::GoldenPath;
using tavrel::ModalResult;
using tavrel::MsgType;
using tavrel::testing::ReadFileBytes;

namespace {

// Golden files carry version 6. The first "<version>6</version>" becomes the running program's
// major version, for example "<version>7</version>" when GetMajorVersion() gives 7, so the bytes
// can be compared. Only the first match changes, and a document without one comes back as it was.
std::string WithVersion(std::string doc) {
  const std::string six = "<version>6</version>";
  const size_t at = doc.find(six);
  if (at != std::string::npos) {
    doc.replace(at, six.size(), "<version>" + std::to_string(GetMajorVersion()) + "</version>");
  }
  return doc;
}

// An old INI-style quiz of file version 2: a title, a next-exercise address, two questions with
// their answers, and a [Config] section whose keys carry str prefixes.
const char* const kOldQuiz =
    "[FileInfo]\r\nVersion=2\r\n\r\n"
    "[Title]\r\nstrQuizTitle=Capitals\r\n\r\n"
    "[NextEx]\r\nstrNextExURL=rivers.htm\r\n\r\n"
    "[Question1]\r\nQuestion=France?\r\nAnswer1=Paris\r\n\r\n"
    "[Question2]\r\nQuestion=Italy?\r\nAnswer1=Rome\r\nAnswer2=Roma\r\n\r\n"
    "[Config]\r\nstrQuizSubtitle=Europe\r\nstrCheckCaption=Try it\r\nIncludeHint=0\r\n";

}  // namespace

TEST_F(AskeryWindows, DatafileSaveWritesTheGoldenQuizAndLoadsItBack) {
  TQList& q = *main->FQuestions;
  // Questions 1, 3, 4 and 5 are filled and 2 is never set; question 3 has empty answers at 2 and 5
  // and an incorrect one at 3.
  q.SetQuestionText(1, "What is 2 + 2?");
  q.SetAnswer(1, 1, "4", "", 1);
  q.SetAnswer(1, 2, "four", "", 1);
  q.SetQuestionText(3, "Name a <b>noun</b> & an 'adjective' \"quoted\"");
  q.SetAnswer(3, 1, "a", "", 1);
  q.SetAnswer(3, 2, "", "", 1);
  q.SetAnswer(3, 3, "c", "Nearly & so", 0);
  q.SetAnswer(3, 5, "", "", 1);
  q.SetQuestionText(4, "A record without answers");
  q.SetQuestionText(5, "Line one\r\nLine two");
  q.SetAnswer(5, 1, "caf\xE9 \x80", "", 1);
  // Showing question 1 puts its text into the editor boxes before the save.
  main->ShowQuestion(1);
  main->mmoTitle->SetText("My quiz & <i>friends</i>");

  const std::string file = dir.File("quiz.aky");
  ASSERT_TRUE(main->SaveAsXML(file));
  const std::string golden = WithVersion(ReadFileBytes(GoldenPath("quiz_saved.aky")));
  // The file is compared byte for byte with the golden file once the version is swapped.
  EXPECT_EQ(dir.Read("quiz.aky"), golden);

  // The flag is cleared, so the check below shows that LoadFile itself leaves the quiz unmodified.
  main->FChanged = false;
  main->LoadFile(file);
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(main->FFileName, file);
  EXPECT_FALSE(main->FChanged);
  // The loaded file becomes the first recent file and the name the Save dialog suggests.
  EXPECT_EQ(main->FLastFiles[1], file);
  EXPECT_EQ(main->dlgSaveFile.fileName, file);
  EXPECT_EQ(main->mmoTitle->Text(), "My quiz & <i>friends</i>");
  // The unset number 2 is not kept: four questions load and the old question 3 becomes 2. Its
  // answer 3 is still incorrect, so the empty answer before it kept its place.
  EXPECT_EQ(main->FQuestions->Count(), 4);
  EXPECT_EQ(main->mmoQuestion->Text(), "What is 2 + 2?");
  EXPECT_EQ(main->FQuestions->GetAnswerCorrect(2, 3), 0);

  // Saving what was loaded gives the same bytes.
  ASSERT_TRUE(main->SaveAsXML(dir.File("again.aky")));
  EXPECT_EQ(dir.Read("again.aky"), golden);
}

TEST_F(AskeryWindows, DatafileLettersOfEveryLanguageSurviveSaveAndReopen) {
  // Typed as a teacher types: key by key, letters Windows-1252 lacks included.
  auto type = [](tavrel::TMemo* box, const QString& text) {
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    for (const QChar c : text) {
      // Each character is its own key event with key code 0, so only the event's text is inserted.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
    }
  };
  main->ShowQuestion(1);
  type(main->mmoTitle, QString::fromUtf8("Города, Πόλεις, Miasta"));
  type(main->mmoQuestion, QString::fromUtf8("Stolica Polski? Столица? Πρωτεύουσα;"));
  type(main->AnswerBox(1), QString::fromUtf8("Łódź"));
  type(main->AnswerBox(2), QString::fromUtf8("Москва"));
  type(main->AnswerBox(3), QString::fromUtf8("Ελλάδα"));

  const std::string file = dir.File("letters.aky");
  ASSERT_TRUE(main->SaveAsXML(file));
  const std::string saved = dir.Read("letters.aky");
  // Letters the program's 8-bit encoding lacks are kept as numeric character references, whose
  // ampersand the XML escapes once more; a letter the encoding has stays a single byte.
  EXPECT_NE(saved.find("&amp;#321;\xF3" "d&amp;#378;"), std::string::npos) << "kept as references";

  main->FChanged = false;
  main->LoadFile(file);
  // toPlainText shows the letters, while Text() gives the stored form.
  EXPECT_EQ(main->mmoTitle->toPlainText(), QString::fromUtf8("Города, Πόλεις, Miasta"));
  EXPECT_EQ(main->mmoQuestion->toPlainText(), QString::fromUtf8("Stolica Polski? Столица? Πρωτεύουσα;"));
  EXPECT_EQ(main->AnswerBox(1)->toPlainText(), QString::fromUtf8("Łódź"));
  EXPECT_EQ(main->AnswerBox(2)->toPlainText(), QString::fromUtf8("Москва"));
  EXPECT_EQ(main->AnswerBox(3)->toPlainText(), QString::fromUtf8("Ελλάδα"));

  // An edit after reopening keeps the letters letters.
  type(main->AnswerBox(1), QString::fromUtf8(" Гданьск"));
  // Text() shows the newly typed word as references too, after the space.
  EXPECT_EQ(main->AnswerBox(1)->Text(), "&#321;\xF3" "d&#378; &#1043;&#1076;&#1072;&#1085;&#1100;&#1089;&#1082;");
  // The answer goes back to its saved form, so the next save can match the first file byte for
  // byte.
  main->AnswerBox(1)->SetText("&#321;\xF3" "d&#378;");

  ASSERT_TRUE(main->SaveAsXML(dir.File("again.aky")));
  EXPECT_EQ(dir.Read("again.aky"), saved);

  // The same quiz written in UTF-8 by another tool reads as the same quiz
  // and is saved in the program's own encoding.
  main->FChanged = false;
  int n = 0;
  // Each labelled byte string from EncodedAlike is loaded after spdNewClick clears the quiz;
  // saving it over itself must write the first file's bytes.
  for (const auto& [kind, bytes] : tavrel::testing::EncodedAlike(saved)) {
    SCOPED_TRACE(kind);
    const std::string name = "utf" + std::to_string(++n) + ".aky";
    dir.Write(name, bytes);
    main->spdNewClick();
    main->LoadFile(dir.File(name));
    EXPECT_EQ(main->FFileName, dir.File(name));
    EXPECT_EQ(main->mmoTitle->toPlainText(), QString::fromUtf8("Города, Πόλεις, Miasta"));
    EXPECT_EQ(main->AnswerBox(1)->toPlainText(), QString::fromUtf8("Łódź"));
    EXPECT_EQ(main->AnswerBox(3)->toPlainText(), QString::fromUtf8("Ελλάδα"));
    ASSERT_TRUE(main->SaveAsXML(dir.File(name)));
    EXPECT_EQ(dir.Read(name), saved);
  }
}

TEST_F(AskeryWindows, DatafileReadingTravelsWithTheQuiz) {
  MakeQuiz(1, 1);
  // With the reading included, the quiz file must carry the reading, with "&" escaped in the XML.
  reading->chkIncludeReading->setChecked(true);
  reading->mmoReadingTitle->SetText("Story & more");
  ASSERT_TRUE(main->SaveAsXML(dir.File("r.aky")));
  EXPECT_NE(dir.Read("r.aky").find("<reading-title>Story &amp; more</reading-title>"),
            std::string::npos);
  // The reading is cleared, so only the load can bring it back.
  reading->ClearReading();
  main->FChanged = false;
  main->LoadFile(dir.File("r.aky"));
  EXPECT_EQ(reading->mmoReadingTitle->Text(), "Story & more");
  EXPECT_TRUE(reading->chkIncludeReading->isChecked());
}

TEST_F(AskeryWindows, DatafileFailedSaveIsNeverReportedAsSuccess) {
  MakeQuiz(2, 2);
  // A name that is taken by a folder cannot be written.
  const std::string file = dir.File("taken.aky");
  // A folder now takes the file's name.
  ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
  EXPECT_FALSE(main->SaveAsXML(file));
  EXPECT_FALSE(main->SaveAsXML(dir.File("no/such/folder/quiz.aky")));

  // Save warns, keeps the quiz modified and tells the caller it failed.
  main->FFileName = file;
  main->FChanged = true;
  fake.Answer(ModalResult::OK);
  // Save reports failure, warns once with the system's error text and keeps FChanged set.
  EXPECT_FALSE(main->Save());
  EXPECT_TRUE(main->FChanged);
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "Unable to save file: " + file + "\r\nIs a directory");
}

TEST_F(AskeryWindows, DatafileFailedSaveInPlaceLeavesTheFileAsItWas) {
  main->mmoTitle->SetText("Long");
  MakeQuiz(100, 4);
  // The quiz file sits in a shared folder that the helper sets up.
  main->FFileName = tavrel::testing::FileInSharedFolder(dir, "quiz.aky");
  ASSERT_TRUE(main->Save());
  main->FQuestions->ClearQuestions();
  main->mmoTitle->SetText("Short");
  // The file is saved with 100 questions and the quiz is then cut to 50, so the file on disk
  // differs from the quiz whose save is about to fail.
  MakeQuiz(50, 4);
  // The helper returns false when file modes cannot stop this user from writing, and the check is
  // then skipped.
  if (!tavrel::testing::CheckFailedSaveInPlace(*main, fake))
    GTEST_SKIP() << "file modes do not restrain this user";
}

TEST_F(AskeryWindows, DatafileLoadOfMissingFileOrCancelledNewDoesNothing) {
  MakeQuiz(2, 1);
  main->FFileName = dir.File("current.aky");
  main->FChanged = true;
  // A missing file is skipped without a message, and the quiz keeps its two questions.
  main->LoadFile(dir.File("missing.aky"));
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(main->FQuestions->Count(), 2);

  dir.Write("other.aky", ReadFileBytes(GoldenPath("quiz_saved.aky")));
  // The quiz is modified, so loading first asks about saving; Cancel stops the load and leaves the
  // name, the questions and the flag as they were.
  fake.Answer(ModalResult::Cancel);
  main->LoadFile(dir.File("other.aky"));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
  EXPECT_EQ(main->FFileName, dir.File("current.aky"));
  EXPECT_EQ(main->FQuestions->GetQuestionText(1), "Q1");
  EXPECT_TRUE(main->FChanged);
}

TEST_F(AskeryWindows, DatafileReloadOptionDecidesWhetherTheEmbeddedConfigApplies) {
  // These values are saved inside the quiz file.
  ConfigValues saved = config->Values();
  saved.text["editCheck"] = "Check now";
  saved.text["editNextExURL"] = "part2.htm";
  saved.checked["chkIncludeHint"] = true;
  config->SetValues(saved);
  MakeQuiz(1, 1);
  ASSERT_TRUE(main->SaveAsXML(dir.File("c.aky")));

  // The window then holds different values, so each load shows which ones it took.
  config->SetControlText("editCheck", "Mine");
  config->SetControlText("editNextExURL", "elsewhere.htm");
  config->SetControlChecked("chkIncludeHint", false);
  // With reloading off, the embedded captions and check boxes are ignored.
  SetReload(false);
  main->LoadFile(dir.File("c.aky"));
  EXPECT_EQ(config->ControlText("editCheck"), "Mine");
  EXPECT_EQ(config->ControlText("editNextExURL"), "part2.htm");  // always taken
  EXPECT_FALSE(config->ControlChecked("chkIncludeHint"));

  // With reloading on, they replace the window's values.
  SetReload(true);
  main->LoadFile(dir.File("c.aky"));
  EXPECT_EQ(config->ControlText("editCheck"), "Check now");
  EXPECT_TRUE(config->ControlChecked("chkIncludeHint"));
}

TEST_F(AskeryWindows, DatafileOldQuizWithReloadQuestionAnsweredBothWays) {
  dir.Write("old.aky", kOldQuiz);
  config->SetControlText("editCheck", "Check");
  config->SetControlChecked("chkIncludeHint", true);
  config->SetControlChecked("chkIncludeBack", false);
  // The reload option is on, so loading an old file asks whether to reload its configuration.
  SetReload(true);

  fake.Answer(ModalResult::No);
  main->LoadFile(dir.File("old.aky"));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text,
            "Do you want to reload the configuration information saved with this file?");
  EXPECT_EQ(fake.messages[0].helpContext, 9000);
  EXPECT_EQ(config->ControlText("editCheck"), "Check");
  // The old file's next-exercise address is taken even after No.
  EXPECT_EQ(config->ControlText("editNextExURL"), "rivers.htm");
  EXPECT_EQ(main->mmoTitle->Text(), "Capitals");
  // Question 2 loads both its answers, and both are marked correct.
  EXPECT_EQ(main->FQuestions->GetAnswerText(2, 2), "Roma");
  EXPECT_EQ(main->FQuestions->GetAnswerCorrect(2, 2), 1);
  // The first question is shown after the load.
  EXPECT_EQ(main->mmoQuestion->Text(), "France?");
  EXPECT_EQ(main->FFileName, dir.File("old.aky"));
  EXPECT_FALSE(main->FChanged);
  EXPECT_EQ(main->FLastFiles[1], dir.File("old.aky"));

  fake.ClearRecords();
  fake.Answer(ModalResult::Yes);
  main->LoadFile(dir.File("old.aky"));
  EXPECT_EQ(fake.messages.size(), 1u);
  // Yes maps the [Config] keys onto the controls: strQuizSubtitle to mmoQuizSubtitle,
  // strCheckCaption to editCheck, and IncludeHint=0 to an unchecked box.
  EXPECT_EQ(config->ControlText("mmoQuizSubtitle"), "Europe");
  EXPECT_EQ(config->ControlText("editCheck"), "Try it");
  EXPECT_FALSE(config->ControlChecked("chkIncludeHint"));
  EXPECT_TRUE(config->ControlChecked("chkIncludeBack"));  // absent: on

  // A reading that fails part-way names the file it could not finish and
  // leaves the quiz, its title, its name and its flag as they were.
  main->mmoTitle->SetText("Mine");
  main->FQuestions->SetQuestionText(1, "Mine?");
  main->SetCurrentFile(dir.File("mine.aky"));
  const std::string caption = main->windowTitle().toStdString();
  fake.ClearRecords();
  // The first message is the reload question; the read then runs out of memory, and the second
  // message is the load error.
  fake.RunOutOfMemory().Answer(ModalResult::OK);
  main->LoadFile(dir.File("old.aky"));
  ASSERT_EQ(fake.messages.size(), 2u);
  EXPECT_EQ(fake.messages[1].text,
            "Unable to load the file " + dir.File("old.aky") + ". There may be a disk error.");
  EXPECT_EQ(main->mmoTitle->Text(), "Mine");
  EXPECT_EQ(main->FQuestions->GetQuestionText(1), "Mine?");
  // Question 2 still holds "Roma" from the earlier successful load.
  EXPECT_EQ(main->FQuestions->GetAnswerText(2, 2), "Roma");
  EXPECT_EQ(main->FFileName, dir.File("mine.aky"));
  EXPECT_EQ(main->windowTitle().toStdString(), caption);
  EXPECT_FALSE(main->FChanged);
  // The failed file does not enter the recent list, and mine.aky stays first.
  EXPECT_EQ(main->FLastFiles[1], dir.File("mine.aky"));

  // Neither the option nor SaveWithFile: no question at all.
  fake.ClearRecords();
  SetReload(false);
  main->FSaveWithFile = false;
  main->LoadFile(dir.File("old.aky"));
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(AskeryWindows, DatafileRefusedFileIsNamedAndDoesNotBecomeCurrent) {
  MakeQuiz(2, 1);
  ASSERT_TRUE(main->SaveAsXML(dir.File("whole.aky")));
  const std::string whole = dir.Read("whole.aky");
  const std::string before = main->windowTitle().toStdString();
  // There are two kinds of refusal: an unsupported version gets a fixed text with help context
  // 24000, and a damaged file gets its name in the text and help context 4000.
  const std::string tooOld = "This file version is not supported by this version of Askery.";
  const std::string damaged = " is damaged or incomplete. It has not been opened.";
  struct Case {
    const char* name;
    std::string bytes;
    bool damaged;  // else of an unsupported version
  };
  // 4294967298 is 2^32 + 2; kept in 32 bits it would wrap to 2, a version that old files use, yet
  // it must be refused as unsupported. The cut file ends 12 bytes after the start of the first
  // "<question>", which is 10 bytes long, so the cut falls inside the question. A well-formed file
  // of another program's kind also counts as damaged.
  for (const Case& c :
       {Case{"v1.aky", "[FileInfo]\r\nVersion=1\r\n\r\n[Title]\r\nstrQuizTitle=T\r\n", false},
        Case{"absurd.aky", "[FileInfo]\r\nVersion=4294967298\r\n\r\n[Title]\r\nstrQuizTitle=T\r\n", false},
        Case{"empty.aky", "", true},
        Case{"binary.aky", std::string("\x7F\x45\x4C\x46\x00\x01\xFF\xFE", 8), true},
        Case{"garbage.aky", "<tavrel-askery-file><data><title>no version", true},
        Case{"cut-in-a-question.aky", whole.substr(0, whole.find("<question>") + 12), true},
        Case{"matching.aky",
             "<tavrel-pairo-file><version>6</version><data><title>P</title></data></tavrel-pairo-file>",
             true}}) {
    SCOPED_TRACE(c.name);
    dir.Write(c.name, c.bytes);
    fake.ClearRecords();
    fake.Answer(ModalResult::OK);
    main->LoadFile(dir.File(c.name));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, c.damaged ? "The file " + dir.File(c.name) + damaged : tooOld);
    EXPECT_EQ(fake.messages[0].type, MsgType::Error);
    EXPECT_EQ(fake.messages[0].helpContext, c.damaged ? 4000 : 24000);
    // A refused file never becomes the current file or a recent file, and the caption and the quiz
    // stay as they were.
    EXPECT_EQ(main->FFileName, "");
    EXPECT_EQ(main->FLastFiles[1], "");
    EXPECT_EQ(main->windowTitle().toStdString(), before);
    EXPECT_EQ(main->FQuestions->GetQuestionText(2), "Q2");
    // The refused file itself is never rewritten.
    EXPECT_EQ(dir.Read(c.name), c.bytes);
  }
  // A later Save asks for a name instead of overwriting the refused file.
  fake.CancelSave();
  // With no current name, Save opens the Save As dialog; once that is cancelled it returns false
  // and v1.aky keeps its bytes.
  EXPECT_FALSE(main->Save());
  EXPECT_EQ(dir.Read("v1.aky"), "[FileInfo]\r\nVersion=1\r\n\r\n[Title]\r\nstrQuizTitle=T\r\n");

  fake.ClearRecords();
  fake.Answer(ModalResult::OK);
  // LoadOldFile reports a missing file, whereas LoadFile skips one without a message.
  main->LoadOldFile(dir.File("gone.aky"));
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, "The file " + dir.File("gone.aky") + " cannot be found.");
  EXPECT_EQ(fake.messages[0].helpContext, 4000);
}

TEST_F(AskeryWindows, DatafileAppendReplacesWholeQuestionsAndMarksModified) {
  // The file to append: three questions with one answer each.
  MakeQuiz(3, 1);
  main->mmoTitle->SetText("Source");
  ASSERT_TRUE(main->SaveAsXML(dir.File("three.aky")));
  main->FChanged = false;
  // The quiz that receives the append has five questions with six answers each.
  main->NewQuiz();
  MakeQuiz(5, 6);
  main->FChanged = false;

  int offered = 0;
  std::string label;
  // ModalHook runs while the number dialog is modal: it records how many numbers are offered and
  // the second row's label, picks 2 and presses OK.
  TfrmWhatNumber::ModalHook = [&](TfrmWhatNumber& d) {
    offered = d.cmbNumber->count();
    label = d.lblToPosition->text().toStdString();
    d.cmbNumber->setCurrentIndex(1);  // number 2
    d.cmbNumber->setEditText("2");
    d.btnOKClick();
  };
  fake.ChooseOpen(dir.File("three.aky")).Answer(ModalResult::Yes);
  main->mnuAppendFileClick();
  // One number is offered per question in the list: six here, the last question being empty.
  EXPECT_EQ(offered, 6);
  EXPECT_EQ(label, "from file: three.aky.");
  // Three questions appended at 2 fill questions 2 to 4, and that range is named in the question.
  EXPECT_EQ(fake.MessageTexts(),
            std::vector<std::string>{"Questions 2 to 4 will be replaced by the questions from three.aky. "
                                     "Are you sure you want to continue?"});
  EXPECT_EQ(main->FQuestions->GetQuestionText(1), "Q1");
  // Question 1 keeps its six answers, and each replaced question takes the appended question's
  // single answer, with no merging.
  EXPECT_EQ(main->FQuestions->GetAnswerCount(1), 6);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(main->FQuestions->GetQuestionText(i), "Q" + std::to_string(i - 1));
    EXPECT_EQ(main->FQuestions->GetAnswerCount(i), 1) << i;
    EXPECT_EQ(main->FQuestions->GetAnswerText(i, 1), "A" + std::to_string(i - 1) + ".1");
  }
  // Question 5 lies past the range and is unchanged.
  EXPECT_EQ(main->FQuestions->GetQuestionText(5), "Q5");
  EXPECT_EQ(main->FQuestions->Count(), 6);  // the extra empty question stays
  EXPECT_TRUE(main->FChanged);
}

TEST_F(AskeryWindows, DatafileAppendAsksBeforeReplacingQuestionsThatHoldText) {
  MakeQuiz(3, 1);
  ASSERT_TRUE(main->SaveAsXML(dir.File("three.aky")));
  // Sets a hook that types the number and presses OK, then chooses three.aky and starts the
  // append; the answer to any question must be queued before the call.
  auto appendAt = [this](int number) {
    TfrmWhatNumber::ModalHook = [number](TfrmWhatNumber& d) {
      d.cmbNumber->setEditText(QString::number(number));
      d.btnOKClick();
    };
    fake.ClearRecords();
    fake.ChooseOpen(dir.File("three.aky"));
    main->mnuAppendFileClick();
  };
  auto texts = [this] {
    std::vector<std::string> t;
    for (int i = 1; i <= main->FQuestions->Count(); ++i) t.push_back(main->FQuestions->GetQuestionText(i));
    return t;
  };

  // Questions 2 and 4 hold text, 3 only an answer's feedback, 5 nothing.
  main->NewQuiz();
  main->FQuestions->SetQuestionText(1, "One");
  main->FQuestions->SetQuestionText(2, "Two");
  // Feedback alone counts as content.
  main->FQuestions->SetAnswer(3, 1, "", "a note", 0);
  main->FQuestions->SetAnswer(4, 1, "four", "", 1);
  // Question 6 is set before 5, and 5 is then set empty, so question 5 exists but holds nothing.
  main->FQuestions->SetQuestionText(6, "Six");
  main->FQuestions->SetQuestionText(5, "");
  main->ShowQuestion(1);
  main->FChanged = false;
  main->FFileName = dir.File("mine.aky");
  const std::vector<std::string> before = texts();

  // No, and Enter, append nothing.
  for (bool enter : {false, true}) {
    // Enter presses the message's default button, which is No.
    enter ? fake.PressEnter() : fake.Answer(ModalResult::No);
    appendAt(2);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "Questions 2 to 4 will be replaced by the questions from three.aky. Are you sure you "
              "want to continue?");
    EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
    EXPECT_EQ(fake.messages[0].buttons, tavrel::mbYesNo);
    EXPECT_EQ(fake.messages[0].defaultButton, tavrel::mbNo);
    EXPECT_EQ(fake.messages[0].helpContext, 7000);
    // Neither answer changes a question, the flag or the file name.
    EXPECT_EQ(texts(), before);
    EXPECT_EQ(main->FQuestions->GetAnswerFeedback(3, 1), "a note");
    EXPECT_EQ(main->FQuestions->GetAnswerText(4, 1), "four");
    EXPECT_FALSE(main->FChanged);
    EXPECT_EQ(main->FFileName, dir.File("mine.aky"));
  }

  // Only the numbers that hold something are named.
  fake.Answer(ModalResult::No);
  // At 4 the range is 4 to 6. Question 5 is empty, so only 4 and 6 are named, joined by "and".
  appendAt(4);
  EXPECT_EQ(fake.MessageTexts(),
            std::vector<std::string>{"Questions 4 and 6 will be replaced by the questions from "
                                     "three.aky. Are you sure you want to continue?"});
  EXPECT_EQ(texts(), before);

  // Over empty questions and past the end nothing is asked.
  main->FQuestions->SetAnswer(3, 1, "", "", 0);
  main->FQuestions->SetAnswer(4, 1, "", "", 1);
  // At 3 the range 3 to 5 now holds nothing, so the questions go in without asking.
  appendAt(3);
  EXPECT_TRUE(fake.messages.empty());
  // Seven entries: the trailing empty question stays after Six.
  EXPECT_EQ(texts(), (std::vector<std::string>{"One", "Two", "Q1", "Q2", "Q3", "Six", ""}));
  EXPECT_TRUE(main->FChanged);
  // At 7 the append runs past the last question, filling 7 to 9, with Q3 at 9.
  appendAt(7);
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(main->FQuestions->GetQuestionText(9), "Q3");

  // Yes replaces, as the append always did.
  fake.Answer(ModalResult::Yes);
  // At 1 the range 1 to 3 holds One, Two and Q1, so the question comes first and Yes replaces
  // them.
  appendAt(1);
  EXPECT_EQ(fake.MessageTexts(),
            std::vector<std::string>{"Questions 1 to 3 will be replaced by the questions from "
                                     "three.aky. Are you sure you want to continue?"});
  EXPECT_EQ(main->FQuestions->GetQuestionText(2), "Q2");
  EXPECT_EQ(main->FQuestions->GetAnswerText(2, 1), "A2.1");
}

TEST_F(AskeryWindows, DatafileAppendRefusals) {
  MakeQuiz(2, 1);
  // Cancelling the open dialog ends the append without a message.
  fake.CancelOpen();
  main->mnuAppendFileClick();
  EXPECT_TRUE(fake.messages.empty());

  fake.ChooseOpen(dir.File("nowhere.aky")).Answer(ModalResult::OK);
  main->mnuAppendFileClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  // A missing file's message gives only its base name, with help context 7000.
  EXPECT_EQ(fake.messages[0].text, "Unable to find file: nowhere.aky.");
  EXPECT_EQ(fake.messages[0].helpContext, 7000);

  fake.ClearRecords();
  dir.Write("old.aky", kOldQuiz);
  fake.ChooseOpen(dir.File("old.aky")).Answer(ModalResult::OK);
  main->mnuAppendFileClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  // Old INI-format files cannot be appended directly.
  EXPECT_EQ(fake.messages[0].text,
            "This is an old Askery file. You will need to load and resave in order to append it.");
  EXPECT_EQ(main->FQuestions->Count(), 2);

  // A pipe is refused as unreadable at once.
  fake.ClearRecords();
  // A named pipe would block a plain open until a writer appears.
  ASSERT_EQ(::mkfifo(dir.File("pipe.aky").c_str(), 0644), 0);
  fake.ChooseOpen(dir.File("pipe.aky")).Answer(ModalResult::OK);
  ::alarm(30);  // a hang ends the test program
  main->mnuAppendFileClick();
  ::alarm(0);
  // The pipe is refused by its type, before anything is read.
  EXPECT_EQ(fake.MessageTexts(),
            (std::vector<std::string>{dir.File("pipe.aky") +
                                      " is not a regular file (it is a pipe or a device). It has "
                                      "not been opened."}));
  EXPECT_EQ(main->FQuestions->Count(), 2);

  // An empty file is no old quiz: it is damaged.
  fake.ClearRecords();
  dir.Write("empty.aky", "");
  fake.ChooseOpen(dir.File("empty.aky")).Answer(ModalResult::OK);
  main->mnuAppendFileClick();
  EXPECT_EQ(fake.MessageTexts(),
            (std::vector<std::string>{"The file " + dir.File("empty.aky") +
                                      " is damaged or incomplete. It has not been opened."}));
  EXPECT_EQ(main->FQuestions->Count(), 2);

  // Cancelling the number dialog appends nothing.
  fake.ClearRecords();
  ASSERT_TRUE(main->SaveAsXML(dir.File("two.aky")));
  // This hook presses Cancel, so nothing is appended and no message is shown.
  TfrmWhatNumber::ModalHook = [](TfrmWhatNumber& d) { d.btnCancelClick(); };
  fake.ChooseOpen(dir.File("two.aky"));
  main->mnuAppendFileClick();
  // Question 1 keeps its text.
  EXPECT_EQ(main->FQuestions->GetQuestionText(1), "Q1");
  EXPECT_EQ(main->FQuestions->GetAnswerCount(1), 4);  // the editor's four boxes
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(AskeryWindows, DatafileCommandLineLoadsConfigurationThenEachQuizInOrder) {
  ConfigValues v = configdoc::Defaults(configdoc::Program::Askery);
  v.text["editCheck"] = "From a.cfg";
  // The configuration file differs from the defaults in one caption.
  ASSERT_TRUE(configdoc::SaveConfigToFile(configdoc::Program::Askery, dir.File("a.cfg"), v, 6));
  MakeQuiz(1, 1);
  main->mmoTitle->SetText("Quiz B");
  ASSERT_TRUE(main->SaveAsXML(dir.File("b.aky")));
  main->mmoTitle->SetText("Quiz C");
  ASSERT_TRUE(main->SaveAsXML(dir.File("c.aky")));
  main->FChanged = false;

  // The stored startup configuration is missing, so the one named on the command line decides.
  main->FConfigFile = dir.File("missing-startup.cfg");
  // The names after the switch are taken in order: the .cfg file becomes the configuration, then
  // each quiz is loaded, and the last one stays current.
  tavrel::setCommandLine(
      {"askery", "\\S", dir.File("a.cfg"), dir.File("b.aky"), dir.File("c.aky")});
  // Loading the configuration marks the quiz modified, so opening b first
  // asks about saving the (empty) quiz.
  fake.Answer(ModalResult::No);
  main->FormShow();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
  EXPECT_EQ(config->FConfigFileName, dir.File("a.cfg"));
  EXPECT_EQ(config->ControlText("editCheck"), "From a.cfg");
  // c.aky ends as the current quiz, with b.aky second in the recent list.
  EXPECT_EQ(main->FFileName, dir.File("c.aky"));
  EXPECT_EQ(main->mmoTitle->Text(), "Quiz C");
  EXPECT_EQ(main->FLastFiles[1], dir.File("c.aky"));
  EXPECT_EQ(main->FLastFiles[2], dir.File("b.aky"));
  // The quiz loaded last is unmodified.
  EXPECT_FALSE(main->FChanged);
}

TEST_F(AskeryWindows, DatafileCommandLineNamesRelativeToTheStartFolderBecomeFullPaths) {
  ConfigValues v = configdoc::Defaults(configdoc::Program::Askery);
  ASSERT_TRUE(configdoc::SaveConfigToFile(configdoc::Program::Askery, dir.File("a.cfg"), v, 6));
  MakeQuiz(1, 1);
  ASSERT_TRUE(main->SaveAsXML(dir.File("b.aky")));
  main->FChanged = false;
  main->FConfigFile = dir.File("missing-startup.cfg");

  // Started from the quiz's folder with bare names, as a teacher types them.
  char* before = ::getcwd(nullptr, 0);
  // getcwd with a null buffer allocates the path, which is released below with free.
  ASSERT_NE(before, nullptr);
  // Working from the quiz folder makes the bare names resolve there.
  ASSERT_EQ(::chdir(dir.Path().c_str()), 0);
  // The folder sub is made after the command line is set but before FormShow reads it, so
  // "./sub/../b.aky" passes through a folder that exists.
  tavrel::setCommandLine({"askery", "\\S", "a.cfg", "./sub/../b.aky"});
  ::mkdir(dir.File("sub").c_str(), 0700);
  fake.Answer(ModalResult::No);
  main->FormShow();
  // The old working folder is restored before the checks, so later code does not resolve names
  // against dir.
  EXPECT_EQ(::chdir(before), 0);
  std::free(before);

  // The names kept for later runs (recent files, save folder, configuration
  // file) still lead to the files from any other folder.
  EXPECT_EQ(config->FConfigFileName, dir.File("a.cfg"));
  // "./sub/../b.aky" ends as dir's b.aky, without the dot or parent parts.
  EXPECT_EQ(main->FFileName, dir.File("b.aky"));
  EXPECT_EQ(main->FLastFiles[1], dir.File("b.aky"));
  EXPECT_EQ(main->dlgSaveFile.fileName, dir.File("b.aky"));
}

TEST_F(AskeryWindows, DatafileSuppliedExamplesOpen) {
  std::string here = __FILE__;
  // The examples folder is found three levels up from the folder of this source file.
  const std::string examples = here.substr(0, here.rfind('/')) + "/../../../examples/";
  // Reloading and SaveWithFile are off, so no question interrupts the loads.
  SetReload(false);
  main->FSaveWithFile = false;
  for (const char* name : {"capitals.aky", "francais-cafe.aky", "synonyms.aky"}) {
    SCOPED_TRACE(name);
    const std::string bytes = ReadFileBytes(examples + name);
    ASSERT_FALSE(bytes.empty());
    main->LoadFile(examples + name);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(main->FFileName, examples + name);
    EXPECT_GE(main->FQuestions->Count(), 5);
    // Saved by our writer: saving it again gives the same bytes, apart from
    // the program's version.
    config->ReadConfigXML(bytes);
    // The file's own configuration was read into the window first, so the save writes it back
    // unchanged.
    ASSERT_TRUE(main->SaveAsXML(dir.File(name)));
    EXPECT_EQ(dir.Read(name), WithVersion(bytes));
  }
  // The loop ends on the synonyms quiz, whose first question holds many answers.
  EXPECT_GE(main->FQuestions->GetAnswerCount(1), 10);  // synonyms: many answers

  // The old-format example opens without a question and brings its next-exercise address with it.
  main->LoadFile(examples + "animals-oldformat.aky");
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(main->mmoTitle->Text(), "Animals and their young");
  // A line break inside a question comes through as CR LF.
  EXPECT_EQ(main->FQuestions->GetQuestionText(6), "What is a young frog called?\r\n(It lives in water.)");
  EXPECT_EQ(main->FQuestions->GetAnswerText(4, 3), "filly");
  EXPECT_EQ(config->ControlText("editNextExURL"), "plants.htm");
}

TEST_F(AskeryWindows, DatafilePipesAndDevicesNamedAtStartAreRefusedAsUnreadable) {
  ASSERT_EQ(::mkfifo(dir.File("pipe.cfg").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir.File("pipe.aky").c_str(), 0644), 0);
  // The links lead to /dev/zero, a device whose reading never ends.
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.cfg").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", dir.File("zero.aky").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.File("folder.aky").c_str(), 0755), 0);
  // The stored configuration path names a pipe; the command line a pipe,
  // links to a device that never ends, and a folder.
  main->FConfigFile = dir.File("pipe.cfg");
  tavrel::setCommandLine({"askery", "\\S", dir.File("pipe.aky"), dir.File("zero.cfg"),
                          dir.File("zero.aky"), dir.File("folder.aky")});
  // OK answers are queued for the warnings.
  fake.Answer(ModalResult::OK).Answer(ModalResult::OK).Answer(ModalResult::OK);
  fake.Answer(ModalResult::OK);
  ::alarm(30);  // a hang ends the test program
  main->FormShow();
  ::alarm(0);
  const std::string notRegular = " is not a regular file (it is a pipe or a device). It has not been opened.";
  // The stored configuration is reported first, then each command-line name in order; the .cfg
  // link gets an unreadable-configuration message rather than the not-a-regular-file text.
  EXPECT_EQ(fake.MessageTexts(),
            (std::vector<std::string>{"Configuration file not found. Using default configuration.",
                                      dir.File("pipe.aky") + notRegular,
                                      "Unable to read the configuration file " +
                                          dir.File("zero.cfg") + ".",
                                      dir.File("zero.aky") + notRegular,
                                      dir.File("folder.aky") +
                                          " is a folder, not a file. It has not been opened."}));
  // Nothing was loaded, so there is no current file, no configuration name and no change.
  EXPECT_EQ(main->FFileName, "");
  EXPECT_EQ(config->FConfigFileName, "");
  EXPECT_FALSE(main->FChanged);
}

TEST_F(AskeryWindows, DatafileOnlyOwnOldFilesOpenTheOtherProgramsFilesAreRefused) {
  MakeQuiz(2, 1);
  fake.ChooseSave(dir.File("mine.aky"));
  ASSERT_TRUE(main->Save());
  // The lambda sums up the quiz as its title followed by each question text, joined by "|", so the
  // helper can see that refused files leave the quiz as it was.
  tavrel::testing::CheckOtherProgramsFilesRefused(*main, fake, dir, [this] {
    std::string s = main->mmoTitle->Text();
    for (int i = 1; i <= main->FQuestions->Count(); ++i) s += "|" + main->FQuestions->GetQuestionText(i);
    return s;
  });

  // The quiz program's own sparse old files still open: a title alone, an
  // empty quiz, questions without a title.
  SetReload(false);
  main->FSaveWithFile = false;
  // Each case gives a name, the old-format bytes and the expected title and first question joined
  // by "|"; the empty quiz gives just "|".
  tavrel::testing::CheckOwnOldFilesOpen(
      *main, fake, dir,
      {{"title.aky", "[FileInfo]\r\nVersion=2\r\n\r\n[Title]\r\nstrQuizTitle=Only a title\r\n", "Only a title|"},
       {"empty.aky", "[FileInfo]\r\nVersion=3\r\n\r\n[Title]\r\nstrQuizTitle=\r\n\r\n[NextEx]\r\nstrNextExURL=\r\n", "|"},
       {"questions.aky", "[FileInfo]\r\nVersion=2\r\n\r\n[Question1]\r\nQuestion=Why?\r\nAnswer1=So\r\n", "|Why?"}},
      [this] { return main->mmoTitle->Text() + "|" + main->FQuestions->GetQuestionText(1); });
}
