// The quiz configuration window: controls, change tracking, the save
// question at OK and Load, Save and Save As, loading, browse buttons, the
// Insert menu and the colour chart.
#include <sys/stat.h>

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QtTest/qtestspontaneevent.h>

#include "datafile_fixture.h"
#include "shared/core/ConfigDocument.h"
#include "shared/core/FileFunctions.h"
#include "support/ResourceLimits.h"
#include "support/WindowTest.h"

using datafile_test::AskeryWindows;
using datafile_test::RegistryConfigFile;
using datafile_test::SetRegistryConfigFile;
using tavrel::ModalResult;
using tavrel::MsgType;

namespace {

// Start of the save question. The text goes on with the configuration file's full name and "?",
// and is checked both at OK and at reject().
const std::string kQuestionStart = "Do you want to save the changes in the configuration file \r\n";

// Collects the tab captions in order, so the page list can be compared as one vector.
std::vector<std::string> TabTitles(const QTabWidget* tabs) {
  std::vector<std::string> out;
  for (int i = 0; i < tabs->count(); ++i) out.push_back(tabs->tabText(i).toStdString());
  return out;
}

// True when any label under the page, nested ones included, has exactly this caption; findChildren
// searches recursively.
bool HasLabel(const QWidget* page, const std::string& caption) {
  for (const QLabel* l : page->findChildren<QLabel*>()) {
    if (l->text().toStdString() == caption) return true;
  }
  return false;
}

// Fills the box to 230 characters, types thirty more and gives the length.
int TypedLength(tavrel::TEdit* edit) {
  // Worked numbers: 230 plus 30 is 260, so a box limited to 240 returns 240 and one limited to 255
  // returns 255. A limit at or above 260 would return 260.
  edit->SetText(std::string(230, 'a'));
  // The cursor goes to the end, so each key press appends text instead of inserting it at the
  // start.
  edit->setCursorPosition(230);
  for (int i = 0; i < 30; ++i) {
    // The keys are sent as events rather than through SetText, because the length limit applies to
    // typing.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y");
    QApplication::sendEvent(edit, &press);
  }
  const int length = static_cast<int>(edit->Text().size());
  edit->SetText("");
  return length;
}

}  // namespace

