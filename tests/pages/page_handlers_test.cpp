// The inline handlers of the controls that the pages write themselves (a
// Check button's onClick, a link button's "parent.location=...", Back's
// "history.back()"), on every page kind, with and without a reading: in the
// markup, in the script strings that a page script puts into markup, and in
// what a script gives setAttribute.  A browser looks a name such a handler
// reads up on the element, its form and the document before the window, so
// every such name must be one that gives a teacher's element the prefix.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "askery/core/QuizExport.h"
#include "gridel/core/CrosswordExport.h"
#include "gridel/core/LetterGrid.h"
#include "pairo/core/MatchExport.h"
#include "shared/core/ConfigDocument.h"
#include "shared/core/ReadingPage.h"
#include "shared/core/TQList.h"

namespace {

std::string Template(const std::string& name) {
  std::ifstream f(std::string(TAVREL_SOURCE_DIR) + "/templates/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every button and link the configuration can add, with plain texts.
ConfigValues Config(configdoc::Program program) {
  ConfigValues c = configdoc::Defaults(program);
  for (auto& [box, value] : c.checked) value = true;
  for (auto& [box, value] : c.text)
    if (value.empty()) value = box.find("URL") != std::string::npos ? "next.htm" : "Word";
  return c;
}

ExportReading Reading(bool attached, int browserVersion) {
  ExportReading r;
  if (!attached) return r;
  r.include = true;
  r.timer = true;
  ReadingPageInput in;
  in.title = "Reading";
  in.text = "A text.";
  r.output = BuildReadingPage(Template("tavrelr.ht_"), browserVersion, in);
  return r;
}

class FirstDraw : public pairo::IMixRandom {
 public:
  void Reseed() override {}
  int Below(int) override { return 0; }
};

void AddPages(const ExportPlan& plan, std::vector<std::string>& pages) {
  for (const ExportStep& s : plan.steps)
    if (s.kind == ExportStep::Kind::WritePage) pages.push_back(s.PageText());
}

// Every page of every export of the three programs.
std::vector<std::string> EveryPage() {
  std::vector<std::string> pages;
  for (const bool reading : {false, true}) {
    askery::QuizExportInput quiz;
    quiz.fileName = "/out/quiz.htm";
    quiz.title = "Quiz";
    quiz.config = Config(configdoc::Program::Askery);
    quiz.frameset.disk = Template("askery.ht_");
    quiz.welcome.disk = Template("askeryw.ht_");
    quiz.code.disk = Template("askeryc.ht_");
    quiz.dhtml.disk = Template("daskery.ht_");
    TQList questions;
    for (int i = 0; i < 2; ++i) {
      const int n = questions.AddQuestion();
      questions.SetQuestionText(n, "Question");
      questions.SetAnswer(n, 1, "yes", "", 1);
    }
    quiz.reading = Reading(reading, 3);
    AddPages(askery::BuildFramesExport(questions, quiz), pages);
    quiz.reading = Reading(reading, 4);
    AddPages(askery::BuildSinglePageExport(questions, quiz), pages);

    pairo::MatchExportInput match;
    match.fileName = "/out/match.htm";
    match.title = "Match";
    match.defaultRight = "???";
    match.config = Config(configdoc::Program::Pairo);
    match.frameset.disk = Template("pairo.ht_");
    match.code.disk = Template("pairoc.ht_");
    match.dhtml.disk = Template("dpairo.ht_");
    TQList pairs;
    const char* const rows[][2] = {{"France", "Paris"}, {"Spain", "Madrid"}, {"Italy", "Rome"}};
    for (int i = 0; i < 3; ++i) {
      pairs.SetQuestionText(i + 1, rows[i][0]);
      pairs.SetQuestionExtra(i + 1, rows[i][1]);
    }
    pairs.SetQuestionFlag(2, true);
    FirstDraw random;
    match.reading = Reading(reading, 3);
    AddPages(pairo::BuildSelectListExport(pairs, match, random).plan, pages);
    match.reading = Reading(reading, 4);
    AddPages(pairo::BuildDragDropExport(pairs, match).plan, pages);
  }
  gridel::CrosswordExportInput cross;
  cross.fileName = "/out/cross.htm";
  cross.title = "Crossword";
  cross.config = Config(configdoc::Program::Gridel);
  cross.frameset.disk = Template("gridel.ht_");
  cross.welcome.disk = Template("gridelw.ht_");
  cross.code.disk = Template("gridelc.ht_");
  cross.dhtml.disk = Template("dgridel.ht_");
  gridel::Crossword c;
  c.grid = gridel::LetterGrid(4);
  for (int i = 0; i < 3; ++i) {
    c.grid.SetCell(i, 0, std::string(1, "CAT"[i]));
    c.grid.SetCell(0, i, std::string(1, "CAR"[i]));
  }
  c.clues = {{"CAT", "Pet"}, {"CAR", "Vehicle"}};
  gridel::CrosswordWords words;
  EXPECT_EQ(gridel::CheckBeforeExport(c, words), "");
  AddPages(gridel::BuildFramesExport(c.grid, words, cross), pages);
  AddPages(gridel::BuildSinglePageExport(c.grid, words, cross), pages);
  return pages;
}

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// The value of an attribute or a string starting at i, read up to its
// delimiter: a quote, a quote escaped in a script string, or (unquoted) a
// blank or ">".  Escapes of a script string are undone.
std::string ValueAt(const std::string& page, size_t i) {
  std::string close;
  if (page.compare(i, 2, "\\\"") == 0 || page.compare(i, 2, "\\'") == 0) close = page.substr(i, 2);
  else if (page[i] == '"' || page[i] == '\'') close = page.substr(i, 1);
  i += close.size();
  std::string value;
  for (; i < page.size(); ++i) {
    if (close.empty() ? std::isspace(static_cast<unsigned char>(page[i])) || page[i] == '>'
                      : page.compare(i, close.size(), close) == 0)
      break;
    if (page[i] == '\\' && i + 1 < page.size()) ++i;
    value += page[i];
  }
  return value;
}

// Every inline handler's code: an on... attribute in the markup or in a
// script's markup string, and the code a script gives setAttribute for one.
std::vector<std::string> Handlers(const std::string& page) {
  std::vector<std::string> out;
  for (size_t i = 1; i + 3 < page.size(); ++i) {
    const char before = page[i - 1];
    if (!(std::isspace(static_cast<unsigned char>(before)) || before == '/' || before == '"' || before == '\''))
      continue;
    if (std::tolower(static_cast<unsigned char>(page[i])) != 'o' ||
        std::tolower(static_cast<unsigned char>(page[i + 1])) != 'n' ||
        !std::isalpha(static_cast<unsigned char>(page[i + 2])))
      continue;
    size_t j = i + 2;
    while (j < page.size() && std::isalpha(static_cast<unsigned char>(page[j]))) ++j;
    if (i >= 14 && page.compare(i - 14, 13, "setAttribute(") == 0 && page[j] == before) {
      size_t k = page.find(',', j);
      if (k == std::string::npos) continue;
      for (++k; k < page.size() && std::isspace(static_cast<unsigned char>(page[k]));) ++k;
      out.push_back(ValueAt(page, k));
      continue;
    }
    while (j < page.size() && page[j] == ' ') ++j;
    if (j >= page.size() || page[j] != '=' || page.compare(j, 2, "==") == 0) continue;
    for (++j; j < page.size() && page[j] == ' ';) ++j;
    // A script's own "x.onload = function" is no markup.
    if (page.compare(j, 8, "function") == 0) continue;
    out.push_back(ValueAt(page, j));
  }
  return out;
}

// The names a handler's code reads from its scope: not a member after a dot,
// not within a string, not a word of the language.
std::set<std::string> FreeNames(const std::string& code) {
  static const std::set<std::string> words = {
      "break", "case",  "catch", "const",  "continue", "delete", "do",   "else", "false",  "for",
      "function", "if", "in",    "instanceof", "let",  "new",    "null", "return", "switch", "this",
      "throw", "true",  "try",   "typeof", "var",      "void",   "while"};
  std::set<std::string> names;
  char last = 0;  // the last character outside blanks
  for (size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (c == '\'' || c == '"') {
      for (++i; i < code.size() && code[i] != c; ++i)
        if (code[i] == '\\') ++i;
      ++i;
      last = c;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < code.size() && (NameChar(code[i]) || code[i] == '.')) ++i;
      last = '0';
    } else if (NameChar(c)) {
      size_t j = i;
      while (j < code.size() && NameChar(code[j])) ++j;
      const std::string name = code.substr(i, j - i);
      if (last != '.' && words.count(name) == 0) names.insert(name);
      i = j;
      last = 'a';
    } else {
      if (!std::isspace(static_cast<unsigned char>(c))) last = c;
      ++i;
    }
  }
  return names;
}

TEST(PageHandlers, EveryNameAHandlerOfThePageReadsGivesATeachersElementThePrefix) {
  // The reader itself: markup, a script string's escaped quotes, setAttribute.
  const std::string sample =
      "<INPUT onClick='CheckAnswer(false, 3)'><a onmouseover=\"window.status='1'; return true\">"
      "<b onload=Go()>s='<i onClick=\\\"parent.Frame.location=\\'x.htm\\'\\\">';"
      "e.setAttribute('onclick', 'history.back()'); w.onload = function () {};";
  std::set<std::string> sampled;
  for (const std::string& h : Handlers(sample))
    for (const std::string& n : FreeNames(h)) sampled.insert(n);
  EXPECT_EQ(sampled, (std::set<std::string>{"CheckAnswer", "Go", "history", "parent", "window"}));

  const std::vector<std::string> pages = EveryPage();
  EXPECT_GE(pages.size(), 20u);
  std::set<std::string> read;
  size_t handlers = 0;
  for (const std::string& page : pages) {
    for (const std::string& code : Handlers(page)) {
      ++handlers;
      for (const std::string& name : FreeNames(code)) read.insert(name);
    }
  }
  EXPECT_GE(handlers, 20u);
  EXPECT_GE(read.size(), 6u);
  for (const std::string& name : read) {
    std::string lower = name, upper = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& typed : {name, lower, upper}) {
      EXPECT_TRUE(ClashesWithPage(typed)) << typed;
      EXPECT_EQ(MarkupText("<img name=\"" + typed + "\" src=\"p.png\">", TextPlace::Block),
                "<img name=\"" + std::string(kTeacherIdPrefix) + typed + "\" src=\"p.png\">");
    }
  }
}

}  // namespace
