/*
 * Finds a grid's words and carries clues across each regeneration. FindWords scans the grid once
 * in reading order. GenerateClues reruns that scan and matches stored pairs to words through three
 * indexes (place, then direction, then text), sharing one used flag so that no pair serves two
 * words. SaveWordsAndClues writes the pairs back in the same across-then-down order that
 * GenerateClues walks, and AttachClues chains the two while keeping unused typed clues. ShiftClues
 * must get the same Shift as LetterGrid::ShiftLetters so that stored places keep pointing at their
 * words.
 */
#include "gridel/core/Words.h"

#include <deque>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace gridel {

// At() gives 0 above row 0, so a letter on the top edge with a letter below it starts a down word;
// a lone letter starts no word.
bool StartsDown(const LetterGrid& g, int col, int row) {
  return g.IsLetter(col, row) && !g.IsLetter(col, row - 1) && g.IsLetter(col, row + 1);
}

bool StartsAcross(const LetterGrid& g, int col, int row) {
  return g.IsLetter(col, row) && !g.IsLetter(col - 1, row) && g.IsLetter(col + 1, row);
}

bool StartsWord(const LetterGrid& g, int col, int row) {
  return StartsDown(g, col, row) || StartsAcross(g, col, row);
}

CrosswordWords FindWords(const LetterGrid& g) {
  CrosswordWords words;
  const int n = g.Size();
  // One number for each starting cell: a cell that starts both an across and a down word raises it
  // only once, after both checks.
  int number = 1;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      bool starts = false;
      if (StartsDown(g, c, r)) {
        Word w{number, c, r, {}, {}};
        // The run ends at the first empty cell or at the grid edge, since At() is 0 outside;
        // Cell() gives a character or a character reference, so the text can have more bytes than
        // letters.
        for (int i = r; g.IsLetter(c, i); ++i) w.text += g.Cell(c, i);
        words.down.push_back(std::move(w));
        starts = true;
      }
      if (StartsAcross(g, c, r)) {
        Word w{number, c, r, {}, {}};
        for (int i = c; g.IsLetter(i, r); ++i) w.text += g.Cell(i, r);
        words.across.push_back(std::move(w));
        starts = true;
      }
      if (starts) ++number;
    }
  }
  return words;
}

namespace {

// The NUL separates the word from the direction and place that follow it in the key.
std::string PlaceKey(const std::string& upperWord, Direction d, int col, int row) {
  return upperWord + '\0' + std::to_string(static_cast<int>(d)) + ',' + std::to_string(col) + ',' +
         std::to_string(row);
}

std::string DirectionKey(const std::string& upperWord, Direction d) {
  return upperWord + '\0' + std::to_string(static_cast<int>(d));
}

}  // namespace

CrosswordWords GenerateClues(const LetterGrid& grid, ClueList& stored) {
  CrosswordWords words = FindWords(grid);
  // The pairs of each key, first in list first: by text, direction and
  // place; by text and direction; by text alone.
  using Index = std::unordered_map<std::string, std::deque<size_t>>;
  Index byPlace, byDirection, byWord;
  std::vector<std::string> upper(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    const CluePair& p = stored[i];
    upper[i] = UpperCase1252(p.word);
    // Pairs read from a file have no direction or place, so they can match only by text, in the
    // last pass.
    if (p.direction != Direction::Unknown) {
      byPlace[PlaceKey(upper[i], p.direction, p.col, p.row)].push_back(i);
      byDirection[DirectionKey(upper[i], p.direction)].push_back(i);
    }
    byWord[upper[i]].push_back(i);
  }
  // A pair can sit in up to three indexes; this one flag marks it taken in all of them.
  std::vector<bool> used(stored.size(), false);
  // The first unused pair under key, taken.
  auto take = [&](Index& index, const std::string& key) -> std::optional<size_t> {
    auto it = index.find(key);
    if (it == index.end()) return std::nullopt;
    std::deque<size_t>& list = it->second;
    while (!list.empty() && used[list.front()]) list.pop_front();
    if (list.empty()) return std::nullopt;
    const size_t i = list.front();
    list.pop_front();
    used[i] = true;
    return i;
  };

  // The order of SaveWordsAndClues: across first, then down.
  struct Slot {
    // Points into words.across or words.down, which are not resized after the slots are built, so
    // the pointers stay valid.
    Word* word;
    Direction direction;
    std::string upper;
    bool done = false;
  };
  std::vector<Slot> slots;
  slots.reserve(words.across.size() + words.down.size());
  for (Word& w : words.across) slots.push_back({&w, Direction::Across, UpperCase1252(w.text)});
  for (Word& w : words.down) slots.push_back({&w, Direction::Down, UpperCase1252(w.text)});
  // Each pass gives every slot still open, across before down, the first unused pair under its
  // key. Example: CAT is across at (0,0) and at (0,2), and the stored pairs are
  // CAT/Across/(0,2)/feline, then CAT/Across/(0,0)/pet. The place pass gives (0,0) pet and (0,2)
  // feline, where matching by text alone would swap them.
  auto pass = [&](Index& index, auto keyOf) {
    for (Slot& s : slots) {
      if (s.done) continue;
      if (const std::optional<size_t> i = take(index, keyOf(s))) {
        s.word->clue = stored[*i].clue;
        s.done = true;
      }
    }
  };
  pass(byPlace, [](const Slot& s) { return PlaceKey(s.upper, s.direction, s.word->col, s.word->row); });
  pass(byDirection, [](const Slot& s) { return DirectionKey(s.upper, s.direction); });
  pass(byWord, [](const Slot& s) { return s.upper; });
  ClueList rest;
  for (size_t i = 0; i < stored.size(); ++i)
    if (!used[i]) rest.push_back(std::move(stored[i]));
  stored = std::move(rest);
  return words;
}

ClueList SaveWordsAndClues(const CrosswordWords& words) {
  ClueList list;
  list.reserve(words.across.size() + words.down.size());
  for (const Word& w : words.across) list.push_back({w.text, w.clue, Direction::Across, w.col, w.row});
  for (const Word& w : words.down) list.push_back({w.text, w.clue, Direction::Down, w.col, w.row});
  return list;
}

CrosswordWords AttachClues(const LetterGrid& grid, ClueList& clues, ClueList& kept) {
  // Clues come before kept, so when two pairs share a key, the one from clues is taken first.
  ClueList stored = std::move(clues);
  stored.insert(stored.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  CrosswordWords words = GenerateClues(grid, stored);
  clues = SaveWordsAndClues(words);
  kept.clear();
  // Unused pairs with an empty clue are dropped.
  for (CluePair& p : stored)
    if (!p.clue.empty()) kept.push_back(std::move(p));
  return words;
}

void ShiftClues(ClueList& clues, Shift shift) {
  // The signs are the opposite of ShiftLetters', which names the cell a letter comes from; here
  // the offset is where the letter goes, so Up moves a start at row 3 to row 2.
  int dc = 0, dr = 0;
  switch (shift) {
    case Shift::Up: dr = -1; break;
    case Shift::Down: dr = 1; break;
    case Shift::Left: dc = -1; break;
    case Shift::Right: dc = 1; break;
  }
  for (CluePair& p : clues) {
    // Places may leave the grid; such a pair then matches only by direction or by text.
    if (p.direction == Direction::Unknown) continue;
    p.col += dc;
    p.row += dr;
  }
}

bool AllCluesDone(const CrosswordWords& words) {
  for (const auto* list : {&words.across, &words.down})
    for (const Word& w : *list)
      if (!w.text.empty() && w.clue.empty()) return false;
  return true;
}

}  // namespace gridel
