#include <gtest/gtest.h>

#include "GridFixture.h"
#include "gridel/core/CrosswordExport.h"
#include "gridel/core/CrosswordFile.h"
#include "gridel/core/Words.h"

using namespace gridel;
using gridel::testing::Draw;

namespace {

std::string Describe(const std::vector<Word>& words) {
  std::string s;
  for (const Word& w : words) s += std::to_string(w.number) + ":" + w.text + (w.clue.empty() ? std::string() : "=" + w.clue) + " ";
  return s;
}

}  // namespace

TEST(WordFinding, CrossingWordsShareTheirNumber) {
  const LetterGrid g = Draw(5, {"CAT..", "A....", "R...."});
  const CrosswordWords w = FindWords(g);
  EXPECT_EQ(Describe(w.across), "1:CAT ");
  EXPECT_EQ(Describe(w.down), "1:CAR ");
  EXPECT_TRUE(StartsWord(g, 0, 0));
  EXPECT_FALSE(StartsWord(g, 1, 0));
}

TEST(WordFinding, SingleLettersAreNoWordsAndTwoLetterRunsAre) {
  const LetterGrid g = Draw(6, {"A.....", "......", "..OX..", "......", "....Q.", "....I."});
  const CrosswordWords w = FindWords(g);
  EXPECT_EQ(Describe(w.across), "1:OX ");
  EXPECT_EQ(Describe(w.down), "2:QI ");
  EXPECT_FALSE(StartsWord(g, 0, 0));
}

TEST(WordFinding, TouchingWordsAndNumbersInReadingOrder) {
  // Two parallel across words touching make two-letter down words.
  const LetterGrid g = Draw(5, {"AB...", "CD...", ".....", "...EF", "....G"});
  const CrosswordWords w = FindWords(g);
  EXPECT_EQ(Describe(w.across), "1:AB 3:CD 4:EF ");
  EXPECT_EQ(Describe(w.down), "1:AC 2:BD 5:FG ");
}

TEST(WordFinding, FullRowsAndColumnsEndAtTheEdges) {
  const LetterGrid g = Draw(4, {"ABCD", "E..F", "G..H", "IJKL"});
  const CrosswordWords w = FindWords(g);
  EXPECT_EQ(Describe(w.across), "1:ABCD 3:IJKL ");
  EXPECT_EQ(Describe(w.down), "1:AEGI 2:DFHL ");
  EXPECT_EQ(w.down[1].col, 3);
  EXPECT_EQ(w.across[1].row, 3);
  const CrosswordWords full = FindWords(Draw(4, {"ABCD", "EFGH", "IJKL", "MNOP"}));
  EXPECT_EQ(full.across.size(), 4u);
  EXPECT_EQ(full.down.size(), 4u);
  EXPECT_EQ(full.across.back().number, 7);  // 1..4 along the top, 5, 6, 7 down the left
}

TEST(WordFinding, ALetterTheCodePageCannotHoldIsOneLetterOfItsWordsAndClues) {
  LetterGrid g = Draw(4, {".A..", "....", "B..."});
  g.SetCell(0, 0, "&#322;");
  g.SetCell(0, 1, "&#1103;");
  ClueList stored{{"&#321;&#1071;B", "down"}, {"&#321;A", "across"}};
  const CrosswordWords w = GenerateClues(g, stored);
  EXPECT_EQ(Describe(w.across), "1:&#321;A=across ");
  EXPECT_EQ(Describe(w.down), "1:&#321;&#1071;B=down ");
  EXPECT_TRUE(stored.empty());
}

TEST(ClueAttachment, ScanOrderCaseInsensitiveAndEachPairOnce) {
  // CAT across and down at two places; one stored clue for CAT, one for "car".
  const LetterGrid g = Draw(6, {"CAT...", "A.....", "R.....", "......", "...CAT", "......"});
  ClueList stored = {{"gone", "old clue"}, {"Cat", "a pet"}, {"CAR", "drives"}, {"\xC9T\xC9", "summer"}};
  const CrosswordWords w = GenerateClues(g, stored);
  EXPECT_EQ(Describe(w.down), "1:CAR=drives ");
  EXPECT_EQ(Describe(w.across), "1:CAT=a pet 2:CAT ");
  EXPECT_FALSE(AllCluesDone(w));
  // The pairs used are gone; the others stay in their order.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].word, "gone");
  EXPECT_EQ(stored[1].word, "\xC9T\xC9");

  // Windows-1252 case pairs match: "été" finds "ÉTÉ".
  ClueList accented = {{"\xE9t\xE9", "summer"}};
  const CrosswordWords e = GenerateClues(Draw(4, {"\xC9T\xC9."}), accented);
  EXPECT_EQ(e.across[0].clue, "summer");
  EXPECT_TRUE(accented.empty());
  EXPECT_TRUE(SameTextNoCase("\x9A\xFF", "\x8A\x9F"));
  EXPECT_FALSE(SameTextNoCase("\xDF", "SS"));
}

TEST(ClueAttachment, AWordAcrossAndDownKeepsEachItsOwnClueWhenFoundAgain) {
  // The same word across and down, the down one first in reading order:
  // the pairs are taken in the order they are saved (across first), so the
  // clues never change places between the two entries.
  const LetterGrid g = Draw(5, {"T....", "E....", "A....", ".TEA.", "....."});
  ClueList stored = {{"tea", "across clue"}, {"TEA", "down clue"}};
  CrosswordWords w = GenerateClues(g, stored);
  EXPECT_EQ(Describe(w.down), "1:TEA=down clue ");
  EXPECT_EQ(Describe(w.across), "2:TEA=across clue ");
  EXPECT_TRUE(AllCluesDone(w));
  for (int again = 0; again < 2; ++again) {
    ClueList saved = SaveWordsAndClues(w);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].clue, "across clue");  // across first
    w = GenerateClues(g, saved);
    EXPECT_EQ(Describe(w.down), "1:TEA=down clue ");
    EXPECT_EQ(Describe(w.across), "2:TEA=across clue ");
  }
}

