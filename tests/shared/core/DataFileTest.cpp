/*
 * Checks the reader of old line-based files. A section starts at a line that begins with its
 * bracketed name, even with more text after the bracket, and it runs to the first empty line,
 * straight through any later headers. Section and key names match exactly and are case-sensitive,
 * "{ReturnToken}" in a value reads as a CR LF pair, and typed reads fall back to the caller's
 * default. The file also checks that reading leaves the file unchanged, that a missing file reads
 * as empty while an unreadable one throws, and that the old-file probe agrees with plain key
 * look-ups.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "shared/core/DataFile.h"
#include "shared/core/UserRights.h"
#include "support/TempDir.h"

namespace {

using tavrel::testing::TempDir;

// Each line probes one rule. "Key =" has a blank before the '=', so the key is "Key " and not
// "Key". The second Title and Late come after the empty line, so they lie outside Quiz. No empty
// line comes before [QuizExtra] or [Next], so Quiz's neighbours run on into each other, and the
// line of blanks inside Next does not end it.
const char* kOldQuiz =
    "[Quiz]\r\n"
    "Title=My quiz\r\n"
    "Lines=one{ReturnToken}two\r\n"
    "Blanks=  spaced  \r\n"
    "Count=12\r\n"
    "Bad=12a\r\n"
    "Flag=1\r\n"
    "Word=True\r\n"
    "Key =blank before\r\n"
    "\r\n"
    "Title=after the empty line\r\n"
    "Late=not found\r\n"
    "[QuizExtra]\r\n"
    "Colour=red\r\n"
    "[Next]\r\n"
    "Shared=from next\r\n"
    "   \r\n"
    "Still=in next\r\n";

TEST(TDataFile, ReadsKeysOfASectionUpToTheEmptyLine) {
  TempDir dir;
  dir.Write("old.aky", kOldQuiz);
  const TDataFile f(dir.File("old.aky"));
  EXPECT_EQ(f.FileName(), dir.File("old.aky"));
  EXPECT_EQ(f.ReadString("Quiz", "Title", "def"), "My quiz");
  // The token in the stored value becomes a real CR LF pair in the result.
  EXPECT_EQ(f.ReadString("Quiz", "Lines", ""), "one\r\ntwo");
  EXPECT_EQ(f.ReadString("Quiz", "Blanks", ""), "  spaced  ");
  EXPECT_EQ(f.ReadString("Quiz", "Late", "def"), "def");
  // The key is not trimmed, so "Key" does not find "Key ".
  EXPECT_EQ(f.ReadString("Quiz", "Key", "def"), "def");
  // Section names and key names are compared with their case.
  EXPECT_EQ(f.ReadString("quiz", "Title", "def"), "def");
  EXPECT_EQ(f.ReadString("Quiz", "title", "def"), "def");
  EXPECT_EQ(f.ReadString("Missing", "Title", "def"), "def");
  // Sections not separated by an empty line run into each other; a line of
  // blanks does not end a section.
  EXPECT_EQ(f.ReadString("QuizExtra", "Shared", "def"), "from next");
  EXPECT_EQ(f.ReadString("Next", "Still", "def"), "in next");
  // "[Quiz]" heads a line that goes on, "[QuizExtra]" is another section.
  EXPECT_EQ(f.ReadString("Qui", "Title", "def"), "def");
}

TEST(TDataFile, AWholeSectionReadsAsItsKeysDo) {
  TempDir dir;
  dir.Write("old.aky", kOldQuiz);
  const TDataFile f(dir.File("old.aky"));
  const auto quiz = f.ReadSection("Quiz");
  // Eight keys come before the empty line: Title, Lines, Blanks, Count, Bad, Flag, Word and "Key "
  // with its blank. The later Title and Late fall outside the section.
  EXPECT_EQ(quiz.size(), 8u);
  EXPECT_EQ(quiz.at("Lines"), "one\r\ntwo");
  EXPECT_EQ(quiz.count("Late"), 0u);
  // Every entry of the section, "Key " included, matches the single-key read of the same name.
  for (const auto& [key, value] : quiz) EXPECT_EQ(f.ReadString("Quiz", key, "def"), value) << key;
  EXPECT_EQ(f.ReadSection("QuizExtra").at("Shared"), "from next");
  EXPECT_TRUE(f.ReadSection("Missing").empty());
  // There are 18 lines in all: the empty line and the line of blanks each count, and the closing
  // CR LF adds no extra line.
  EXPECT_EQ(f.LineCount(), 18u);
}

TEST(TDataFile, HeaderLineMayCarryMoreText) {
  TempDir dir;
  // LF-only line ends. "[S] comment" still heads S, and "[St]" is a different section, so K2 is
  // not found under S.
  dir.Write("old.cfg", "[S] comment\nK=v\n\n[St]\nK2=w\n");
  const TDataFile f(dir.File("old.cfg"));
  EXPECT_EQ(f.ReadString("S", "K", "def"), "v");
  EXPECT_EQ(f.ReadString("S", "K2", "def"), "def");
  EXPECT_EQ(f.ReadString("St", "K2", "def"), "w");
}

TEST(TDataFile, IntegersAndBooleans) {
  TempDir dir;
  dir.Write("old.aky", kOldQuiz);
  const TDataFile f(dir.File("old.aky"));
  EXPECT_EQ(f.ReadInteger("Quiz", "Count", 3), 12);
  // "12a" is not a whole number and Title is not a number, so both give the default 3 rather than
  // a partial value.
  EXPECT_EQ(f.ReadInteger("Quiz", "Bad", 3), 3);
  EXPECT_EQ(f.ReadInteger("Quiz", "Title", 3), 3);
  EXPECT_EQ(f.ReadInteger("Quiz", "Absent", 3), 3);
  EXPECT_TRUE(f.ReadBool("Quiz", "Flag", false));
  // Only "1" reads as true. "True" and other text read as false even when the default is true; the
  // default is used only for an absent key.
  EXPECT_FALSE(f.ReadBool("Quiz", "Word", true));
  EXPECT_FALSE(f.ReadBool("Quiz", "Title", true));
  EXPECT_TRUE(f.ReadBool("Quiz", "Absent", true));
  EXPECT_FALSE(f.ReadBool("Quiz", "Absent", false));
}

// The reader is destroyed inside its own block before the second stat. Equal bytes and equal
// modification times, down to the nanosecond, show that neither opening nor reading wrote to the
// file.
TEST(TDataFile, ReadingLeavesTheFileUntouched) {
  TempDir dir;
  const std::string bytes = "[A]\nK=v{ReturnToken}w\n\nrest";
  dir.Write("old.pry", bytes);
  struct stat before {};
  ASSERT_EQ(stat(dir.File("old.pry").c_str(), &before), 0);
  {
    const TDataFile f(dir.File("old.pry"));
    EXPECT_EQ(f.ReadString("A", "K", ""), "v\r\nw");
  }
  struct stat after {};
  ASSERT_EQ(stat(dir.File("old.pry").c_str(), &after), 0);
  EXPECT_EQ(dir.Read("old.pry"), bytes);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST(TDataFile, MissingFileReadsAsEmptyUnreadableOneThrows) {
  TempDir dir;
  // No file at all throws nothing: every read returns its default.
  const TDataFile missing(dir.File("none.aky"));
  EXPECT_EQ(missing.ReadString("Quiz", "Title", "def"), "def");
  EXPECT_EQ(missing.ReadInteger("Quiz", "Count", 7), 7);

  dir.Write("locked.aky", "[Quiz]\r\nTitle=x\r\n");
  // The folder stays listable while the file gets no permissions at all. The test then drops root
  // rights, because root could read the file anyway; when the rights cannot be dropped, the case
  // is skipped.
  ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(dir.File("locked.aky").c_str(), 0), 0);
  tavrel::testing::WithoutRootRights user;
  if (!user.Ok()) GTEST_SKIP() << "file modes do not restrain this user";
  EXPECT_THROW(TDataFile(dir.File("locked.aky")), std::runtime_error);
}

TEST(TDataFile, AProgramsOldFileIsKnownByAKeyOnlyItsOwnFilesHold) {
  // Maps a section to the keys that mark a file as this program's own. A match needs the FileInfo
  // version section too, and any one of the listed keys inside the named section.
  const OldFileMarks marks{{"Title", {"strQuizTitle"}}, {"Question2", {"Question", "Answer1"}}};
  const std::string v = "[FileInfo]\r\nVersion=2\r\n\r\n";
  struct Case {
    std::string text;
    bool own;
  };
  // A mark has to be an exact key in the exact section, within the first run of that section up to
  // its empty line. "[Question20]" is not "[Question2]", and neither "strQuizTitle " nor
  // "strQuizTitleX" is the mark key. A second header line does not end a section, so Question=x
  // still belongs to Question2.
  const Case cases[] = {
      {v + "[Title]\r\nstrQuizTitle=\r\n", true},  // an empty title still marks it
      {v + "[Title]\r\nstrExerciseTitle=Colours\r\n\r\n[Item1]\r\nLeftBit=red\r\n", false},
      {"[Title]\r\nstrQuizTitle=T\r\n", false},  // no version: no old data file
      {v + "[Question2]\r\nAnswer1=x\r\n", true},
      {v + "[Question20]\r\nQuestion=x\r\n", false},
      {v + "[Title]\r\n\r\nstrQuizTitle=T\r\n", false},  // after the section's end
      {v + "[Title]\r\nother=1\r\n\r\n[Title]\r\nstrQuizTitle=T\r\n", false},  // only the first header counts
      {"[FileInfo]\r\nVersion=2\r\n[Title]\r\nstrQuizTitle=T\r\n", true},  // sections run on to an empty line
      {v + "[Question2]\r\n[Other]\r\nQuestion=x\r\n", true},
      {v + "[Title]\r\nstrQuizTitle =T\r\nstrQuizTitleX=T\r\n", false},
      {v + "[Title] of the quiz\nstrQuizTitle=T\n", true},
      {v + "[Global]\r\nCheckCaption=Check\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsOldDataFileOf(c.text, marks), c.own);
    // The same answer as the reader's own look-ups.
    const TDataFile file("", c.text);
    bool found = false;
    for (const auto& [section, keys] : marks)
      for (const std::string& key : keys) found = found || file.ValueExists(section, key);
    // The general old-file check combined with any ValueExists hit must give the same answer as
    // the program-specific probe.
    EXPECT_EQ(IsOldDataFile(c.text) && found, c.own);
  }
}

}  // namespace