TEST_F(AskeryWindows, ConfigWindowPagesControlsAndDefaults) {
  EXPECT_EQ(config->windowTitle().toStdString(), "Configure output");
  EXPECT_EQ(TabTitles(config->PageControl1),
            (std::vector<std::string>{"Titles/Instructions", "Prompts/Feedback", "Button Captions",
                                      "Settings/URLs", "Reading", "DHTML"}));
  // The first page is current when the window is created.
  EXPECT_EQ(config->PageControl1->currentIndex(), 0);
  EXPECT_TRUE(HasLabel(config->tabPrompts, "Questions answered correctly first time:"));
  EXPECT_TRUE(HasLabel(config->tabButtons, "Caption for \"Check Answer\" button:"));
  EXPECT_TRUE(HasLabel(config->tabReading, "Caption for \"Show reading text again\" button:"));
  EXPECT_TRUE(HasLabel(config->tabDHTML, "\"OK\" button caption:"));
  EXPECT_EQ(config->chkIncludeContents->text().toStdString(), "Include \"Go to Contents\" button");
  EXPECT_EQ(config->btnBrowseForIndex->toolTip().toStdString(),
            "Browse for the contents page to link to");
  EXPECT_EQ(config->editTitleColor->toolTip().toStdString(),
            "HTML hex code for colour of Web page title");

  // Tags: page text 1, everything else 0.
  for (tavrel::IEditControl* e :
       std::initializer_list<tavrel::IEditControl*>{config->mmoWelcome, config->editYourScoreIs,
                                                    config->editThisMuch, config->editTimesUp}) {
    // Tag 1 marks the boxes whose text goes into the page; ConfigInsertMenuOnlyForPageText relies
    // on the same split.
    EXPECT_EQ(e->Tag, 1);
  }
  for (tavrel::IEditControl* e : std::initializer_list<tavrel::IEditControl*>{
           config->editCheck, config->editGraphicURL, config->editNavBarColor,
           config->editOKCaption, config->editPopupBGColor}) {
    EXPECT_EQ(e->Tag, 0);
  }
  // Each control stores its help context in a dynamic "helpContext" property; F1 on
  // editNavBarColor reports the same 21600 in ConfigWindowPreviewsMarkupKeysAndHelp.
  EXPECT_EQ(config->editNavBarColor->property("helpContext").toInt(), 21600);
  EXPECT_EQ(config->chkShuffleQs->property("helpContext").toInt(), 13000);
  EXPECT_EQ(config->editHelp->property("helpContext").toInt(), 15000);

  // The values a window holds before any file is loaded.
  const ConfigValues v = config->Values();
  // Before any load the window must hold exactly the program defaults, for texts and check states
  // alike.
  const ConfigValues d = configdoc::Defaults(configdoc::Program::Askery);
  EXPECT_EQ(v.text, d.text);
  EXPECT_EQ(v.checked, d.checked);
  EXPECT_EQ(config->ControlText("editExBGColor"), "#CCCCCC");
  EXPECT_TRUE(config->ControlChecked("chkCaseSensitive"));
  // An unknown control name gives an empty text instead of failing.
  EXPECT_EQ(config->ControlText("editNoSuchBox"), "");
  EXPECT_FALSE(config->ConfigChanged);
  EXPECT_EQ(config->FConfigFileName, "");

  // Typing stops at each box's limit.
  EXPECT_EQ(TypedLength(config->editGuessCorrect), 255);
  // Two of the prompt boxes take 240 characters; the others here take 255.
  EXPECT_EQ(TypedLength(config->editCorrectFirstTime), 240);
  EXPECT_EQ(TypedLength(config->editClickToShow), 240);
  EXPECT_EQ(TypedLength(config->editPopupBGColor), 255);
  EXPECT_EQ(TypedLength(config->editCheck), 255);
}

TEST_F(AskeryWindows, ConfigEveryBoxAndCheckBoxMarksTheConfigurationChanged) {
  const ConfigValues v = config->Values();
  // Each box gets its current value plus "x", so the setter can never see the new text as
  // unchanged.
  for (const auto& [name, text] : v.text) {
    // The flag is cleared before each change, so every box must set it on its own.
    config->ConfigChanged = false;
    config->SetControlText(name, text + "x");
    EXPECT_TRUE(config->ConfigChanged) << name;
  }
  for (const auto& [name, checked] : v.checked) {
    config->ConfigChanged = false;
    // Check boxes are flipped, which must count as a change too.
    config->SetControlChecked(name, !checked);
    EXPECT_TRUE(config->ConfigChanged) << name;
  }
  // FormShow starts a new showing: the flag resets and the caption is rebuilt from the file name,
  // which is still empty.
  config->FormShow();
  EXPECT_FALSE(config->ConfigChanged);
  EXPECT_EQ(config->windowTitle().toStdString(), "Configuration file: ");
}

TEST_F(AskeryWindows, ConfigEditsStayMarkedWhenTheWindowComesBackFromTheTaskbar) {
  config->show();
  QApplication::processEvents();
  config->SetControlText("editGuessCorrect", "Well done!");
  ASSERT_TRUE(config->ConfigChanged);
  // Restored after the desktop minimized it: the window system shows it
  // again, which is no new showing of the window.
  QShowEvent restored;
  // The QSpontaneKeyEvent helper marks any event as spontaneous, here a show event; notify then
  // delivers it straight to the window.
  QSpontaneKeyEvent::setSpontaneous(&restored);
  qApp->notify(config.get(), &restored);
  // A spontaneous show must not reset the flag, so the edit survives the restore.
  EXPECT_TRUE(config->ConfigChanged);
  // Answering No at OK leaves the configuration unsaved, and that marks the quiz in the main
  // window as changed.
  fake.Answer(ModalResult::No);
  config->btnAcceptClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
  EXPECT_TRUE(main->FChanged);

  // A new showing starts afresh.
  config->hide();
  // Hiding and then showing again is a program-initiated showing, and that resets ConfigChanged.
  config->show();
  QApplication::processEvents();
  EXPECT_FALSE(config->ConfigChanged);
}

