/*
 * Builds one fixed table per program that binds configuration document paths to window control
 * names, and uses it to build, read, write, merge and detect configuration text. The three tables
 * are built together on the first TableFor call and then shared read-only; every other function
 * walks a table's elements in their stored order. Readers start from a copy of the caller's
 * ConfigValues and use each current value as the fallback, so anything a text lacks keeps its
 * value. Writers set each path inside the existing text rather than rebuilding it.
 * SaveConfigChanges repeats read, merge and ask until no conflict is left unasked, and only then
 * writes.
 */
#include "shared/core/ConfigDocument.h"

#include "platform/core/TextCodec.h"

#include <set>
#include <stdexcept>
#include <unordered_map>

#include "shared/core/DataFile.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/StringFunctions.h"
#include "shared/core/XMLRoutines.h"

namespace configdoc {

namespace {

// Every piece of text this file builds uses CR LF line breaks, including the embedded copy from
// MakeConfigXML.
const std::string kCrLf = "\r\n";

// oldSection and oldKey default to null, meaning the old line-based files hold no key for the
// element; IsOldConfigFile and MergeConfig skip such elements.
Element Text(const char* section, const char* name, const char* control, const char* def,
             const char* oldSection = nullptr, const char* oldKey = nullptr) {
  return Element{section, name, control, Kind::Text, def, false, false, oldSection, oldKey};
}

// A memo always starts empty and always has an old key; memo=true makes the old-file readers turn
// substitute characters back into line breaks.
Element Memo(const char* section, const char* name, const char* control, const char* oldSection,
             const char* oldKey) {
  return Element{section, name, control, Kind::Text, "", false, true, oldSection, oldKey};
}

// defaultText stays empty because switches take only defaultOn; Defaults and the readers branch on
// kind and never look at it.
Element Switch(const char* section, const char* name, const char* control, bool def,
               const char* oldSection = nullptr, const char* oldKey = nullptr) {
  return Element{section, name, control, Kind::Switch, "", def, false, oldSection, oldKey};
}

// Linear search; for a duplicate pair the first match wins. A name the table lacks throws
// logic_error, so a mismatch between an embedded list and the element list shows up on the first
// TableFor call, while the static tables are being built.
int IndexOf(const Table& t, const std::string& section, const std::string& name) {
  for (size_t i = 0; i < t.elements.size(); ++i) {
    if (section == t.elements[i].section && name == t.elements[i].name) return static_cast<int>(i);
  }
  throw std::logic_error("configuration table: no element " + section + "\\" + name);
}

// Same search by control name. OldOrder uses it, so a misspelled control in an old-order list also
// throws while the table is built.
int IndexOfControl(const Table& t, const std::string& control) {
  for (size_t i = 0; i < t.elements.size(); ++i) {
    if (control == t.elements[i].control) return static_cast<int>(i);
  }
  throw std::logic_error("configuration table: no control " + control);
}

// Embedded order given as element names; a name starting with "+" follows
// the one before it on the same line.
std::vector<EmbeddedItem> Embedded(const Table& t, const std::string& section,
                                   std::initializer_list<const char*> names) {
  std::vector<EmbeddedItem> items;
  for (const char* n : names) {
    std::string name = n;
    // Example: "+your-score-is" becomes name "your-score-is" with sameLine true, so MakeSection
    // writes it right after the element before it, with no line break. The name is looked up in
    // the given section only, so an element listed under the wrong section throws.
    bool sameLine = !name.empty() && name[0] == '+';
    if (sameLine) name.erase(0, 1);
    items.push_back({IndexOf(t, section, name), sameLine});
  }
  return items;
}

// The result order is the order ReadOldConfig reads keys in. Elements left out, such as those with
// no old key, are never read from old files.
std::vector<int> OldOrder(const Table& t, std::initializer_list<const char*> controls) {
  std::vector<int> order;
  for (const char* c : controls) order.push_back(IndexOfControl(t, c));
  return order;
}

// The order of elements is the order WriteConfig sets paths and ReadConfigXML reads them. The
// embedded lists set a separate layout for MakeConfigXML, and oldOrder sets a third one for old
// files. Some elements in the "global" section take their old key from the program's own old
// section. welcome is one: its section is G, but it reads "Welcome" under OA.
Table MakeAskeryTable() {
  Table t;
  t.program = Program::Askery;
  t.section = "askery";
  t.oldSection = "Askery";
  const char* A = "askery";
  const char* G = "global";
  const char* OA = "Askery";
  const char* OG = "Global";
  t.elements = {
      Memo(A, "quiz-subtitle", "mmoQuizSubtitle", OA, "QuizSubtitle"),
      Memo(G, "welcome", "mmoWelcome", OA, "Welcome"),
      Memo(A, "instructions", "mmoInstructions", OA, "Instructions"),
      Text(A, "guess-correct", "editGuessCorrect", "", OA, "GuessCorrect"),
      Text(A, "guess-incorrect", "editGuessIncorrect", "", OA, "GuessIncorrect"),
      Text(G, "remaining-time", "editRemainingTime", "Remaining time: "),
      Text(G, "start-reading", "editStartReading", "Start reading"),
      Text(G, "show-reading-again", "editShowReadingAgain", "Show reading again"),
      Text(G, "times-up", "editTimesUp", "Time's up!"),
      Text(G, "click-to-show", "editClickToShow", "Click on the button to see the reading again"),
      Text(G, "hint-caption", "editHint", "", OG, "HintCaption"),
      Text(G, "check-caption", "editCheck", "", OG, "CheckCaption"),
      Text(A, "show-answer-caption", "editShow", "", OA, "ShowCaption"),
      Switch(A, "include-hint", "chkIncludeHint", false, OA, "IncludeHint"),
      Switch(A, "include-show-answer", "chkIncludeShowAnswer", false, OA, "IncludeShowAnswer"),
      Switch(A, "case-sensitive", "chkCaseSensitive", true, OA, "CaseSensitive"),
      Text(G, "help-caption", "editHelp", "", OG, "HelpCaption"),
      Text(G, "next-ex-caption", "editNextEx", "", OG, "NextExCaption"),
      Text(G, "back-caption", "editBack", "", OG, "BackCaption"),
      Text(G, "contents-caption", "editContents", "", OG, "ContentsCaption"),
      Switch(A, "include-help", "chkIncludeHelp", false, OA, "IncludeHelp"),
      Switch(G, "include-next-ex", "chkIncludeNextEx", false, OG, "IncludeNextEx"),
      Switch(G, "include-contents", "chkIncludeContents", false, OG, "IncludeContents"),
      Switch(G, "include-back", "chkIncludeBack", false, OG, "IncludeBack"),
      Text(A, "also-correct", "editTheseAnswersToo", "", OA, "TheseAnswersToo"),
      Text(A, "this-much-correct", "editThisMuch", "", OA, "ThisMuch"),
      Text(A, "enter-a-guess", "editPleaseEnter", "", OA, "PleaseEnter"),
      Text(A, "these-words-correct", "editTheseWords", "", OA, "TheseWords"),
      Text(A, "next-correct-letter", "editNextCorrect", "", OA, "NextCorrect"),
      Text(A, "correct-answers", "editCorrectList", "", OA, "CorrectList"),
      Text(G, "graphic-url", "editGraphicURL", "", OG, "GraphicURL"),
      Text(A, "next-ex-url", "editNextExURL", "", OA, "NextExURL"),
      Text(G, "contents-url", "editContentsURL", "", OG, "ContentsURL"),
      Text(G, "page-bg-color", "editPageBGColor", "#FFFFFF", OG, "PageBGColor"),
      Text(G, "title-color", "editTitleColor", "#000000", OG, "TitleColor"),
      Text(G, "ex-bg-color", "editExBGColor", "#CCCCCC", OG, "ExBGColor"),
      Text(G, "text-color", "editTextColor", "#000000", OG, "TextColor"),
      Text(G, "nav-bar-color", "editNavBarColor", "#999999", OG, "NavBarColor"),
      Text(G, "correct-first-time", "editCorrectFirstTime",
           "Questions answered correctly first time: "),
      Text(G, "ok-caption", "editOKCaption", "OK"),
      Text(G, "popup-bg-color", "editPopupBGColor", "#FFFFFF"),
      Text(G, "your-score-is", "editYourScoreIs", "Your score is: "),
      Switch(A, "continuous-scoring", "chkContinuousScoring", true),
      Switch(A, "shuffle-questions", "chkShuffleQs", true),
  };
  // Every name here must belong to section A, and every name in the next list to G. IndexOf throws
  // otherwise.
  t.embeddedOwn = Embedded(
      t, A,
      {"quiz-subtitle", "instructions", "guess-correct", "guess-incorrect", "also-correct",
       "this-much-correct", "enter-a-guess", "these-words-correct", "next-correct-letter",
       "correct-answers", "show-answer-caption", "include-hint", "include-show-answer",
       "case-sensitive", "include-help", "next-ex-url", "continuous-scoring", "shuffle-questions"});
  // "+your-score-is" puts that element on the same line as nav-bar-color in the embedded global
  // section.
  t.embeddedGlobal = Embedded(
      t, G,
      {"remaining-time", "welcome", "start-reading", "show-reading-again", "times-up",
       "click-to-show", "hint-caption", "check-caption", "help-caption", "next-ex-caption",
       "back-caption", "contents-caption", "include-next-ex", "include-contents", "include-back",
       "graphic-url", "contents-url", "page-bg-color", "title-color", "ex-bg-color", "text-color",
       "nav-bar-color", "+your-score-is", "correct-first-time", "ok-caption", "popup-bg-color"});
  // Only elements built with an old key appear here. The order follows the old file's reading
  // order, not the element list, so chkCaseSensitive comes after chkIncludeHelp.
  t.oldOrder = OldOrder(
      t, {"mmoQuizSubtitle", "mmoWelcome", "mmoInstructions", "editGuessCorrect",
          "editGuessIncorrect", "editTheseAnswersToo", "editThisMuch", "editPleaseEnter",
          "editTheseWords", "editNextCorrect", "editCorrectList", "editShow", "chkIncludeHint",
          "chkIncludeShowAnswer", "chkIncludeHelp", "chkCaseSensitive", "editNextExURL",
          "editHelp", "editNextEx", "editBack", "editContents", "editHint", "editCheck",
          "chkIncludeNextEx", "chkIncludeContents", "chkIncludeBack", "editGraphicURL",
          "editContentsURL", "editPageBGColor", "editTitleColor", "editExBGColor",
          "editTextColor", "editNavBarColor"});
  return t;
}

// your-score-is, correct-indicator and incorrect-indicator are global elements whose old keys sit
// in the program's own old section (OP), not in OG.
Table MakePairoTable() {
  Table t;
  t.program = Program::Pairo;
  t.section = "pairo";
  t.oldSection = "Pairo";
  const char* P = "pairo";
  const char* G = "global";
  const char* OP = "Pairo";
  const char* OG = "Global";
  t.elements = {
      Memo(P, "exercise-subtitle", "mmoExerciseSubtitle", OP, "ExerciseSubtitle"),
      Memo(P, "instructions", "mmoInstructions", OP, "Instructions"),
      Text(G, "your-score-is", "editYourScoreIs", "", OP, "YourScoreIs"),
      Text(G, "remaining-time", "editRemainingTime", "Remaining time: "),
      Text(G, "start-reading", "editStartReading", "Start reading"),
      Text(G, "show-reading-again", "editShowReadingAgain", "Show reading again"),
      Text(G, "times-up", "editTimesUp", "Time's up!"),
      Text(G, "click-to-show", "editClickToShow", "Click on the button to see the reading again"),
      Text(G, "check-caption", "editCheck", "", OG, "CheckCaption"),
      Text(G, "next-ex-caption", "editNextEx", "", OG, "NextExCaption"),
      Text(G, "back-caption", "editBack", "", OG, "BackCaption"),
      Text(G, "contents-caption", "editContents", "", OG, "ContentsCaption"),
      Switch(G, "include-next-ex", "chkIncludeNextEx", false, OG, "IncludeNextEx"),
      Switch(G, "include-contents", "chkIncludeContents", false, OG, "IncludeContents"),
      Switch(G, "include-back", "chkIncludeBack", false, OG, "IncludeBack"),
      Text(G, "correct-indicator", "editCorrectIndicator", "", OP, "CorrectChar"),
      Text(G, "incorrect-indicator", "editIncorrectIndicator", "", OP, "IncorrectChar"),
      Text(G, "graphic-url", "editGraphicURL", "", OG, "GraphicURL"),
      Text(P, "next-ex-url", "editNextExURL", "", OP, "NextExURL"),
      Text(G, "contents-url", "editContentsURL", "", OG, "ContentsURL"),
      Text(G, "page-bg-color", "editPageBGColor", "#FFFFFF", OG, "PageBGColor"),
      Text(G, "title-color", "editTitleColor", "#000000", OG, "TitleColor"),
      Text(G, "ex-bg-color", "editExBGColor", "#DDDDDD", OG, "ExBGColor"),
      Text(G, "text-color", "editTextColor", "#000000", OG, "TextColor"),
      Text(G, "nav-bar-color", "editNavBarColor", "#000000", OG, "NavBarColor"),
      Text(G, "ok-caption", "editOKCaption", "OK"),
      Text(G, "popup-bg-color", "editPopupBGColor", "#FFFFFF"),
      Text(P, "guess-correct", "editGuessCorrect", "Correct! Well done."),
      Text(P, "guess-incorrect", "editGuessIncorrect",
           "Sorry! Try again. Incorrect matches have been removed."),
  };
  t.embeddedOwn = Embedded(
      t, P, {"exercise-subtitle", "instructions", "next-ex-url", "guess-correct", "guess-incorrect"});
  t.embeddedGlobal = Embedded(
      t, G,
      {"your-score-is", "correct-indicator", "incorrect-indicator", "remaining-time",
       "start-reading", "show-reading-again", "times-up", "click-to-show", "check-caption",
       "next-ex-caption", "back-caption", "contents-caption", "include-next-ex",
       "include-contents", "include-back", "graphic-url", "contents-url", "page-bg-color",
       "title-color", "ex-bg-color", "text-color", "nav-bar-color", "ok-caption",
       "popup-bg-color"});
  t.oldOrder = OldOrder(
      t, {"mmoExerciseSubtitle", "mmoInstructions", "editCorrectIndicator",
          "editIncorrectIndicator", "editYourScoreIs", "editNextExURL", "chkIncludeNextEx",
          "chkIncludeContents", "chkIncludeBack", "editNextEx", "editBack", "editContents",
          "editCheck", "editGraphicURL", "editContentsURL", "editPageBGColor", "editTitleColor",
          "editExBGColor", "editTextColor", "editNavBarColor"});
  return t;
}

// Local letters as in the other tables: C is this program's own section, OC its old-file section.
Table MakeGridelTable() {
  Table t;
  t.program = Program::Gridel;
  t.section = "gridel";
  t.oldSection = "Gridel";
  const char* C = "gridel";
  const char* G = "global";
  const char* OC = "Gridel";
  const char* OG = "Global";
  t.elements = {
      Memo(C, "quiz-subtitle", "mmoSubtitle", OC, "PuzzleSubtitle"),
      Memo(G, "welcome", "mmoWelcome", OC, "Welcome"),
      Memo(C, "instructions", "mmoInstructions", OC, "Instructions"),
      Text(C, "clues-across", "editCluesAcross", "", OC, "CluesAcross"),
      Text(C, "clues-down", "editCluesDown", "", OC, "CluesDown"),
      Text(C, "guess-correct", "editCorrect", "", OC, "Correct"),
      Text(C, "guess-incorrect", "editIncorrect", "", OC, "Incorrect"),
      Text(C, "next-correct-letter", "editNextCorrect", "", OC, "GiveHint"),
      Text(G, "hint-caption", "editHint", "", OG, "HintCaption"),
      Text(G, "check-caption", "editCheck", "", OG, "CheckCaption"),
      Switch(C, "include-hint", "chkIncludeHint", false, OC, "IncludeHint"),
      Text(G, "help-caption", "editHelp", "", OG, "HelpCaption"),
      Text(G, "next-ex-caption", "editNextEx", "", OG, "NextExCaption"),
      Text(G, "back-caption", "editBack", "", OG, "BackCaption"),
      Text(G, "contents-caption", "editContents", "", OG, "ContentsCaption"),
      Switch(C, "include-help", "chkIncludeHelp", false, OC, "IncludeHelp"),
      Switch(G, "include-next-ex", "chkIncludeNextEx", false, OG, "IncludeNextEx"),
      Switch(G, "include-contents", "chkIncludeContents", false, OG, "IncludeContents"),
      Switch(G, "include-back", "chkIncludeBack", false, OG, "IncludeBack"),
      Text(G, "graphic-url", "editGraphicURL", "", OG, "GraphicURL"),
      Text(C, "next-ex-url", "editNextExURL", "", OC, "NextExURL"),
      Text(G, "contents-url", "editContentsURL", "", OG, "ContentsURL"),
      Text(G, "page-bg-color", "editPageBGColor", "#FFFFFF", OG, "PageBGColor"),
      Text(G, "title-color", "editTitleColor", "#000000", OG, "TitleColor"),
      Text(G, "ex-bg-color", "editExBGColor", "#CCCCCC", OG, "ExBGColor"),
      Text(G, "text-color", "editTextColor", "#000000", OG, "TextColor"),
      Text(G, "nav-bar-color", "editNavBarColor", "#999999", OG, "NavBarColor"),
      Text(G, "ok-caption", "editOKCaption", "OK"),
      Text(G, "popup-bg-color", "editPopupBGColor", "#FFFFFF"),
      Switch(C, "include-key-navigation", "chkKeyNavigation", true),
  };
  t.embeddedOwn = Embedded(
      t, C,
      {"quiz-subtitle", "instructions", "guess-correct", "guess-incorrect", "clues-across",
       "clues-down", "next-correct-letter", "include-hint", "include-help", "next-ex-url",
       "include-key-navigation"});
  t.embeddedGlobal = Embedded(
      t, G,
      {"welcome", "check-caption", "hint-caption", "help-caption", "next-ex-caption",
       "back-caption", "contents-caption", "include-next-ex", "include-contents", "include-back",
       "graphic-url", "contents-url", "page-bg-color", "title-color", "ex-bg-color", "text-color",
       "nav-bar-color", "ok-caption", "popup-bg-color"});
  // Only this table opens the embedded global section with an empty line; MakeSection adds it
  // right after the opening tag.
  t.blankLineInGlobal = true;
  t.oldOrder = OldOrder(
      t, {"mmoSubtitle", "mmoWelcome", "mmoInstructions", "editCorrect", "editIncorrect",
          "editNextCorrect", "editCluesAcross", "editCluesDown", "editHelp", "editNextEx",
          "editBack", "editContents", "editHint", "editCheck", "chkIncludeHint",
          "chkIncludeHelp", "chkIncludeNextEx", "chkIncludeContents", "chkIncludeBack",
          "editGraphicURL", "editNextExURL", "editContentsURL", "editPageBGColor",
          "editTitleColor", "editExBGColor", "editTextColor", "editNavBarColor"});
  return t;
}

// Text of the element's control, in its stored (escaped) form.
std::string StoredValue(const Element& e, const ConfigValues& values) {
  // Switches are stored through BoolToStr01. Texts are XML-escaped here, so MakeElement receives
  // an already-escaped value.
  if (e.kind == Kind::Switch) return BoolToStr01(values.Checked(e.control));
  return XMLEscape(values.Text(e.control));
}

// Layout: opening tag and CR LF, an optional empty line, then the items. Each item after the first
// starts on a new line unless marked sameLine. One CR LF follows the last item, and the closing
// tag gets no break after it. Example: items a, +b, c give a and b on one line and c on the next.
// The first item never gets a leading break, because the opening tag line already ends in one.
std::string MakeSection(const Table& t, const char* section, const std::vector<EmbeddedItem>& items,
                        bool blankLine, const ConfigValues& values) {
  std::string out = std::string("<") + section + ">" + kCrLf;
  if (blankLine) out += kCrLf;
  for (size_t i = 0; i < items.size(); ++i) {
    const Element& e = t.elements[static_cast<size_t>(items[i].element)];
    if (i > 0 && !items[i].sameLine) out += kCrLf;
    out += MakeElement(StoredValue(e, values), e.name);
  }
  out += kCrLf;
  out += std::string("</") + section + ">";
  return out;
}

}  // namespace

// Function-local statics: all three tables are built on the first call, whichever program is asked
// for, and are never rebuilt. A Program value outside the three cases falls through to the Askery
// table.
const Table& TableFor(Program program) {
  static const Table askery = MakeAskeryTable();
  static const Table pairo = MakePairoTable();
  static const Table gridel = MakeGridelTable();
  switch (program) {
    case Program::Pairo:
      return pairo;
    case Program::Gridel:
      return gridel;
    case Program::Askery:
      break;
  }
  return askery;
}

// Returns a pointer into a static table, so it stays valid for the rest of the run. On a duplicate
// control the first element wins.
const Element* FindByControl(Program program, const std::string& control) {
  for (const Element& e : TableFor(program).elements) {
    if (control == e.control) return &e;
  }
  return nullptr;
}

// Example: quiz-subtitle in section askery gives "tavrel-config-file\askery\quiz-subtitle".
std::string ElementPath(const Element& element) {
  return std::string(kRoot) + "\\" + element.section + "\\" + element.name;
}

// Each element fills exactly one map by kind: switches go to checked and texts to text. Memos
// start as empty strings.
ConfigValues Defaults(Program program) {
  ConfigValues v;
  for (const Element& e : TableFor(program).elements) {
    if (e.kind == Kind::Switch) {
      v.checked[e.control] = e.defaultOn;
    } else {
      v.text[e.control] = e.defaultText;
    }
  }
  return v;
}

// Own section first, then two CR LF (the empty line between the sections), then global, with no
// version element. The result differs from a saved file, which WriteConfig builds path by path.
std::string MakeConfigXML(Program program, const ConfigValues& values) {
  const Table& t = TableFor(program);
  std::string xml = std::string("<") + kRoot + ">" + kCrLf;
  xml += MakeSection(t, t.section, t.embeddedOwn, false, values);
  xml += kCrLf + kCrLf;
  xml += MakeSection(t, "global", t.embeddedGlobal, t.blankLineInGlobal, values);
  xml += kCrLf + "</" + kRoot + ">";
  return xml;
}

bool WriteConfig(Program program, const ConfigValues& values, int majorVersion, std::string& doc) {
  // The version is set before any element.
  bool taken = SetElementByPath(std::string(kRoot) + "\\version", std::to_string(majorVersion), doc);
  for (const Element& e : TableFor(program).elements) {
    if (e.kind == Kind::Switch) {
      // `taken` goes after the call, so every element is still set after one refusal; placed
      // first, a false `taken` would short-circuit and skip the rest.
      taken = SetBoolByPath(ElementPath(e), values.Checked(e.control), doc) && taken;
    } else {
      taken = SetElementByPath(ElementPath(e), XMLEscape(values.Text(e.control)), doc) && taken;
    }
  }
  return taken;
}

ConfigValues ReadConfigXML(Program program, const std::string& doc, const ConfigValues& current) {
  ConfigValues result = current;
  // Every path starts at the root element: find it once, then look each
  // element up inside its content (the same result as a lookup of the whole
  // path in doc, without scanning a large data file for every element).
  std::string root;
  // startPos starts at 0 so the root is searched for from the beginning of doc.
  int startPos = 0;
  const bool rootFound = FindElement(kRoot, doc, root, startPos);
  for (const Element& e : TableFor(program).elements) {
    // The path has no root prefix because it is looked up inside the root's content, not in doc.
    const std::string path = std::string(e.section) + "\\" + e.name;
    if (e.kind == Kind::Switch) {
      const bool now = current.Checked(e.control);
      // Without a root every element keeps its current value, so the result equals current.
      result.checked[e.control] = rootFound ? GetBoolByPath(root, path, now) : now;
    } else {
      const std::string now = current.Text(e.control);
      // The unescape also runs on the current-value fallback, so a missing text comes back
      // unescaped.
      result.text[e.control] = XMLUnescape(rootFound ? GetValueByPath(root, path, now) : now);
    }
  }
  return result;
}

ConfigValues ReadOldConfig(Program program, const TDataFile& file, const ConfigValues& current) {
  ConfigValues result = current;
  const Table& t = TableFor(program);
  // Only elements listed in oldOrder are read; every other element keeps the value it had in
  // current.
  for (int index : t.oldOrder) {
    const Element& e = t.elements[static_cast<size_t>(index)];
    if (e.kind == Kind::Switch) {
      result.checked[e.control] = file.ReadBool(e.oldSection, e.oldKey, current.Checked(e.control));
    } else {
      std::string value = file.ReadString(e.oldSection, e.oldKey, current.Text(e.control));
      // Memo values come back with substitute characters turned into line breaks; plain texts are
      // stored as read.
      if (e.memo) value = SubCharsToReturns(value);
      result.text[e.control] = value;
    }
  }
  return result;
}

ConfigValues ReadOldFileConfig(const TDataFile& file, const std::string& section,
                               std::span<const OldFileKey> keys, const ConfigValues& current,
                               MissingSwitch missingSwitch) {
  ConfigValues result = current;
  for (const OldFileKey& k : keys) {
    if (k.isSwitch) {
      // The fallback for a missing switch: On gives true, Off gives false, and Current keeps the
      // value in current. Example: MissingSwitch::On with no such key reads true, whatever current
      // holds.
      const bool fallback = missingSwitch == MissingSwitch::On    ? true
                            : missingSwitch == MissingSwitch::Off ? false
                                                                  : current.Checked(k.control);
      result.checked[k.control] = file.ReadBool(section, k.key, fallback);
    } else {
      std::string value = file.ReadString(section, k.key, current.Text(k.control));
      if (k.memo) value = SubCharsToReturns(value);
      result.text[k.control] = value;
    }
  }
  return result;
}

bool IsConfigDocument(const std::string& text) {
  // "XYZ" is a fallback sentinel; any other result counts as a version found under the root.
  return GetValueByPath(text, std::string(kRoot) + "\\version", "XYZ") != "XYZ";
}

bool IsOldConfigFile(const std::string& text) {
  // The TDataFile is built from the text with an empty file name, so only the text itself is
  // parsed.
  const TDataFile file("", text);
  // Each section once, then every program's keys in it.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> sections;
  for (Program p : {Program::Askery, Program::Pairo, Program::Gridel}) {
    for (const Element& e : TableFor(p).elements) {
      // Elements with no old key cannot mark a file as old.
      if (!e.oldSection || !e.oldKey) continue;
      auto it = sections.find(e.oldSection);
      if (it == sections.end()) it = sections.emplace(e.oldSection, file.ReadSection(e.oldSection)).first;
      // The first key found decides. A file with no known key in any program's table is not an old
      // file.
      if (it->second.count(e.oldKey)) return true;
    }
  }
  return false;
}

LoadResult LoadConfigFromFile(Program program, const std::string& fileName, ConfigValues& values) {
  // An empty name returns before FileExists is called; values are left unchanged.
  if (fileName.empty() || !FileExists(fileName)) return LoadResult::Missing;
  std::string text;
  if (!LoadTextFile(fileName, text)) {
    throw std::runtime_error("Unable to read the configuration file " + tavrel::ShownPath(fileName) + ".");
  }
  // The document check comes first, so a text that holds both a version and old keys is read as a
  // document.
  if (IsConfigDocument(text)) {
    values = ReadConfigXML(program, text, values);
    return LoadResult::Document;
  }
  // A document cut short hides its version and holds no old keys either:
  // nothing of it can be read, and nothing is taken from it.
  if (!IsOldConfigFile(text)) return LoadResult::Unreadable;
  // Unlike the probe in IsOldConfigFile, this TDataFile carries the file name.
  const TDataFile old(fileName, text);
  values = ReadOldConfig(program, old, values);
  return LoadResult::OldFormat;
}

std::string UnreadableConfigMessage(const std::string& fileName) {
  return "The file " + tavrel::ShownPath(fileName) +
         " cannot be read as a configuration file: it is damaged, incomplete or of another kind.\r\n"
         "The configuration in use has not been changed.";
}

bool SaveConfigToFile(Program program, const std::string& fileName, const ConfigValues& values,
                      int majorVersion) {
  // An empty name fails at once; no file is touched.
  if (fileName.empty()) return false;
  std::string doc;
  // No file yet means doc stays empty, and WriteConfig builds a new document in it.
  if (FileExists(fileName) && !LoadTextFile(fileName, doc)) return false;
  // A setting the document does not take (a malformed file) would be lost
  // without a word: the save fails instead.
  if (!WriteConfig(program, values, majorVersion, doc)) return false;
  // Reached only when every setting was taken, so a refused setting never changes the file on
  // disk.
  return SaveXMLFile(fileName, doc);
}

namespace {

// Compares one element's value in the two sets, choosing the checked or the text map by kind.
bool SameValue(const Element& e, const ConfigValues& a, const ConfigValues& b) {
  return e.kind == Kind::Switch ? a.Checked(e.control) == b.Checked(e.control)
                                : a.Text(e.control) == b.Text(e.control);
}

void CopyValue(const Element& e, const ConfigValues& from, ConfigValues& to) {
  if (e.kind == Kind::Switch) {
    to.checked[e.control] = from.Checked(e.control);
  } else {
    to.text[e.control] = from.Text(e.control);
  }
}

// The same escaping and boolean setter that WriteConfig uses, for a single element; its result
// tells whether doc took the setting.
bool SetValue(const Element& e, const ConfigValues& values, std::string& doc) {
  return e.kind == Kind::Switch ? SetBoolByPath(ElementPath(e), values.Checked(e.control), doc)
                                : SetElementByPath(ElementPath(e), XMLEscape(values.Text(e.control)), doc);
}

}  // namespace

bool MergeConfig(Program program, const ConfigValues& read, const ConfigValues& values,
                 int majorVersion, std::string& doc, ConfigMerge& merge) {
  const Table& t = TableFor(program);
  // Cleared first, so values and conflicts from an earlier pass never carry over.
  merge = ConfigMerge{};
  // What the document holds now, element by element: `held` marks the
  // elements it has.
  ConfigValues now;
  std::vector<bool> held(t.elements.size(), false);
  const bool document = IsConfigDocument(doc);
  if (document) {
    // Read with `read` as the fallback, so an element the document lacks compares equal to read.
    now = ReadConfigXML(program, doc, read);
    std::string root;
    int startPos = 0;
    FindElement(kRoot, doc, root, startPos);
    for (size_t i = 0; i < t.elements.size(); ++i) {
      const Element& e = t.elements[i];
      std::vector<std::string> missing;
      std::string content;
      int at = 0;
      // An element counts as held only when LocateElementPath reports no missing part of its path
      // below the root.
      LocateElementPath(std::string(e.section) + "\\" + e.name, root, missing, at, content);
      held[i] = missing.empty();
    }
  } else if (!doc.empty()) {
    const TDataFile old("", doc);
    for (size_t i = 0; i < t.elements.size(); ++i) {
      const Element& e = t.elements[i];
      // An old text holds an element only when the element has an old key and that key has a value
      // in the text.
      if (!e.oldSection || !e.oldKey || !old.ValueExists(e.oldSection, e.oldKey)) continue;
      held[i] = true;
    }
    now = ReadOldConfig(program, old, read);
  }

  // The version is set first, as in WriteConfig, and its result starts `taken`.
  bool taken = SetElementByPath(std::string(kRoot) + "\\version", std::to_string(majorVersion), doc);
  for (size_t i = 0; i < t.elements.size(); ++i) {
    const Element& e = t.elements[i];
    const bool changedHere = !SameValue(e, read, values);
    // Example: read "A", window "A", file "B" keeps the file's "B". Read "A", window "C" takes "C"
    // whatever the file holds. An element the text does not hold always takes the window's value.
    const ConfigValues& kept = changedHere || !held[i] ? values : now;
    CopyValue(e, kept, merge.values);
    // Conflict only when the file also moved away from read, to a value different from the
    // window's. Read "A", window "C", file "C" is no conflict.
    if (changedHere && held[i] && !SameValue(e, now, read) && !SameValue(e, now, values))
      merge.bothChanged.push_back(e.control);
    // A document keeps the elements it holds as they stand; an old text
    // gets every element in the document put before it.
    if (document && held[i] && !changedHere) continue;
    // Same ordering as in WriteConfig: a refusal is recorded but every later element is still set.
    taken = SetValue(e, merge.values, doc) && taken;
  }
  return taken;
}

MergeSaveResult SaveConfigChanges(Program program, const std::string& fileName,
                                  const ConfigValues& read, const ConfigValues& values,
                                  int majorVersion, const std::function<bool()>& mayReplace,
                                  ConfigValues& saved) {
  // An empty name fails before any read or question.
  if (fileName.empty()) return MergeSaveResult::Failed;
  // The elements the user agreed to replace.  While the question is open
  // the other writer may save again: the file is read once more after each
  // answer, and only what it was asked about is replaced without asking.
  std::set<std::string> agreed;
  for (;;) {
    std::string doc;
    // Every pass reads the file anew, so a save by another writer between passes is merged rather
    // than overwritten.
    if (FileExists(fileName) && !LoadTextFile(fileName, doc)) return MergeSaveResult::Failed;
    ConfigMerge merge;
    // A refused setting ends the loop before anything is written, leaving the file as it was.
    if (!MergeConfig(program, read, values, majorVersion, doc, merge)) return MergeSaveResult::Failed;
    bool asked = false;
    // Asks at most once per pass, on the first conflict not yet agreed. Controls agreed in an
    // earlier pass do not ask again.
    for (const std::string& control : merge.bothChanged) {
      if (agreed.count(control)) continue;
      // A missing callback counts as a refusal: Declined, and nothing is written.
      if (!mayReplace || !mayReplace()) return MergeSaveResult::Declined;
      // One yes covers every conflict of this pass, not only the first.
      agreed.insert(merge.bothChanged.begin(), merge.bothChanged.end());
      asked = true;
      break;
    }
    // After a yes the file is read and merged again, so a value another writer saved during the
    // question is seen. Only a new conflicting control asks again.
    if (asked) continue;
    if (!SaveXMLFile(fileName, doc)) return MergeSaveResult::Failed;
    // saved takes the merged values, which now match what the file holds; it is set only on Saved.
    saved = std::move(merge.values);
    return MergeSaveResult::Saved;
  }
}

}  // namespace configdoc
