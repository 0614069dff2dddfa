/*
 * Turns a crossword into the text of a ".gdl" file and back, and reads the older line-based
 * crossword files. Saving goes through WriteGridXML and WriteCluesXML, which
 * BuildCrosswordFileText wraps in the shared exercise document described by kLayout, and
 * SaveCrosswordFile writes the result. Loading goes through ReadCrosswordFile, then
 * ReadCrosswordText, which sends the text to ReadCrosswordXML (with ReadGridXML and ReadCluesXML),
 * to ReadOldCrossword through a TDataFile, or refuses it as Damaged. Both grid readers find the
 * size they need before they build the grid, and count cells they cannot read in an
 * UnreadableCells.
 */
#include "gridel/core/CrosswordFile.h"

#include "platform/core/TextCodec.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "shared/core/ConfigDocument.h"
#include "shared/core/DataFile.h"
#include "shared/core/ElementWalker.h"
#include "shared/core/ExerciseDocument.h"
#include "shared/core/FileFunctions.h"
#include "shared/core/StringFunctions.h"
#include "shared/core/XMLRoutines.h"

namespace gridel {

const char* const kUnsupportedVersionMessage =
    "This file version is not supported by this version of Gridel.";
const char* const kReloadConfigQuestion =
    "Do you want to reload the configuration information saved with this file?";

const char* const kTooLargeMessage =
    "This crossword's grid is larger than Gridel can show (100 X 100). The file has not been "
    "loaded.";

namespace {

const std::string kCrLf = "\r\n";

// Shared by the builder, the recogniser and the XML reader, so a change here changes which files
// are recognised as crosswords.
const exercisedoc::Layout kLayout{kFileRoot, "crossword", "gridel"};

// The index in a key "<prefix><decimal>" as TDataFile keys are written (no
// sign, no leading zero), -1 for any other key; indices past limit give limit.
int KeyIndex(const std::string& key, const std::string& prefix, int limit) {
  // Examples with prefix "Word" and limit 50: "Word12" gives 12, "Word012" and "Word" give -1, and
  // "Word999" gives 50.
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string digits = key.substr(prefix.size());
  if (digits.size() > 1 && digits[0] == '0') return -1;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
    // Stopping at limit keeps n from overflowing on a long run of digits. Characters after that
    // point are not examined, so "Word99x" gives 50 and not -1.
    if (n >= limit) return limit;
  }
  return static_cast<int>(n);
}

std::string Lookup(const std::unordered_map<std::string, std::string>& keys,
                   const std::string& key) {
  // An absent key reads as an empty string, so a missing grid row, word or clue counts as empty.
  auto it = keys.find(key);
  return it == keys.end() ? std::string() : it->second;
}

}  // namespace

std::string WriteGridXML(const LetterGrid& grid) {
  const int n = grid.Size();
  std::string out;
  // The estimate assumes one-character cells: "<cell>X</cell>" is 14 characters, "<row></row>" is
  // 11 and "<grid></grid>" is 13. For n = 15 that is 15 * (210 + 11) + 13 = 3328.
  out.reserve(static_cast<size_t>(n) * (n * 14 + 11) + 13);
  out += "<grid>";
  for (int r = 0; r < n; ++r) {
    out += "<row>";
    // Rows form the outer loop, so the file holds the grid row by row, and empty cells are written
    // as well. Note that Cell takes the column first.
    for (int c = 0; c < n; ++c) AppendElement(out, XMLEscape(grid.Cell(c, r)), "cell");
    out += "</row>";
  }
  out += "</grid>";
  return out;
}

std::string WriteCluesXML(const ClueList& clues) {
  std::string out = "<clues>";
  for (const CluePair& p : clues) {
    out += "<item>";
    AppendElement(out, XMLEscape(p.word), "word");
    AppendElement(out, XMLEscape(p.clue), "def");
    out += "</item>";
  }
  out += "</clues>";
  return out;
}

std::string BuildCrosswordFileText(int majorVersion, const Crossword& crossword,
                                   const std::string& configXML) {
  // The clues kept for words not in the grid follow as further items: every
  // reader takes them as pairs whose words it does not find, and keeps them
  // apart from the grid's own.
  ClueList clues = crossword.clues;
  // Reading returns both groups in the one list that crossword.clues holds.
  clues.insert(clues.end(), crossword.kept.begin(), crossword.kept.end());
  return exercisedoc::Build(kLayout, majorVersion, crossword.title, nullptr,
                            WriteGridXML(crossword.grid) + kCrLf + kCrLf + WriteCluesXML(clues),
                            configXML, false);
}