TEST_F(AskeryWindows, ConfigOkWithoutChangesWritesTheRegistryWithoutAsking) {
  SetRegistryConfigFile("previous.cfg");
  // With nothing changed, OK writes the current name, here empty, to the registry at once.
  config->btnAcceptClick();
  EXPECT_TRUE(fake.messages.empty());
  EXPECT_EQ(RegistryConfigFile(), "");  // an empty name is written too
  EXPECT_FALSE(main->FChanged);
  EXPECT_EQ(config->result(), QDialog::Accepted);
}

TEST_F(AskeryWindows, ConfigOkAnsweredNoKeepsTheRegistryAndMarksTheQuiz) {
  SetRegistryConfigFile("previous.cfg");
  // The file is not created on disk, and the No answer must not write it, as the last check shows.
  config->FConfigFileName = dir.File("mine.cfg");
  config->chkIncludeHint->setChecked(true);  // a check box is an edit too
  fake.Answer(ModalResult::No);
  config->btnAcceptClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, kQuestionStart + dir.File("mine.cfg") + "?");
  EXPECT_EQ(fake.messages[0].type, MsgType::Confirmation);
  // The question offers Yes, No and Help, with help context 17000.
  EXPECT_EQ(fake.messages[0].buttons, tavrel::mbYes | tavrel::mbNo | tavrel::mbHelp);
  EXPECT_EQ(fake.messages[0].helpContext, 17000);
  // No keeps the earlier registry entry, because the configuration in the window was never saved.
  EXPECT_EQ(RegistryConfigFile(), "previous.cfg");
  EXPECT_TRUE(main->FChanged);
  EXPECT_EQ(config->result(), QDialog::Accepted);
  EXPECT_FALSE(FileExists(dir.File("mine.cfg")));

  // The close box and Escape close the window as OK does: the settings
  // changed are offered for saving, and the quiz is marked.
  main->FChanged = false;
  config->FormShow();
  config->editCheck->SetText("Closed by the box");
  fake.ClearRecords();
  fake.Answer(ModalResult::No);
  // reject() is what the close box and Escape reach.
  config->reject();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_EQ(fake.messages[0].text, kQuestionStart + dir.File("mine.cfg") + "?");
  EXPECT_TRUE(main->FChanged);
  // The edit stays in the window after the No answer.
  EXPECT_EQ(config->ControlText("editCheck"), "Closed by the box");
}

TEST_F(AskeryWindows, ConfigOkAnsweredYesSavesThenWritesTheRegistry) {
  config->FConfigFileName = dir.File("mine.cfg");
  config->editCheck->SetText("Check & go");
  // Yes first saves to FConfigFileName and only then writes that name to the registry.
  fake.Answer(ModalResult::Yes);
  config->btnAcceptClick();
  EXPECT_EQ(RegistryConfigFile(), dir.File("mine.cfg"));
  EXPECT_FALSE(config->ConfigChanged);
  ConfigValues back = configdoc::Defaults(configdoc::Program::Askery);
  // Reading the file back over the defaults shows the edited caption was written, "&" included.
  configdoc::LoadConfigFromFile(configdoc::Program::Askery, dir.File("mine.cfg"), back);
  EXPECT_EQ(back.Text("editCheck"), "Check & go");
}

