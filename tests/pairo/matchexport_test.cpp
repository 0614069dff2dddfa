// The matching exports' plans: options, rows and answers of the select-list
// page, the drag-and-drop arrays, the refusals, the pages' names and list,
// hostile text, and no placeholder or section marker left in any variant.
#include "pairo/core/MatchExport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

#include "pairo/ScriptedRandom.h"
#include "pairo/core/LookAlike.h"
#include "shared/core/ConfigDocument.h"
#include "shared/core/TQList.h"
#include "support/FakePlatform.h"
#include "support/ResourceLimits.h"
#include "support/TempDir.h"

using pairo::testing::ScriptedRandom;

namespace {

// Code-page template holding each placeholder and section marker the select-list export fills,
// every line ending in CRLF; the last test requires that no bracketed token of it survives in any
// variant. The plain text inside [inclReading] and [inclTimer] lets the tests see whether each
// section was kept or dropped.
const char* const kCodeTemplate =
    "<html><title>[strPlainTitle]</title>\r\n"
    "[inclTimer]<p>[TimerValue] [strRemainingTime] [strTimesUp]</p>[/inclTimer]\r\n"
    "[inclInstructions]<p>[strInstructions]</p>[/inclInstructions]\r\n"
    "<script>\r\nvar a='[strShowReadingAgain]', b='[strStartReading]', c='[strClickToShow]';\r\n"
    "var s='[strYourScoreIs]', r='[ReadingFileName]';\r\n"
    "[CorrectAnswersArray][RightWrongChars]</script>\r\n"
    "<h1>[strExerciseTitle]</h1><h2>[strExerciseSubtitle]</h2><body "
    "background=\"[strGraphicURL]\">\r\n"
    "<table>[BeginItemRow]<tr><td>[FixedItem]</td><td>[MixedItems]</td>"
    "[BeginIndicatorBox]<td><input name=\"[IndicatorBoxName]\"></td>[EndIndicatorBox]</tr>\r\n"
    "[EndItemRow]</table>\r\n"
    "[CheckButton][NextExButton][ContentsButton][BackButton]\r\n"
    "[inclReading]<p>in a frameset</p>[/inclReading]\r\n"
    "<a href=\"[strContentsURL]\">c</a><a href=\"[strNextExURL]\">n</a>\r\n"
    "<i "
    "style=\"color:[strPageBGColor][strTitleColor][strExBGColor][strTextColor][strNavBarColor]\">"
    "</i></html>\r\n";

// Frameset template of three paired sections; the tests read which bodies survived from the words
// they leave in a row, e.g. "v3readingtimer" for the select-list export with a reading and a
// timer, and "v4readingno timer" for the drag export with a reading and no timer.
const char* const kFramesetTemplate =
    "<html><title>[strPlainTitle]</title>[V3BrowserVersion]v3[/V3BrowserVersion]"
    "[V4BrowserVersion]v4[/V4BrowserVersion][NoReading]none[/NoReading][Reading]reading[/Reading]"
    "[NoTimer]no timer[/NoTimer][Timer]timer[/Timer]"
    "<frame src=\"[CodeFileName]\"><frame src=\"[ReadingFileName]\"></html>\r\n";

// Drag-and-drop template that puts every caption, colour and address placeholder in its own
// single-quoted script string, so the escaping tests can find each filled value by its variable
// name, such as title='...' or check='...'; [FixedArray] and [DragArray] receive the FixedStuff
// and DragStuff assignments.
const char* const kDragTemplate =
    "<html><title>[strPlainTitle]</title>\r\n<script>\r\n"
    "[inclSlide]var slide=1;[/inclSlide][inclBack]var back=1;[/inclBack]"
    "[inclContents]var contents=1;[/inclContents][inclNextEx]var next=1;[/inclNextEx]"
    "[inclTimer]var timer=[TimerValue];[/inclTimer][inclParent]var parent=1;[/inclParent]\r\n"
    "var t1='[strShowReadingAgain]', t2='[strRemainingTime]', t3='[strTimesUp]';\r\n"
    "var rf='[ReadingFileName]', t4='[strStartReading]', t5='[strClickToShow]';\r\n"
    "var check='[strCheckCaption]', title='[strExerciseTitle]', sub='[strExerciseSubtitle]';\r\n"
    "var ins='[strInstructions]', gc='[strGuessCorrect]', gi='[strGuessIncorrect]';\r\n"
    "var score='[strYourScoreIs]', bc='[strBackCaption]', cc='[strContentsCaption]';\r\n"
    "var nc='[strNextExCaption]', cu='[strContentsURL]', nu='[strNextExURL]';\r\n"
    "var gu='[strGraphicURL]', c1='[strPageBGColor]', c2='[strTitleColor]';\r\n"
    "var c3='[strExBGColor]', c4='[strTextColor]', c5='[strNavBarColor]';\r\n"
    "var c6='[strPopupBGColor]', ok='[strOKCaption]';\r\n"
    "[FixedArray]\r\n[DragArray]\r\n</script></html>\r\n";

// Fills row i of the list: left text as the question, right text as its extra, and the fixed flag;
// every test numbers rows from 1.
void SetPair(TQList& l, int i, const std::string& left, const std::string& right,
             bool fixed = false) {
  l.SetQuestionText(i, left);
  l.SetQuestionExtra(i, right);
  l.SetQuestionFlag(i, fixed);
}

pairo::MatchExportInput Input(const std::string& fileName = "/out/match.htm") {
  pairo::MatchExportInput in;
  in.fileName = fileName;
  in.title = "Capitals";
  in.defaultRight = "???";
  in.config = configdoc::Defaults(configdoc::Program::Pairo);
  in.frameset.disk = kFramesetTemplate;
  in.code.disk = kCodeTemplate;
  in.dhtml.disk = kDragTemplate;
  return in;
}

// The pages the plan writes, by path.
std::map<std::string, std::string> Pages(const ExportPlan& plan) {
  // Only WritePage steps count; a later step for the same path would replace an earlier one, so
  // tests see one text per path.
  std::map<std::string, std::string> pages;
  for (const ExportStep& s : plan.steps)
    if (s.kind == ExportStep::Kind::WritePage) pages[s.path] = s.PageText();
  return pages;
}

// Paths of the WritePage steps in plan order, which tests compare to check the order in which
// pages are written.
std::vector<std::string> Paths(const ExportPlan& plan) {
  std::vector<std::string> paths;
  for (const ExportStep& s : plan.steps)
    if (s.kind == ExportStep::Kind::WritePage) paths.push_back(s.path);
  return paths;
}

// Collects every match of pattern in text: the first capture group when the pattern has one
// (it->size() counts the whole match too), else the whole match. For example, the pattern
// CorrectAnswers\[\d+\]=(\d+); over "CorrectAnswers[0]=1;" gives "1".
std::vector<std::string> All(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back(it->size() > 1 ? (*it)[1].str() : it->str());
  return found;
}

// The option texts of the first select list of the page.
std::vector<std::string> FirstOptions(const std::string& page) {
  // Assumes the page contains a select list; the search for its end starts at that list, so later
  // lists are not read.
  const auto start = page.find("<SELECT");
  const auto end = page.find("</SELECT>", start);
  // Each option runs from <OPTION> to the CRLF after it, so the page is expected to write one
  // option per line.
  return All(page.substr(start, end - start), "<OPTION>([^\r]*)\r\n");
}

// Builds the select-list export, records a non-fatal failure if it was refused, and returns the
// page stored under the input's file name, or an empty string when the plan has no such page.
std::string CodePage(TQList& l, const pairo::MatchExportInput& in, pairo::IMixRandom& random) {
  const pairo::MatchExport e = pairo::BuildSelectListExport(l, in, random);
  EXPECT_FALSE(e.refusal.has_value());
  return Pages(e.plan)[in.fileName];
}

}  // namespace