bool SaveCrosswordFile(const std::string& fileName, int majorVersion, const Crossword& crossword,
                       const std::string& configXML) {
  return SaveXMLFile(fileName, BuildCrosswordFileText(majorVersion, crossword, configXML));
}

std::string NameWithExtension(const std::string& chosen) {
  // The test looks for ".gdl" anywhere in the name: "quiz" becomes "quiz.gdl", but "quiz.gdl.txt"
  // is left as it is.
  return chosen.find(".gdl") == std::string::npos ? chosen + ".gdl" : chosen;
}

bool IsCrosswordDocument(const std::string& text) { return exercisedoc::IsDocument(kLayout, text); }

bool IsOldCrosswordFile(const std::string& text) {
  static const OldFileMarks marks{{"Title", {"strPuzzleTitle"}},   {"Config", {"strPuzzleSubtitle"}},
                                  {"GridV3", {"GridRow0"}},        {"Grid", {"GridRow0"}},
                                  {"Words", {"TotalWords", "Word0"}}, {"Definitions", {"Def0"}}};
  return IsOldDataFileOf(text, marks);
}

void UnreadableCells::Add(int c, int r) {
  // count goes up on every call, but only the first call records a place; the post-increment
  // compares the old count with zero.
  if (count++ == 0) {
    col = c;
    row = r;
  }
}

std::string UnreadableCellsMessage(const UnreadableCells& cells) {
  // Places are stored from 0 and shown from 1: col 2, row 0 reads as "row 1, column 3".
  const std::string place =
      "row " + std::to_string(cells.row + 1) + ", column " + std::to_string(cells.col + 1);
  const std::string what =
      cells.count == 1 ? "One cell of this crossword's grid does not hold a single letter and has been "
                         "left empty (" + place + ")."
                       : std::to_string(cells.count) +
                             " cells of this crossword's grid do not hold a single letter and have been "
                             "left empty; the first is in " + place + ".";
  return what + " Please check the grid before you save the crossword.";
}

LoadStatus ReadGridXML(const std::string& gridContent, int currentSize, LetterGrid& grid,
                       UnreadableCells* unreadable) {
  // The letters with their places; empty cells and rows take no room, and a
  // letter beyond the largest grid refuses the grid before anything is put.
  struct Placed {
    int col;
    int row;
    std::string text;
  };
  std::vector<Placed> letters;
  UnreadableCells bad;
  // needed starts at the current size (at least 1), so loading never makes the grid smaller than
  // the one in force.
  int needed = std::max(1, currentSize);
  std::string row;
  std::string cell;
  TElementWalker rowWalker("row", gridContent);
  // r and c count elements in the order the walker yields them, empty ones included, so they are
  // the cell's place in the file.
  for (int r = 0; rowWalker.Next(row); ++r) {
    TElementWalker cellWalker("cell", row);
    for (int c = 0; cellWalker.Next(cell); ++c) {
      // No value means the cell is unreadable. An empty text is an empty cell and does not make
      // the grid bigger.
      std::optional<std::string> text = CellTextFor(XMLUnescape(cell));
      if (!text) {
        // Unreadable cells are only counted, even beyond kMaxGridSize; they never refuse the grid.
        bad.Add(c, r);
      } else if (!text->empty()) {
        // Returning here leaves both grid and *unreadable as they were, because nothing has been
        // assigned yet.
        if (c >= kMaxGridSize || r >= kMaxGridSize) return LoadStatus::TooLarge;
        needed = std::max({needed, c + 1, r + 1});
        letters.push_back({c, r, std::move(*text)});
      }
    }
  }
  // Example: with current size 10 and the last letter at column 14, row 3, needed is 15 and the
  // grid is 15 by 15.
  LetterGrid result(std::min(needed, kMaxGridSize));
  for (const Placed& p : letters) result.SetCell(p.col, p.row, p.text);
  grid = std::move(result);
  if (unreadable) *unreadable = bad;
  return LoadStatus::Loaded;
}