TEST_F(AskeryWindows, ConfigSaveWithoutNameIsSaveAsAndCancelCountsAsNotSaved) {
  SetRegistryConfigFile("previous.cfg");
  config->editHint->SetText("Hint");
  // Yes to the save question, then the Save As dialog that follows, since no name is set, is
  // cancelled.
  fake.Answer(ModalResult::Yes).CancelSave();
  config->btnAcceptClick();
  EXPECT_EQ(RegistryConfigFile(), "previous.cfg");
  EXPECT_TRUE(config->ConfigChanged);
  ASSERT_EQ(fake.saveRequests.size(), 1u);
  // The filter keeps the pipe-separated description|pattern form.
  EXPECT_EQ(fake.saveRequests[0].filter, "Configuration files (*.cfg)|*.cfg");
  // No name is suggested while the window has none.
  EXPECT_EQ(fake.saveRequests[0].fileName, "");
}

TEST_F(AskeryWindows, ConfigSaveAsAppendsTheExtensionUnlessItIsThere) {
  struct Case {
    std::string chosen, expected;
  };
  // Worked cases: ".cfg" is matched case-sensitively, so "upper.CFG" still gains ".cfg", while
  // "a.cfg.old" is kept as chosen.
  for (const Case& c : {Case{"upper.CFG", "upper.CFG.cfg"}, Case{"plain", "plain.cfg"},
                        Case{"a.cfg.old", "a.cfg.old"}, Case{"b.cfg", "b.cfg"}}) {
    fake.ChooseSave(dir.File(c.chosen));
    // A fresh edit before each save makes every pass start with ConfigChanged set.
    config->editCheck->SetText("x");
    EXPECT_TRUE(config->SaveConfigFileAs());
    EXPECT_EQ(config->FConfigFileName, dir.File(c.expected));
    EXPECT_TRUE(FileExists(dir.File(c.expected))) << c.expected;
    EXPECT_FALSE(config->ConfigChanged);
    // After a save the caption reads "Configuration - " plus the full name, which differs from the
    // "Configuration file: " caption shown after a load.
    EXPECT_EQ(config->windowTitle().toStdString(), "Configuration - " + dir.File(c.expected));
  }
  // No replacement question is asked, since none of the chosen names existed.
  EXPECT_TRUE(fake.messages.empty());
}

TEST_F(AskeryWindows, ConfigSaveAsAsksBeforeReplacingAnExistingFile) {
  tavrel::testing::CheckConfigSaveAsAsksBeforeReplacing(*config, fake, dir, "editCheck");
}