TEST(SelectListExport, EveryAnswerPointsAtItsOwnOptionAfterTheJumble) {
  TQList l;
  const std::vector<std::string> rights = {"Paris", "Madrid", "Rome", "Berlin", "Wien"};
  for (int i = 0; i < 5; ++i)
    SetPair(l, i + 1, "Country " + std::to_string(i + 1), rights[static_cast<size_t>(i)]);
  ScriptedRandom random({3, 0, 4, 1, 2});
  const std::string page = CodePage(l, Input(), random);
  const std::vector<std::string> options = FirstOptions(page);
  ASSERT_EQ(options.size(), 6u);
  EXPECT_EQ(options[0], "???");
  EXPECT_EQ(All(page, "<OPTION>").size(), 30u);  // the same six in every list
  const std::vector<std::string> answers = All(page, "CorrectAnswers\\[\\d+\\]=(\\d+);");
  ASSERT_EQ(answers.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(options[static_cast<size_t>(std::stoi(answers[static_cast<size_t>(i)]))],
              rights[static_cast<size_t>(i)]);
  // The mixed order must differ from the typed one, and the random source is reseeded exactly once
  // per export.
  EXPECT_NE(std::vector<std::string>(options.begin() + 1, options.end()), rights);
  EXPECT_EQ(random.reseeds, 1);
  // Select lists are named by even numbers from 0 and labelled with their row's left text.
  EXPECT_NE(page.find("<SELECT NAME=\"0\" CLASS=\"choice\" aria-label=\"Country 1\">"), std::string::npos);
}

// With an identity draw the options keep typed order. Paris and PARIS differ only in case and
// share option 1; the two distractor rows (empty left) each add a Lyon option but no row; the
// fixed Italy row adds neither option nor list; rows 7 and 8 differ only in case and share option
// 5, shown with entity references.
TEST(SelectListExport, FoldsCaseSharesOptionsOffersDistractorsEachTimeAndShowsFixedItems) {
  TQList l;
  SetPair(l, 1, "France", "Paris");
  SetPair(l, 2, "Capital of France", "PARIS");
  SetPair(l, 3, "", "Lyon");
  SetPair(l, 4, "", "Lyon");
  SetPair(l, 5, "Italy", "Rome", true);
  SetPair(l, 6, "Spain", "Madrid\r\nCapital");
  SetPair(l, 7, "\xC9tat", "\xC9t\xC9");
  SetPair(l, 8, "Summer", "\xE9t\xE9");
  // An option and a list's label show text: tags are left out, a lone "<" stays.
  SetPair(l, 9, "Is <b>2</b> < 3?", "<i>2</i> < 3 <b");
  ScriptedRandom identity;
  const std::string page = CodePage(l, Input(), identity);
  EXPECT_EQ(FirstOptions(page),
            (std::vector<std::string>{"???", "Paris", "Lyon", "Lyon", "Madrid Capital",
                                      "&Eacute;t&Eacute;", "2 &lt; 3 &lt;b"}));
  EXPECT_EQ(All(page, "CorrectAnswers\\[\\d+\\]=(\\d+);"),
            (std::vector<std::string>{"1", "1", "4", "5", "5", "6"}));
  // Rows: no row for distractors; the fixed item shows its text, no list.
  EXPECT_EQ(All(page, "<tr>").size(), 7u);
  EXPECT_NE(page.find("<td>Italy</td><td>Rome</td></tr>"), std::string::npos);
  EXPECT_NE(page.find("aria-label=\"Is 2 &lt; 3?\""), std::string::npos);
  // Each select list and its indicator input share a row: lists take even names, and each input
  // takes the odd name after its list.
  EXPECT_EQ(All(page, "<SELECT NAME=\"(\\d+)\""),
            (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
  EXPECT_EQ(All(page, "<input name=\"(\\d+)\">"),
            (std::vector<std::string>{"1", "3", "5", "7", "9", "11"}));
  // The line break became a blank in the exercise itself.
  EXPECT_EQ(l.GetQuestionExtra(6), "Madrid Capital");
}

// Right items a student cannot tell apart in a select list: blanks at
// either end, doubled or no-break; a reference against its letter; a letter
// and a combining accent against the letter typed whole; markup an option
// does not show.  Items that look different stay apart.
TEST(SelectListExport, RightItemsThatShowAlikeAreOneOptionRightForEachOfTheirRows) {
  // Expected options keep the first spelling met in each look-alike group, shown with single
  // blanks; the answers hold one index per typed pair (22), while the two trailing Oslo
  // distractors only add options.
  TQList l;
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"France", "Paris"},           {"Texas", "Paris "},
      {"Italy", "Rome"},             {"Ontario", " Paris"},
      {"Coffee", "caf&eacute;"},     {"Cafe", "café"},
      {"Bistro", "caf&#233;"},       {"Bar", "cafe&#769;"},
      {"Tavern", "caf&#xE9;"},       {"Apple", "New  York"},
      {"Big apple", "New&nbsp;York"}, {"State", "New	York"},
      {"Germany", "<b>Berlin</b>"},  {"Wall", "Berlin"},
      {"Typo", "Pari s"},            {"Plain", "cafe"},
      {"Sign", "&#8491;ngstr&ouml;m"}, {"Unit", "Ångström"},
      {"Dots 1", "a&#803;&#775;"},   {"Dots 2", "a&#775;&#803;"},
      {"Hangul", "&#4352;&#4449;"},  {"Syllable", "&#44032;"},
  };
  int i = 0;
  for (const auto& [left, right] : pairs) SetPair(l, ++i, left, right);
  SetPair(l, ++i, "", "Rome ");  // a distractor that shows as a row's item: that option
  SetPair(l, ++i, "", "Oslo");   // distractors of their own: each time
  SetPair(l, ++i, "", "Oslo");
  ScriptedRandom identity;
  const std::string page = CodePage(l, Input(), identity);
  const std::vector<std::string> options = FirstOptions(page);
  EXPECT_EQ(options, (std::vector<std::string>{"???", "Paris", "Rome", "caf&eacute;",
                                               "New York", "Berlin", "Pari s", "cafe",
                                               "&#8491;ngstr&ouml;m", "a&#803;&#775;",
                                               "&#4352;&#4449;", "Oslo", "Oslo"}));
  const std::vector<std::string> answers = All(page, "CorrectAnswers\\[\\d+\\]=(\\d+);");
  // In pair order: the three Paris spellings 1, Italy 2, the five café spellings 3, the three New
  // York spellings 4, both Berlins 5, then Pari s 6 and cafe 7 on their own, and each later
  // look-alike pair one shared index.
  EXPECT_EQ(answers, (std::vector<std::string>{"1", "1", "2", "1", "3", "3", "3", "3", "3", "4",
                                               "4", "4", "5", "5", "6", "7", "8", "8", "9", "9",
                                               "10", "10"}));
}

// An option holds a picture as its text: pictures of the same text are one
// option there.
TEST(SelectListExport, PicturesAreOfferedByTheirText) {
  // An option shows a picture's alt text, and a hidden span adds nothing, so the red and crimson
  // pictures share option 1 while blue gets 2.
  TQList l;
  SetPair(l, 1, "Red flag", "<img src=\"red.png\" alt=\"red\">");
  SetPair(l, 2, "Blue flag", "<img src=\"blue.png\" alt=\"blue\">");
  SetPair(l, 3, "Crimson flag", "<img src=\"crimson.png\" alt=\"red\"><span hidden>!</span>");
  ScriptedRandom identity;
  const std::string page = CodePage(l, Input(), identity);
  EXPECT_EQ(FirstOptions(page), (std::vector<std::string>{"???", "red", "blue"}));
  EXPECT_EQ(All(page, "CorrectAnswers\\[\\d+\\]=(\\d+);"), (std::vector<std::string>{"1", "2", "1"}));
}

TEST(SelectListExport, RowsWithNothingToMatchAreNotScoredAndMarkerTextStaysWhole) {
  TQList l;
  SetPair(l, 1, "A", "a");
  SetPair(l, 2, "B", "");
  SetPair(l, 3, "C", "x\xA6|1|\xA6y");
  SetPair(l, 4, "", "");
  ScriptedRandom identity;
  const std::string page = CodePage(l, Input(), identity);
  // Each select list has its own entry: the empty row gets 0, C keeps 2.
  EXPECT_NE(page.find("CorrectAnswers[0]=1;\r\nCorrectAnswers[1]=0;\r\nCorrectAnswers[2]=2;\r\n"),
            std::string::npos);
  EXPECT_EQ(FirstOptions(page), (std::vector<std::string>{"???", "a", "x&#166;|1|&#166;y"}));
  // Count() reports 3 afterwards; the all-empty fourth row is not among them.
  EXPECT_EQ(l.Count(), 3);
}

// Only row A has an answer to mix: B is fixed and C has none. One is below two, so the export
// refuses; the plan stays empty, with no reading page although one was asked for, and the random
// source is never reseeded, so the check comes before the jumble.
TEST(SelectListExport, FewerThanTwoAnswersToMixRefusesBeforeAnyPage) {
  TQList l;
  SetPair(l, 1, "A", "a");
  SetPair(l, 2, "B", "b", true);
  SetPair(l, 3, "C", "");
  pairo::MatchExportInput in = Input();
  in.reading.include = true;
  in.reading.output = "<html>reading</html>";
  ScriptedRandom random;
  const pairo::MatchExport e = pairo::BuildSelectListExport(l, in, random);
  ASSERT_TRUE(e.refusal.has_value());
  EXPECT_EQ(e.refusal->text, "You don't have enough mixable answers to create an exercise.");
  EXPECT_EQ(e.refusal->helpContext, 0);
  EXPECT_TRUE(e.plan.steps.empty());
  EXPECT_EQ(random.reseeds, 0);
}

// The chosen file sits in a folder whose name has dots; the reading and code pages take the chosen
// file's base name ex with r.htm and c.htm added, in the same folder, and are written in the order
// reading, frameset, code.
TEST(SelectListExport, WithAReadingNamesComeFromTheChosenFileAndAnUnwrittenReadingIsReported) {
  TQList l;
  SetPair(l, 1, "A", "a");
  SetPair(l, 2, "B", "b");
  pairo::MatchExportInput in = Input("/out/unit.1.htm/ex.html");
  in.reading.include = true;
  in.reading.timer = true;
  in.reading.output = "<html>reading</html>";
  in.code.disk.reset();
  in.code.store = kCodeTemplate;
  ScriptedRandom random;
  const pairo::MatchExport e = pairo::BuildSelectListExport(l, in, random);
  ASSERT_FALSE(e.refusal.has_value());
  EXPECT_EQ(Paths(e.plan),
            (std::vector<std::string>{"/out/unit.1.htm/exr.htm", "/out/unit.1.htm/ex.html",
                                      "/out/unit.1.htm/exc.htm"}));
  auto pages = Pages(e.plan);
  const std::string frameset = pages["/out/unit.1.htm/ex.html"];
  // With a reading and a timer the frameset keeps the v3, reading and timer bodies and refers to
  // its companions by bare file name.
  EXPECT_NE(frameset.find("v3readingtimer<frame src=\"exc.htm\"><frame src=\"exr.htm\">"),
            std::string::npos);
  EXPECT_NE(pages["/out/unit.1.htm/exc.htm"].find("<p>in a frameset</p>"), std::string::npos);
  // The code page keeps its timer section with the value filled (1 here).
  EXPECT_NE(pages["/out/unit.1.htm/exc.htm"].find("<p>1 Remaining time: "), std::string::npos);
  // Without a reading the timer box still keeps the timer's section, and the
  // buttons leave "parent." out.
  in.reading.include = false;
  // Button captions and the next-exercise address come from the config's text and checked maps.
  in.config.text["editBack"] = "Back";
  in.config.text["editNextEx"] = "Next";
  in.config.text["editNextExURL"] = "n.htm";
  in.config.checked["chkIncludeNextEx"] = true;
  const std::string alone = Pages(pairo::BuildSelectListExport(l, in, random).plan)[in.fileName];
  EXPECT_NE(alone.find("<p>1 Remaining time: "), std::string::npos);
  EXPECT_EQ(alone.find("<p>in a frameset</p>"), std::string::npos);
  EXPECT_NE(alone.find("onClick=\"location='n.htm'\""), std::string::npos);

  // Replays the first plan (the one with a reading) through a writer that fails only for the
  // reading page; the dialogs take the scripted answers in turn.
  tavrel::testing::FakePlatform ui;
  ui.Answer(tavrel::ModalResult::OK).Answer(tavrel::ModalResult::No);
  const ExportOutcome out =
      RunExportPlan(e.plan, nullptr, [](const std::string& path, const std::string&) {
        return path.find("exr.htm") == std::string::npos;
      });
  // The file list names only the pages written, joined by CRLF and without their folder.
  EXPECT_EQ(out.list, "ex.html\r\nexc.htm");
  const std::vector<std::string> texts = ui.MessageTexts();
  ASSERT_EQ(texts.size(), 3u);
  // Messages in order: the failed reading write, the note about the code template that had no disk
  // copy, then the final report.
  EXPECT_EQ(texts[0], "Unable to save file: exr.htm");
  EXPECT_EQ(texts[1], "Unable to find source file pairoc.ht_. Reverting to default.");
  EXPECT_EQ(texts[2].rfind("Pairo has created the following files:", 0), 0u);
}

// Every list offers every option, so size grows with the square of the rows: 1700 rows of 1701
// options of about 28 to 29 bytes each ("<OPTION>Capital number 1234" plus CRLF) come to roughly
// 84 MB.
TEST(SelectListExport, PagesOfEveryAnswerInEveryRowAreAskedAboutAndWrittenInLittleMemory) {
  auto distinct = [](TQList& l, int n) {
    for (int i = 1; i <= n; ++i)
      SetPair(l, i, "Country " + std::to_string(i), "Capital number " + std::to_string(i));
  };
  ScriptedRandom identity;
  {
    // About 84 MB: asked first, and No writes nothing.
    TQList l;
    distinct(l, 1700);
    const pairo::MatchExport e = pairo::BuildSelectListExport(l, Input(), identity);
    tavrel::testing::FakePlatform ui;
    ui.Answer(tavrel::ModalResult::No);
    // Counts writer calls; answering No to the size question must leave the count at zero, with no
    // report shown.
    int writes = 0;
    const ExportOutcome out =
        RunExportPlan(e.plan, nullptr, [&writes](const std::string&, const std::string&) {
          ++writes;
          return true;
        });
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(out.reported);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("The page will be about 8", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].buttons, tavrel::mbYesNo);
  }
  // The second half needs the platform to enforce a memory limit.
  if (!tavrel::testing::kMemoryLimitsWork) GTEST_SKIP() << "memory limits do not apply here";
  // About 42 MB written where the program may take 16 MB more.
  tavrel::testing::TempDir dir;
  TQList l;
  distinct(l, 1200);
  const pairo::MatchExportInput in = Input(dir.File("big.htm"));
  // 16 << 20 is 16,777,216 bytes of headroom, well under the roughly 42 MB page (1200 rows × 1201
  // options), so the run has to write the page without holding it whole; status 0 means the root
  // page was written.
  const int status = tavrel::testing::RunWithMemoryHeadroom(16 << 20, [&] {
    tavrel::testing::FakePlatform ui;
    ui.Answer(tavrel::ModalResult::No);
    const ExportOutcome out = RunExportPlan(pairo::BuildSelectListExport(l, in, identity).plan, nullptr);
    return out.rootWritten ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  struct stat st {};
  ASSERT_EQ(::stat(in.fileName.c_str(), &st), 0);
  EXPECT_GT(st.st_size, 40 * 1000 * 1000);
  // The last 200 bytes must hold the template's closing line, showing the page was written to its
  // end.
  const std::string tail = tavrel::testing::ReadFileBytes(in.fileName).substr(
      static_cast<size_t>(st.st_size) - 200);
  EXPECT_NE(tail.find("</i></html>\r\n"), std::string::npos);
}

// Seven rows: C has no right item, the row with a blank left is a distractor, E is fixed, and the
// last is empty. The arrays are indexed by position among the first six rows (0 to 5): FixedStuff
// skips C and the distractor, DragStuff skips only C.
TEST(DragDropExport, ArraysFollowItemNumbersWithTheirMatchNumbers) {
  TQList l;
  SetPair(l, 1, "A", "x");
  SetPair(l, 2, "B", "y");
  SetPair(l, 3, "C", "");
  SetPair(l, 4, "D", "y ");
  SetPair(l, 5, " ", "z");
  SetPair(l, 6, "E", "Y", true);
  SetPair(l, 7, "", "");
  pairo::MatchExportInput in = Input();
  const pairo::MatchExport e = pairo::BuildDragDropExport(l, in);
  const std::string page = Pages(e.plan)["/out/match.htm"];
  EXPECT_EQ(All(page, "FixedStuff\\[(\\d+)\\] = new Array\\(\\)"),
            (std::vector<std::string>{"0", "1", "3", "5"}));
  EXPECT_EQ(All(page, "DragStuff\\[(\\d+)\\] = new Array\\(\\)"),
            (std::vector<std::string>{"0", "1", "3", "4", "5"}));
  // Match numbers are the 1-based row of the first look-alike card: x 1, y and "y " 2 (a trailing
  // blank does not count), z 5, and Y 6, because case counts here.
  EXPECT_EQ(All(page, "DragStuff\\[\\d+\\]\\[1\\] = (\\d+);"),
            (std::vector<std::string>{"1", "2", "2", "5", "6"}));
  // D's fixed entry carries its card's match number.
  EXPECT_EQ(All(page, "FixedStuff\\[3\\]\\[1\\] = (\\d+);"), (std::vector<std::string>{"2"}));
  EXPECT_NE(page.find("DragStuff[3][0]='y ';"), std::string::npos);  // the card as typed
  EXPECT_NE(page.find("DragStuff[3][3]='y';"), std::string::npos);   // its name: no blank at its end
  // Index 2 is the fixed flag: 1 for E, 0 for the distractor.
  EXPECT_NE(page.find("DragStuff[5][2] = 1;"), std::string::npos);
  EXPECT_NE(page.find("DragStuff[4][2] = 0;"), std::string::npos);
  // The slide section survives for this list but not for the one-pair list below.
  EXPECT_NE(page.find("var slide=1;"), std::string::npos);
  // The trailing all-empty row is not counted.
  EXPECT_EQ(l.Count(), 6);

  TQList plain;
  SetPair(plain, 1, "A", "x");
  const std::string noSlide = Pages(pairo::BuildDragDropExport(plain, in).plan)["/out/match.htm"];
  EXPECT_EQ(noSlide.find("slide"), std::string::npos);
  // The drag plan's report question offers Yes and No, and the plan is not multi-page.
  EXPECT_EQ(e.plan.reportButtons, tavrel::mbYesNo);
  EXPECT_FALSE(e.plan.multiPage);
}

// A card shows its right item with its markup: cards a student cannot tell
// apart share a match number, so either is right in either place; cards that
// look different (letter case, a picture, bold, a subscript) do not.
TEST(DragDropExport, CardsThatLookAlikeShareTheirMatchNumber) {
  // Each card's expected number is the 1-based position of the first card that looks the same:
  // paris at 3 stays apart from Paris, <strong>Paris </strong> joins bold card 4, card 18 joins 16
  // though its alt is empty, card 19 joins 17, and the styled picture stays apart at 20. Both
  // arrays carry the same numbers.
  TQList l;
  const std::vector<std::pair<std::string, int>> cards = {
      {"Paris", 1},
      {"Paris ", 1},
      {"paris", 3},
      {"<b>Paris</b>", 4},
      {"<strong>Paris </strong>", 4},
      {"<b>Pa</b><b>ris</b>", 4},
      {"<span>Paris</span><span hidden>x</span><!-- y -->", 1},
      {"caf&eacute;", 8},
      {"cafe&#769;", 8},
      {"caf\xE9", 8},
      {"New&nbsp;&nbsp;York", 11},
      {"New York", 11},
      {"NewYork", 13},
      {" Rome<br>", 14},
      {"Rome\r\n", 14},
      {"<img src=\"red.png\" alt=\"red\">", 16},
      {"<img alt=\"red\" src=\"blue.png\">", 17},
      {"<IMG SRC=red.png ALT='' id=flag title=x>", 16},
      {"<img src=\"blue.png\">", 17},
      {"<img src=\"blue.png\" style=\"width:2em\">", 20},
      {"H<sub>2</sub>O", 21},
      {"H2O", 22},
      {"H<SUB>2</SUB>O<script>x</script>", 21},
      {"<ruby>A<rt>a</rt></ruby>", 24},
      {"Aa", 25},
  };
  for (size_t i = 0; i < cards.size(); ++i)
    SetPair(l, static_cast<int>(i) + 1, "L" + std::to_string(i + 1), cards[i].first);
  const std::string page = Pages(pairo::BuildDragDropExport(l, Input()).plan)["/out/match.htm"];
  std::vector<std::string> expected;
  for (const auto& c : cards) expected.push_back(std::to_string(c.second));
  EXPECT_EQ(All(page, "DragStuff\\[\\d+\\]\\[1\\] = (\\d+);"), expected);
  EXPECT_EQ(All(page, "FixedStuff\\[\\d+\\]\\[1\\] = (\\d+);"), expected);
  // Each card keeps its own text and markup, and is named by its text.
  EXPECT_NE(page.find("DragStuff[2][0]='paris';"), std::string::npos);
  EXPECT_NE(page.find("DragStuff[15][0]='<img src=\"red.png\" alt=\"red\">';"), std::string::npos);
  // A picture card is named by its alt text.
  EXPECT_NE(page.find("DragStuff[15][3]='red';"), std::string::npos);
  // Inside the script string the end tag's slash is escaped.
  EXPECT_NE(page.find("DragStuff[20][0]='H<sub>2<\\/sub>O';"), std::string::npos);
  EXPECT_NE(page.find("DragStuff[20][3]='H2O';"), std::string::npos);
}

// Unicode's default ignorable characters show nothing, in every plane, and
// count for nothing; the zero-width joiner and non-joiner change how letters
// and emoji are drawn and count.  Letters typed in parts are the letters
// typed whole (normal form C), whatever nothing-showing character stands
// between.
TEST(LookAlike, CharactersThatShowNothingCountForNothingButTheJoinersCount) {
  // Pairs of texts, and whether LookAlikeKey, with false as its second argument, must give them
  // equal keys.
  struct Case {
    const char* a;
    const char* b;
    bool alike;
  };
  const Case cases[] = {
      {"Berlin", "Berlin&#8206;", true},                    // left-to-right mark
      {"Berlin", "&#x202B;Ber\xADlin&#8236;", true},        // embedding, soft hyphen
      {"Berlin", "&#917505;Berlin&#917631;", true},          // language tag, cancel tag
      {"Berlin", "Ber&#119155;lin", true},                   // musical begin beam
      {"Berlin", "Ber&#6158;lin&#8288;", true},              // Mongolian vowel separator, word joiner
      {"Berlin", "&#4447;Berlin&#12644;", true},             // Hangul fillers
      {"Berlin", "Berlin&#65279;&#8203;&#847;&#1564;", true},  // BOM, ZWSP, CGJ, Arabic letter mark
      {"&#9786;", "&#9786;&#65039;", true},                  // emoji variation selector
      {"&#33995;", "&#33995;&#917760;", true},               // ideographic variation selector
      {"Berlin", "Berlin&#8205;", false},                    // zero-width joiner
      {"&#1605;&#1740;", "&#1605;&#8204;&#1740;", false},     // zero-width non-joiner
      {"&#128104;&#128105;", "&#128104;&#8205;&#128105;", false},
      {"Berlin", "Berl&#1600;in", false},                    // a tatweel shows
      {"caf&#233;", "cafe&#769;", true},
      {"caf&#233;", "cafe&#8206;&#769;", true},
      {"&#7692;&#775;", "D&#775;&#803;", true},               // marks in canonical order
      {"&#44032;", "&#4352;&#4449;", true},                   // Hangul by rule
      {"&#8491;", "\xC5", true},                              // a singleton
      {"&#55357;", "&#65533;", true},                         // no character: the replacement
  };
  for (const Case& c : cases)
    EXPECT_EQ(pairo::LookAlikeKey(c.a, false) == pairo::LookAlikeKey(c.b, false), c.alike)
        << c.a << " / " << c.b;
  // A text of nothing but such characters is an empty one; a joiner stays.
  EXPECT_EQ(pairo::LookAlikeKey("&#8206;&#65039;\xAD", false), U"");
  EXPECT_EQ(pairo::LookAlikeKey("&#8205;", false), U"\u200D");
}

// The count stops at the first row whose two sides are both empty: emptying row 5 of 20 leaves 4.
// The long-exercise question appears from 13 items on, not at 12, with Yes, No and Cancel.
TEST(DragDropExport, LongExercisesAreCountedToTheFirstEmptyPair) {
  TQList l;
  for (int i = 1; i <= 20; ++i) SetPair(l, i, "L" + std::to_string(i), "R" + std::to_string(i));
  EXPECT_EQ(pairo::CountItemsForWarning(l), 20);
  SetPair(l, 5, "", "");
  EXPECT_EQ(pairo::CountItemsForWarning(l), 4);
  EXPECT_FALSE(pairo::LongExerciseQuestion(12).has_value());
  const auto q = pairo::LongExerciseQuestion(13);
  ASSERT_TRUE(q.has_value());
  EXPECT_EQ(q->text.rfind("You have 13 items in this exercise. Including such", 0), 0u);
  EXPECT_EQ(q->buttons, tavrel::mbYesNoCancel);
}

// For drag-and-drop the order is reading, code, frameset, unlike the select-list export, and the
// dotted folder name is kept whole.
TEST(DragDropExport, WithAReadingTheFramesetNamesTheCompanionPagesOfTheChosenFolder) {
  TQList l;
  SetPair(l, 1, "A", "x");
  pairo::MatchExportInput in = Input("/out/unit.htm.d/ex.htm");
  in.reading.include = true;
  in.reading.output = "<html>reading</html>";
  const pairo::MatchExport withPage = pairo::BuildDragDropExport(l, in);
  EXPECT_EQ(Paths(withPage.plan),
            (std::vector<std::string>{"/out/unit.htm.d/exr.htm", "/out/unit.htm.d/exc.htm",
                                      "/out/unit.htm.d/ex.htm"}));
  EXPECT_EQ(withPage.plan.viewQuestion, "Would you like to view the exercise now?");
  auto pages = Pages(withPage.plan);
  EXPECT_NE(pages["/out/unit.htm.d/exc.htm"].find("var rf='exr.htm'"), std::string::npos);
  EXPECT_NE(pages["/out/unit.htm.d/ex.htm"].find(
                "v4readingno timer<frame src=\"exc.htm\"><frame src=\"exr.htm\">"),
            std::string::npos);

  // An address in place of reading text: no reading page is written, the frameset gets a frame
  // that writes an empty document, the code page gets the address with its trailing blank trimmed
  // and its apostrophe percent-encoded, and the timer section is kept.
  in.reading.timer = true;
  in.reading.output = "http://example.org/read'ing.htm ";
  const pairo::MatchExport address = pairo::BuildDragDropExport(l, in);
  EXPECT_EQ(Paths(address.plan).size(), 2u);
  pages = Pages(address.plan);
  EXPECT_NE(pages["/out/unit.htm.d/ex.htm"].find("<frame src=\"javascript:document.write('');\">"),
            std::string::npos);
  EXPECT_NE(pages["/out/unit.htm.d/exc.htm"].find("var rf='http://example.org/read%27ing.htm'"),
            std::string::npos);
  EXPECT_NE(pages["/out/unit.htm.d/exc.htm"].find("var timer=1;"), std::string::npos);
}

TEST(MatchExports, HostileTextStaysInsideItsStringAndFillsNoPlaceholder) {
  // Holds every character that could end a script string, a tag or a line, plus a placeholder name
  // that must not be filled.
  const std::string hostile = "It's \"x\" \\ </script> [strNextExURL]\r\nnext";
  TQList l;
  SetPair(l, 1, hostile, hostile);
  SetPair(l, 2, "B", "b");
  pairo::MatchExportInput in = Input();
  in.title = hostile;
  // Every caption becomes the hostile text except the next-exercise address NEXT, which lets the
  // tests count where addresses land.
  for (auto& [name, value] : in.config.text) value = hostile;
  in.config.text["editNextExURL"] = "NEXT";
  in.config.checked["chkIncludeNextEx"] = true;

  const std::string drag = Pages(pairo::BuildDragDropExport(l, in).plan)["/out/match.htm"];

  // Script-string form on the select-list page: apostrophe and backslash escaped, </ written as
  // <\/, and [ as \x5B so no placeholder forms.
  const std::string escaped = "It\\'s \"x\" \\\\ <\\/script> \\x5BstrNextExURL]";
  // An end tag the text never opened is left out.
  EXPECT_NE(drag.find("title='It\\'s \"x\" \\\\  &#91;strNextExURL]<BR>\\r\\nnext',"),
            std::string::npos);
  // Captions keep the end tag as <\/script>, write quotes as &quot; and line breaks as \r\n.
  EXPECT_NE(
      drag.find("check='It\\'s &quot;x&quot; \\\\ <\\/script> \\x5BstrNextExURL]\\r\\nnext',"),
      std::string::npos);
  // A card shows its text as the title does; it is named as an option is:
  // the tag left out, the blanks around it one.
  EXPECT_NE(drag.find("DragStuff[0][0]='It\\'s \"x\" \\\\  &#91;strNextExURL]<BR>\\r\\nnext';"),
            std::string::npos);
  EXPECT_NE(drag.find("DragStuff[0][3]='It\\'s \"x\" \\\\ &#91;strNextExURL] next';"),
            std::string::npos);
  // The hostile text did not end the script early: its closing tag comes after the last array
  // entry.
  EXPECT_GT(drag.find("</script>"), drag.find("DragStuff[1][2]"));
  // NEXT appears once, so no typed text was filled with the address.
  EXPECT_EQ(All(drag, "NEXT").size(), 1u);

  ScriptedRandom identity;
  const std::string select = CodePage(l, in, identity);
  // On the select page, too, the script closes only after winwrongchar=.
  EXPECT_GT(select.find("</script>", select.find("<script>")), select.find("winwrongchar="));
  EXPECT_EQ(All(select, "NEXT").size(), 2u);  // the button and the link, nothing typed
  // Options drop the tag, turn the line break into a blank and show [ as &#91;.
  EXPECT_NE(select.find("<OPTION>It's \"x\" \\ &#91;strNextExURL] next\r\n"),
            std::string::npos);
  EXPECT_NE(select.find("aria-label=\"It's &quot;x&quot; \\ &#91;strNextExURL] next\""),
            std::string::npos);
  EXPECT_NE(select.find("var s='" + escaped + "\\r\\nnext'"), std::string::npos);
  // Colour values land inside an attribute, so quotes become &quot;.
  EXPECT_NE(select.find("color:It's &quot;x&quot;"), std::string::npos);
}

// Both exports, with and without a reading and a timer, must leave no bracketed letters-only token
// such as [strPlainTitle] or [/inclTimer]; reading pages are skipped because their text is given,
// not built from a template.
TEST(MatchExports, NoVariantLeavesAPlaceholderOrSectionMarker) {
  for (const bool reading : {false, true}) {
    for (const bool timer : {false, true}) {
      TQList l;
      SetPair(l, 1, "A", "a", true);
      SetPair(l, 2, "B", "b");
      SetPair(l, 3, "C", "c");
      pairo::MatchExportInput in = Input();
      in.reading.include = reading;
      in.reading.timer = timer;
      in.reading.output = "<html>reading</html>";
      // Instructions text keeps the instructions section and fills its placeholder.
      in.config.text["mmoInstructions"] = "Do it";
      ScriptedRandom random;
      std::vector<std::pair<std::string, std::string>> pages;
      for (const auto& p : Pages(pairo::BuildSelectListExport(l, in, random).plan))
        pages.push_back(p);
      for (const auto& p : Pages(pairo::BuildDragDropExport(l, in).plan)) pages.push_back(p);
      for (const auto& [path, page] : pages) {
        if (path.find("r.htm") != std::string::npos) continue;
        SCOPED_TRACE(path + (reading ? " reading" : "") + (timer ? " timer" : ""));
        EXPECT_EQ(All(page, "\\[/?[A-Za-z]+\\]"), std::vector<std::string>{});
      }
    }
  }
}