ClueList ReadCluesXML(const std::string& cluesContent) {
  ClueList clues;
  std::string item;
  TElementWalker walker("item", cluesContent);
  while (walker.Next(item))
    clues.push_back({XMLUnescape(GetValueByPath(item, "word", "")),
                     XMLUnescape(GetValueByPath(item, "def", ""))});
  return clues;
}

LoadedCrossword ReadCrosswordXML(const std::string& text, const std::string& currentTitle,
                                 const std::string& currentNextExURL, int currentSize) {
  LoadedCrossword out;
  out.crossword.grid = LetterGrid(currentSize);
  exercisedoc::Parts parts = exercisedoc::Read(kLayout, text, currentTitle, currentNextExURL);
  std::string grid, clues;
  // When the element is absent its string stays empty, and ReadGridXML then gives an empty grid of
  // the current size (at least 1).
  ExtractElement(false, "grid", parts.body, grid);
  ExtractElement(false, "clues", parts.body, clues);
  if (ReadGridXML(grid, currentSize, out.crossword.grid, &out.unreadable) == LoadStatus::TooLarge) {
    out.status = LoadStatus::TooLarge;
    out.message = kTooLargeMessage;
    // The crossword is cleared, so a refused file gives the window nothing partial.
    out.crossword = Crossword{};
    return out;
  }
  out.crossword.title = std::move(parts.title);
  out.nextExURL = std::move(parts.nextExURL);
  out.crossword.clues = ReadCluesXML(clues);
  return out;
}

LoadedCrossword ReadOldCrossword(const TDataFile& file, const std::string& currentNextExURL,
                                 int currentSize) {
  LoadedCrossword out;
  const int version = file.ReadInteger("FileInfo", "Version", 0);
  // A file without FileInfo\Version reads as 0 and is refused here.
  if (version < 2) {
    out.status = LoadStatus::UnsupportedVersion;
    out.message = kUnsupportedVersionMessage;
    return out;
  }
  // Grid: one key per row, one character per cell; the section's blank
  // marker (182 from version 3 on, 26 before) is an empty cell.  Only the
  // rows a grid can have are read.
  const bool v3 = version >= 3;
  const char blank = v3 ? '\xB6' : '\x1A';
  const auto gridKeys = file.ReadSection(v3 ? "GridV3" : "Grid");
  int needed = std::max(1, currentSize);
  // The first pass only finds the size needed and counts bad cells; it reads GridRow0 up to
  // GridRow(kMaxGridSize - 1).
  for (int r = 0; r < kMaxGridSize; ++r) {
    const std::string row = Lookup(gridKeys, "GridRow" + std::to_string(r));
    for (size_t i = 0; i < row.size(); ++i) {
      const int c = static_cast<int>(i);
      if (row[i] == blank) continue;
      const std::optional<std::string> text = CellTextFor(std::string(1, row[i]));
      // Unlike the XML reader, a letter past the last column a grid can have is counted as
      // unreadable instead of refusing the file.
      if (!text || (!text->empty() && c >= kMaxGridSize)) out.unreadable.Add(c, r);
      else if (!text->empty()) needed = std::max({needed, c + 1, r + 1});
    }
  }
  LetterGrid grid(needed);
  // The second pass copies every non-blank character that falls inside needed; columns at or past
  // needed are skipped.
  for (int r = 0; r < needed; ++r) {
    const std::string row = Lookup(gridKeys, "GridRow" + std::to_string(r));
    for (size_t i = 0; i < row.size() && i < static_cast<size_t>(needed); ++i)
      if (row[i] != blank) grid.SetCell(static_cast<int>(i), r, std::string(1, row[i]));
  }
  out.crossword.grid = std::move(grid);

  out.crossword.title = SubCharsToReturns(file.ReadString("Title", "strPuzzleTitle", ""));
  out.nextExURL = file.ReadString("NextEx", "strNextExURL", currentNextExURL);
  // Only a non-empty check caption counts as a stored configuration.
  out.carriesConfig = !file.ReadString("Config", "strCheckCaption", "").empty();

  // Words: TotalWords pairs, but none past the last Word or Def key present.
  const auto wordKeys = file.ReadSection("Words");
  const auto defKeys = file.ReadSection("Definitions");
  const int total = file.ReadInteger("Words", "TotalWords", 0);
  int present = 0;
  // A file cannot hold more keys than it has lines, so this bounds every index KeyIndex can
  // return.
  const int limit = static_cast<int>(file.LineCount()) + 1;
  for (const auto& [key, value] : wordKeys) present = std::max(present, KeyIndex(key, "Word", limit) + 1);
  for (const auto& [key, value] : defKeys) present = std::max(present, KeyIndex(key, "Def", limit) + 1);
  // Example: TotalWords=50 with keys Word0..Word9 and Def0..Def11 gives present 12 and count 12,
  // and Word10 and Word11 read as "". A negative total gives 0.
  const int count = std::clamp(total, 0, present);
  out.crossword.clues.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    out.crossword.clues.push_back({Lookup(wordKeys, "Word" + std::to_string(i)),
                                   Lookup(defKeys, "Def" + std::to_string(i))});
  return out;
}