TEST_F(AskeryWindows, ConfigFailedWriteIsReportedAndStaysChanged) {
  SetRegistryConfigFile("previous.cfg");
  // The folders in the path do not exist, so opening the file for writing fails.
  const std::string bad = dir.File("no/such/folder/x.cfg");
  config->FConfigFileName = bad;
  config->editCheck->SetText("changed");
  fake.Answer(ModalResult::OK);
  EXPECT_FALSE(config->SaveConfigFile());
  ASSERT_EQ(fake.messages.size(), 1u);
  // The message adds the system's error text after a CR LF.
  EXPECT_EQ(fake.messages[0].text, "Unable to save file: " + bad + "\r\nNo such file or directory");
  EXPECT_EQ(fake.messages[0].type, MsgType::Warning);
  EXPECT_TRUE(config->ConfigChanged);

  // At OK the failed save stops the registry update.
  fake.Answer(ModalResult::Yes).Answer(ModalResult::OK);
  // The queued Yes answers the save question and the OK answers the failure warning.
  config->btnAcceptClick();
  // The failed save leaves the registry with its earlier name.
  EXPECT_EQ(RegistryConfigFile(), "previous.cfg");

  // Save As into a folder that does not exist keeps the previous name.
  fake.ChooseSave(bad).Answer(ModalResult::OK);
  EXPECT_FALSE(config->SaveConfigFileAs());
  EXPECT_EQ(config->FConfigFileName, bad);
  EXPECT_TRUE(config->ConfigChanged);

  // The out-of-memory part needs memory limits the platform enforces, and is skipped where there
  // are none.
  if (!tavrel::testing::kMemoryLimitsWork) GTEST_SKIP() << "memory limits do not apply here";
  // A save that needs more memory than there is: reported, the file as it
  // was, the configuration still changed.
  dir.Write("big.cfg", "old");
  config->FConfigFileName = dir.File("big.cfg");
  // 4 MiB of text (4 << 20) against 1 MiB of headroom (1 << 20) makes the save's allocations fail.
  config->SetControlText("mmoInstructions", std::string(4 << 20, 'i'));
  // The lambda gives 0 only when the save failed, the flag is still set and the last message names
  // the file with the out-of-memory text; any other outcome gives 1.
  const int status = tavrel::testing::RunWithMemoryHeadroom(1 << 20, [&] {
    fake.Answer(ModalResult::OK);
    return !config->SaveConfigFile() && config->ConfigChanged &&
                   fake.messages.back().text == "Unable to save file: " + dir.File("big.cfg") +
                                                    "\r\nCannot allocate memory"
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  // The earlier content "old" shows the failed save did not replace the file.
  EXPECT_EQ(dir.Read("big.cfg"), "old");
}

TEST_F(AskeryWindows, ConfigFileThatRefusesASettingIsReportedAsNotSaved) {
  // The existing file's global element is never closed, so the file cannot take the new settings.
  const std::string text = "<tavrel-config-file><version>6</version><global></tavrel-config-file>";
  dir.Write("broken.cfg", text);
  config->FConfigFileName = dir.File("broken.cfg");
  config->editCheck->SetText("changed");
  fake.Answer(ModalResult::OK);
  EXPECT_FALSE(config->SaveConfigFile());
  ASSERT_EQ(fake.messages.size(), 1u);
  // Unlike the write failure above, this message carries no system error text.
  EXPECT_EQ(fake.messages[0].text, "Unable to save file: " + dir.File("broken.cfg"));
  EXPECT_TRUE(config->ConfigChanged);
  // The broken file keeps its exact bytes.
  EXPECT_EQ(dir.Read("broken.cfg"), text);
}

TEST_F(AskeryWindows, ConfigLoadAsksFirstAndMarksTheQuizModified) {
  ConfigValues other = configdoc::Defaults(configdoc::Program::Askery);
  other.text["editCheck"] = "Other";
  // The file to load differs from the defaults in one caption only.
  ASSERT_TRUE(
      configdoc::SaveConfigToFile(configdoc::Program::Askery, dir.File("other.cfg"), other, 6));

  // No to the question keeps the edited configuration and loads nothing.
  config->FConfigFileName = dir.File("mine.cfg");
  config->editCheck->SetText("Edited");
  // A changed configuration is offered for saving before loading; No here stops the load, so no
  // open dialog appears.
  fake.Answer(ModalResult::No);
  config->btnLoadClick();
  EXPECT_TRUE(fake.openRequests.empty());
  EXPECT_EQ(config->ControlText("editCheck"), "Edited");

  // With the flag cleared, no question is asked and the open dialog comes at once.
  config->ConfigChanged = false;
  main->SetStatusPanelText(1, "Config: ");
  fake.ChooseOpen(dir.File("other.cfg"));
  config->btnLoadClick();
  EXPECT_EQ(config->ControlText("editCheck"), "Other");
  EXPECT_EQ(config->FConfigFileName, dir.File("other.cfg"));
  EXPECT_EQ(config->windowTitle().toStdString(), "Configuration file: " + dir.File("other.cfg"));
  // The status panel shows only the file's base name, while the caption shows the full path.
  EXPECT_EQ(main->StatusPanelText(1), "Config: other.cfg");
  // A load marks the quiz changed but leaves the configuration itself unchanged.
  EXPECT_TRUE(main->FChanged);
  EXPECT_FALSE(config->ConfigChanged);

  // Nothing at all for an empty or missing name.
  main->FChanged = false;
  // An empty name and a missing file both return with no message and leave the name and flags
  // alone.
  config->LoadConfigFile("");
  config->LoadConfigFile(dir.File("missing.cfg"));
  EXPECT_FALSE(main->FChanged);
  EXPECT_EQ(config->FConfigFileName, dir.File("other.cfg"));
}

TEST_F(AskeryWindows, ConfigLoadOfAFileThatIsNoConfigurationWarnsAndKeepsTheOneInUse) {
  // The program's supplied configuration is the valid starting point.
  const std::string supplied = tavrel::testing::ReadFileBytes(tavrel::programFolder() + "english4.cfg");
  dir.Write("in-use.cfg", supplied);
  config->LoadConfigFile(dir.File("in-use.cfg"));
  main->SetStatusPanelText(1, "Config: in-use.cfg");
  main->FChanged = false;
  const ConfigValues inUse = config->Values();
  const QString caption = config->windowTitle();
  // Each candidate must be refused: half of the file, the file cut three bytes short, an empty
  // file, and a quiz file holding a complete configuration inside the quiz's own root element.
  const std::pair<std::string, std::string> files[] = {
      {"half.cfg", supplied.substr(0, supplied.size() / 2)},
      {"cut-at-the-end.cfg", supplied.substr(0, supplied.size() - 3)},
      {"empty.cfg", ""},
      {"quiz.aky", "<tavrel-askery-file>" + configdoc::MakeConfigXML(configdoc::Program::Askery, inUse) +
                       "</tavrel-askery-file>"},
  };
  for (const auto& [name, bytes] : files) {
    dir.Write(name, bytes);
    fake.ClearRecords();
    // Choose the file, then dismiss the warning with OK.
    fake.ChooseOpen(dir.File(name)).Answer(ModalResult::OK);
    config->btnLoadClick();
    ASSERT_EQ(fake.messages.size(), 1u) << name;
    // One warning names the file, says the configuration in use is kept, and offers only OK.
    EXPECT_EQ(fake.messages[0].text, "The file " + dir.File(name) +
                                         " cannot be read as a configuration file: it is damaged, "
                                         "incomplete or of another kind.\r\n"
                                         "The configuration in use has not been changed.");
    EXPECT_EQ(fake.messages[0].type, MsgType::Warning);
    EXPECT_EQ(fake.messages[0].buttons, tavrel::mbOK);
    EXPECT_EQ(config->FConfigFileName, dir.File("in-use.cfg"));
    EXPECT_EQ(config->windowTitle(), caption);
    EXPECT_EQ(main->StatusPanelText(1), "Config: in-use.cfg");
    // Values, caption, status panel, file name and quiz flag all stay as they were before the
    // attempt.
    EXPECT_EQ(config->Values().text, inUse.text);
    EXPECT_EQ(config->Values().checked, inUse.checked);
    EXPECT_FALSE(main->FChanged);
  }
  // OK afterwards still records the file in use in the registry.
  config->btnAcceptClick();
  EXPECT_EQ(RegistryConfigFile(), dir.File("in-use.cfg"));
}

TEST_F(AskeryWindows, ConfigOldFileLoadAndSupplidFileFillsEveryText) {
  // The old INI-style format, with [Askery] and [Global] sections whose keys are not named after
  // the controls.
  dir.Write("old.cfg", "[Askery]\r\nWelcome=Hi\r\nShowCaption=Reveal\r\n\r\n"
                       "[Global]\r\nBackCaption=Back\r\nIncludeBack=1\r\n");
  config->LoadConfigFile(dir.File("old.cfg"));
  // Welcome maps to mmoWelcome, ShowCaption to editShow, and IncludeBack=1 to a checked
  // chkIncludeBack.
  EXPECT_EQ(config->ControlText("mmoWelcome"), "Hi");
  EXPECT_EQ(config->ControlText("editShow"), "Reveal");
  EXPECT_TRUE(config->ControlChecked("chkIncludeBack"));
  EXPECT_EQ(config->windowTitle().toStdString(), "Configuration file: " + dir.File("old.cfg"));

  // The supplied configuration gives every box but the addresses a text.
  config->LoadConfigFile(tavrel::programFolder() + "english4.cfg");
  for (const auto& [name, text] : config->Values().text) {
    // Boxes whose name contains "URL" may stay empty in the supplied file, so they are skipped.
    if (name.find("URL") != std::string::npos) continue;
    EXPECT_FALSE(text.empty()) << name;
  }
  EXPECT_EQ(config->ControlText("editCheck"), "Check");
  EXPECT_EQ(config->ControlText("editTimesUp"), "Time's up! Now answer the questions.");
}

TEST_F(AskeryWindows, ConfigBrowseButtonsNeedASavedQuiz) {
  // Without a saved quiz there is no folder to make a link relative to.
  main->FFileName.clear();
  fake.Answer(ModalResult::OK);
  config->btnBrowseForNextExClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  // A warning with help context 5700 comes instead of the open dialog, and the box stays empty.
  EXPECT_EQ(fake.messages[0].helpContext, 5700);
  EXPECT_TRUE(fake.openRequests.empty());
  EXPECT_EQ(config->ControlText("editNextExURL"), "");

  // The quiz lives in dir/unit, with one target below it and one in the parent folder.
  ASSERT_EQ(mkdir(dir.File("unit").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir.File("unit/next").c_str(), 0755), 0);
  dir.Write("unit/quiz.aky", "");
  dir.Write("unit/next/two.htm", "");
  dir.Write("index.htm", "");
  main->FFileName = dir.File("unit/quiz.aky");
  fake.ClearRecords();
  fake.Answer(ModalResult::OK).ChooseOpen(dir.File("unit/next/two.htm"));
  config->btnBrowseForNextExClick();
  // The stored address is relative to the quiz's folder: unit/next/two.htm seen from unit gives
  // next/two.htm.
  EXPECT_EQ(config->ControlText("editNextExURL"), "next/two.htm");
  ASSERT_EQ(fake.openRequests.size(), 1u);
  // Only HTML files are offered.
  EXPECT_EQ(fake.openRequests[0].filter, "HTML files (*.htm, *.html)|*.htm;*.html");

  fake.ChooseOpen(dir.File("index.htm"));  // no second folder question
  config->btnBrowseForIndexClick();
  // A file in the parent folder gives a leading "../".
  EXPECT_EQ(config->ControlText("editContentsURL"), "../index.htm");

  // Cancelling the open dialog keeps the earlier address.
  fake.CancelOpen();
  config->btnBrowseForIndexClick();
  EXPECT_EQ(config->ControlText("editContentsURL"), "../index.htm");
}

TEST_F(AskeryWindows, ConfigInsertMenuOnlyForPageText) {
  config->show();
  // The Titles page holds a Tag 1 box, so both Insert items are enabled.
  config->PageControl1->setCurrentWidget(config->tabTitles);
  config->mmoInstructions->setFocus();
  QApplication::processEvents();
  // mnuInsertClick enables the items from the focused control before the menu is shown.
  config->mnuInsertClick();
  EXPECT_TRUE(config->mnuPicture->menuAction()->isEnabled());
  EXPECT_TRUE(config->mnuLink->menuAction()->isEnabled());

  config->PageControl1->setCurrentWidget(config->tabSettings);
  config->editGraphicURL->setFocus();
  QApplication::processEvents();
  // Focus must really sit on the URL box, or the disabled items would prove nothing.
  ASSERT_EQ(tavrel::FocusedControl(config.get()), config->editGraphicURL);
  config->mnuInsertClick();
  EXPECT_FALSE(config->mnuPicture->menuAction()->isEnabled());
  EXPECT_FALSE(config->mnuLink->menuAction()->isEnabled());
  // The picture item does nothing for a box of Tag 0.
  config->mnuInsertPicFromURLClick();
  EXPECT_EQ(config->ControlText("editGraphicURL"), "");
  config->hide();
}

TEST_F(AskeryWindows, ConfigColourChartOpensTheSuppliedPage) {
  config->spdColoursClick();
  ASSERT_EQ(fake.opened.size(), 1u);
  // Only the last part of the path is compared, since the program folder differs between installs.
  EXPECT_EQ(fake.opened[0].substr(fake.opened[0].rfind('/') + 1), "webcolours.htm");
  EXPECT_TRUE(FileExists(tavrel::programFolder() + "webcolours.htm"));

  // From here the fake shell reports that opening failed.
  fake.SetShellOpenFails(true);
  config->spdColoursClick();
  ASSERT_EQ(fake.messages.size(), 1u);
  EXPECT_TRUE(fake.messages[0].plain);
  // rfind at position 0 matches only at the start, so this checks that the message begins with the
  // phrase; any detail after it is not compared.
  EXPECT_EQ(fake.messages[0].text.rfind("Unable to run the program and load the file.", 0), 0u);
}

TEST_F(AskeryWindows, ConfigEmbeddedCopyFollowsTheWindow) {
  // The angle brackets must come out escaped in the XML.
  config->editCheck->SetText("<Check>");
  config->chkShuffleQs->setChecked(false);
  std::string xml;
  config->MakeConfigXML(xml);
  // The window's own XML must equal the document library's output for the same values.
  EXPECT_EQ(xml, configdoc::MakeConfigXML(configdoc::Program::Askery, config->Values()));
  EXPECT_NE(xml.find("<check-caption>&lt;Check&gt;</check-caption>"), std::string::npos);

  config->editCheck->SetText("other");
  config->chkShuffleQs->setChecked(true);
  // The configuration is read back from inside a quiz root element, as a quiz file stores it, and
  // replaces both edits.
  config->ReadConfigXML("<tavrel-askery-file>" + xml + "</tavrel-askery-file>");
  EXPECT_EQ(config->ControlText("editCheck"), "<Check>");
  EXPECT_FALSE(config->ControlChecked("chkShuffleQs"));
}

TEST_F(AskeryWindows, ConfigWindowPreviewsMarkupKeysAndHelp) {
  config->show();
  config->PageControl1->setCurrentWidget(config->tabPrompts);
  config->editGuessCorrect->setFocus();
  QApplication::processEvents();
  config->editGuessCorrect->SetText("Well done");
  config->editGuessCorrect->selectAll();
  ASSERT_EQ(config->editGuessCorrect->SelText(), "Well done");
  ASSERT_EQ(tavrel::FocusedControl(config.get()), config->editGuessCorrect);
  // Ctrl+Alt+B wraps the selected text of the focused box in <B>...</B>.
  QKeyEvent bold(QEvent::KeyPress, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, "b");
  QApplication::sendEvent(config->editGuessCorrect, &bold);
  EXPECT_EQ(config->ControlText("editGuessCorrect"), "<B>Well done</B>");

  // F1 sent to a box records that box's help context: 15000 for the prompt box, then 21600 for the
  // colour box.
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(config->editGuessCorrect, &f1);
  config->PageControl1->setCurrentWidget(config->tabSettings);
  config->editNavBarColor->setFocus();
  QApplication::processEvents();
  QApplication::sendEvent(config->editNavBarColor, &f1);
  EXPECT_EQ(fake.helpShown, (std::vector<int>{15000, 21600}));
  // The Help button reports 15000 here.
  config->btnHelpClick();
  EXPECT_EQ(fake.helpShown.back(), 15000);
  config->hide();
}