TEST(ClueAttachment, CluesFollowTheirWordsAfterAShift) {
  LetterGrid g = Draw(5, {"....", ".SUN", "...."});
  ClueList stored = {{"SUN", "a star"}};
  g.ShiftLetters(Shift::Left);
  g.ShiftLetters(Shift::Down);
  const CrosswordWords w = GenerateClues(g, stored);
  EXPECT_EQ(Describe(w.across), "1:SUN=a star ");
  EXPECT_TRUE(AllCluesDone(FindWords(LetterGrid(4))));
}

namespace {

std::string Kept(const ClueList& kept) {
  std::string s;
  for (const CluePair& p : kept) s += p.word + "=" + p.clue + " ";
  return s;
}

}  // namespace

TEST(KeptClues, ATypedClueOutlivesItsBrokenWordAndComesBackWithItAlone) {
  LetterGrid g = Draw(5, {"CAT..", ".....", "DOG..", "....."});
  ClueList clues = {{"CAT", "Pet that purrs"}, {"DOG", "Barks"}};
  ClueList kept;
  AttachClues(g, clues, kept);

  // The A deleted: the clue is kept, however often the clues are found again,
  // and the export checks see only the words in the grid.
  g.SetCell(1, 0, "");
  for (int again = 0; again < 2; ++again) {
    const CrosswordWords w = AttachClues(g, clues, kept);
    EXPECT_EQ(Describe(w.across), "1:DOG=Barks ");
    EXPECT_EQ(Kept(kept), "CAT=Pet that purrs ");
  }
  Crossword saved{"T", g, clues, kept};
  CrosswordWords words;
  EXPECT_EQ(CheckBeforeExport(saved, words), "");
  EXPECT_EQ(Describe(words.across), "1:DOG=Barks ");
  EXPECT_EQ(Kept(saved.kept), "CAT=Pet that purrs ");
  // The data file carries it after the grid's own pairs, and a reader finds
  // it kept again.
  LoadedCrossword read = ReadCrosswordXML(BuildCrosswordFileText(6, saved, ""), "", "", 5);
  ASSERT_EQ(read.crossword.clues.size(), 2u);
  EXPECT_EQ(read.crossword.clues[1].word, "CAT");
  ClueList readKept;
  EXPECT_EQ(Describe(AttachClues(read.crossword.grid, read.crossword.clues, readKept).across), "1:DOG=Barks ");
  EXPECT_EQ(Kept(readKept), "CAT=Pet that purrs ");

  // Another word typed at its place does not take it; a missing clue still
  // stops the export.
  g.SetCell(1, 0, "U");
  CrosswordWords w = AttachClues(g, clues, kept);
  EXPECT_EQ(Describe(w.across), "1:CUT 2:DOG=Barks ");
  EXPECT_EQ(Kept(kept), "CAT=Pet that purrs ");
  Crossword withCut{"T", g, clues, kept};
  EXPECT_EQ(CheckBeforeExport(withCut, words), kMissingCluesMessage);

  // The A typed again: the clue is back; CUT had none, so nothing is left.
  g.SetCell(1, 0, "A");
  w = AttachClues(g, clues, kept);
  EXPECT_EQ(Describe(w.across), "1:CAT=Pet that purrs 2:DOG=Barks ");
  EXPECT_EQ(Kept(kept), "");
}

TEST(KeptClues, TwoWordsOfOneTextKeepTheirOwnCluesThroughABreakAndAShift) {
  LetterGrid g = Draw(6, {"CAT...", "......", "......", "CAT...", "......", "......"});
  ClueList clues = {{"CAT", "first"}, {"CAT", "second"}};
  ClueList kept;
  EXPECT_EQ(Describe(AttachClues(g, clues, kept).across), "1:CAT=first 2:CAT=second ");

  // The first broken: the second keeps its own clue.
  g.SetCell(1, 0, "");
  EXPECT_EQ(Describe(AttachClues(g, clues, kept).across), "1:CAT=second ");
  EXPECT_EQ(Kept(kept), "CAT=first ");

  // The letters moved, then the first typed again where it now belongs.
  g.ShiftLetters(Shift::Right);
  g.ShiftLetters(Shift::Down);
  for (Shift s : {Shift::Right, Shift::Down}) {
    ShiftClues(clues, s);
    ShiftClues(kept, s);
  }
  g.SetCell(2, 1, "A");
  EXPECT_EQ(Describe(AttachClues(g, clues, kept).across), "1:CAT=first 2:CAT=second ");
  EXPECT_EQ(Kept(kept), "");

  // Down and across words of one text at the same cell keep theirs too.
  LetterGrid cross = Draw(4, {"TEA.", "E...", "A..."});
  ClueList pairs = {{"TEA", "across"}, {"TEA", "down"}};
  ClueList none;
  const CrosswordWords both = AttachClues(cross, pairs, none);
  EXPECT_EQ(Describe(both.across), "1:TEA=across ");
  EXPECT_EQ(Describe(both.down), "1:TEA=down ");
  cross.SetCell(1, 0, "");
  EXPECT_EQ(Describe(AttachClues(cross, pairs, none).down), "1:TEA=down ");
  cross.SetCell(1, 0, "E");
  EXPECT_EQ(Describe(AttachClues(cross, pairs, none).across), "1:TEA=across ");
}