LoadedCrossword ReadCrosswordText(const std::string& fileName, const std::string& text,
                                  const std::string& currentTitle,
                                  const std::string& currentNextExURL, int currentSize) {
  LoadedCrossword out;
  if (IsCrosswordDocument(text)) {
    out = ReadCrosswordXML(text, currentTitle, currentNextExURL, currentSize);
    // The text is kept only for a loaded XML file, for its embedded configuration.
    if (out.status == LoadStatus::Loaded) out.text = text;
    return out;
  }
  if (!IsOldCrosswordFile(text)) {
    out.status = LoadStatus::Damaged;
    out.message = DamagedFileMessage(fileName);
    return out;
  }
  out = ReadOldCrossword(TDataFile(fileName, text), currentNextExURL, currentSize);
  // The format is marked Old for every old file, including one refused as UnsupportedVersion.
  out.format = FileFormat::Old;
  return out;
}

LoadedCrossword ReadCrosswordFile(const std::string& fileName, const std::string& currentTitle,
                                  const std::string& currentNextExURL, int currentSize) {
  std::string text;
  // A missing file and one that fails to load give the same Unreadable message.
  if (!FileExists(fileName) || !LoadTextFile(fileName, text)) {
    LoadedCrossword out;
    out.status = LoadStatus::Unreadable;
    out.message = "Unable to read the file " + tavrel::ShownPath(fileName) + ".";
    return out;
  }
  return ReadCrosswordText(fileName, text, currentTitle, currentNextExURL, currentSize);
}

ConfigValues ReadOldCrosswordConfig(const TDataFile& file, const ConfigValues& current) {
  // Each entry holds the old key, the box it fills and two flags. In this table the third flag is
  // true exactly for the Include switches, and the fourth exactly for the three mmo texts.
  static const configdoc::OldFileKey keys[] = {
      {"strPuzzleSubtitle", "mmoSubtitle", false, true},
      {"strWelcome", "mmoWelcome", false, true},
      {"strInstructions", "mmoInstructions", false, true},
      {"strGuessCorrect", "editCorrect", false, false},
      {"strGiveHint", "editNextCorrect", false, false},
      {"strGuessIncorrect", "editIncorrect", false, false},
      {"strCluesAcross", "editCluesAcross", false, false},
      {"strCluesDown", "editCluesDown", false, false},
      {"IncludeHint", "chkIncludeHint", true, false},
      {"IncludeHelp", "chkIncludeHelp", true, false},
      {"IncludeNextEx", "chkIncludeNextEx", true, false},
      {"IncludeContents", "chkIncludeContents", true, false},
      {"IncludeBack", "chkIncludeBack", true, false},
      {"strHelpCaption", "editHelp", false, false},
      {"strNextExCaption", "editNextEx", false, false},
      {"strBackCaption", "editBack", false, false},
      {"strContentsCaption", "editContents", false, false},
      {"strHintCaption", "editHint", false, false},
      {"strCheckCaption", "editCheck", false, false},
      {"strGraphicURL", "editGraphicURL", false, false},
      {"strNextExURL", "editNextExURL", false, false},
      {"strContentsURL", "editContentsURL", false, false},
      {"strPageBGColor", "editPageBGColor", false, false},
      {"strTitleColor", "editTitleColor", false, false},
      {"strExBGColor", "editExBGColor", false, false},
      {"strTextColor", "editTextColor", false, false},
      {"strNavBarColor", "editNavBarColor", false, false},
  };
  // A switch the file does not hold keeps its current value.
  return configdoc::ReadOldFileConfig(file, "Config", keys, current,
                                      configdoc::MissingSwitch::Current);
}

}  // namespace gridel
