/*
 * Checks TQList, a list of questions numbered from 1, each holding a text, an extra text, a flag
 * and numbered answers with text, feedback and a correct value. Setters grow the list to the
 * number they name. Getters return empty text, 0 or false outside the list without growing it, and
 * editing calls refuse numbers below one or past the end. The file also covers emptiness, removal
 * of empty questions and answers, shuffling, duplication, Find and Replace over what the edit
 * boxes show, and the text that names a set of question numbers. The two helpers build a list from
 * texts and read all its texts back in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shared/core/StringFunctions.h"
#include "shared/core/TQList.h"

namespace {

// Reads questions 1 to Count, so a whole order can be compared in one expectation.
std::vector<std::string> Texts(const TQList& list) {
  std::vector<std::string> out;
  for (int i = 1; i <= list.Count(); ++i) out.push_back(list.GetQuestionText(i));
  return out;
}

// Each text is set at its position plus one. An empty string still creates its question, because a
// setter grows the list.
TQList ListOf(const std::vector<std::string>& texts) {
  TQList list;
  for (size_t i = 0; i < texts.size(); ++i) list.SetQuestionText(static_cast<int>(i) + 1, texts[i]);
  return list;
}

TEST(TQList, SettersGrowGettersDoNot) {
  TQList list;
  // Setting question 5 on an empty list creates questions 1 to 4 as empty ones.
  list.SetQuestionText(5, "five");
  EXPECT_EQ(list.Count(), 5);
  EXPECT_TRUE(list.QuestionIsEmpty(4));
  EXPECT_EQ(list.GetQuestionText(5), "five");
  // Out-of-range reads on either side return "" or false, and the check of Count below shows they
  // added nothing.
  EXPECT_EQ(list.GetQuestionText(6), "");
  EXPECT_EQ(list.GetQuestionText(0), "");
  EXPECT_EQ(list.GetQuestionText(-3), "");
  EXPECT_FALSE(list.GetQuestionFlag(9));
  EXPECT_EQ(list.Count(), 5);

  // The arguments are question, answer number, text, feedback and correct value. Setting answer 3
  // creates answers 1 and 2 empty, with correct value 0.
  list.SetAnswer(1, 3, "c", "fb", 1);
  EXPECT_EQ(list.GetAnswerCount(1), 3);
  EXPECT_EQ(list.GetAnswerText(1, 1), "");
  EXPECT_EQ(list.GetAnswerCorrect(1, 2), 0);
  EXPECT_EQ(list.GetAnswerText(1, 3), "c");
  EXPECT_EQ(list.GetAnswerFeedback(1, 3), "fb");
  EXPECT_EQ(list.GetAnswerCorrect(1, 3), 1);
  EXPECT_EQ(list.GetAnswerText(1, 4), "");
  EXPECT_EQ(list.GetAnswerText(1, 0), "");
  EXPECT_EQ(list.GetAnswerCorrect(7, 1), 0);
  EXPECT_EQ(list.GetAnswerCount(0), 0);

  // AddAnswer on question 7 first grows the list to 7 questions, then returns the new answer's
  // number, 1. AddQuestion returns the new count, 8.
  EXPECT_EQ(list.AddAnswer(7), 1);
  EXPECT_EQ(list.Count(), 7);
  EXPECT_EQ(list.AddQuestion(), 8);
  list.SetQuestionExtra(2, "right");
  list.SetQuestionFlag(2, true);
  EXPECT_EQ(list.GetQuestionExtra(2), "right");
  EXPECT_TRUE(list.GetQuestionFlag(2));
}

TEST(TQList, NumbersBelowOneChangeNothing) {
  TQList list = ListOf({"a"});
  list.SetQuestionText(0, "x");
  list.SetQuestionExtra(-1, "x");
  list.SetQuestionFlag(0, true);
  list.SetAnswer(0, 1, "x", "", 1);
  list.SetAnswer(1, 0, "x", "", 1);
  EXPECT_EQ(list.AddAnswer(0), 0);
  // Past-end numbers are refused too: with one question, deleting, trimming or duplicating
  // question 2 does nothing, and question 1 has no answer 1 to delete.
  EXPECT_FALSE(list.InsertQuestion(0));
  EXPECT_FALSE(list.DeleteQuestion(0));
  EXPECT_FALSE(list.DeleteQuestion(2));
  EXPECT_FALSE(list.DeleteAnswer(1, 1));
  EXPECT_EQ(list.TrimEmptyAnswers(0), 0);
  EXPECT_EQ(list.TrimEmptyAnswers(2), 0);
  EXPECT_EQ(list.DuplicateQuestion(0), 0);
  EXPECT_EQ(list.DuplicateQuestion(2), 0);
  EXPECT_EQ(list.ReplaceInQuestion("a", "b", 0), 0);
  // A question number outside the list counts as empty.
  EXPECT_TRUE(list.QuestionIsEmpty(0));
  EXPECT_TRUE(list.AnswerIsEmpty(1, 1));
  // Move takes positions counted from 0. With a single question, -1 and the target 1 are both out
  // of range, so nothing moves.
  list.Move(-1, 0);
  list.Move(0, 1);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a"}));
  EXPECT_EQ(list.GetAnswerCount(1), 0);
}

TEST(TQList, InsertDeleteAndMoveRenumber) {
  TQList list = ListOf({"1", "2", "3"});
  // The new empty question takes number 2, and the old 2 and 3 become 3 and 4.
  EXPECT_TRUE(list.InsertQuestion(2));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1", "", "2", "3"}));
  EXPECT_TRUE(list.DeleteQuestion(2));
  // Inserting at 6 in a list of three pads questions 4 and 5 with empty ones, giving a Count of 6.
  EXPECT_TRUE(list.InsertQuestion(6));
  EXPECT_EQ(list.Count(), 6);
  list.SetQuestionText(6, "6");
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1", "2", "3", "", "", "6"}));

  list = ListOf({"a", "b", "c", "d"});
  // Position 0 ("a") is moved to position 2, so "b" and "c" shift up one place.
  list.Move(0, 2);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"b", "c", "a", "d"}));
  list.Move(3, 0);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"d", "b", "c", "a"}));
  // Target 4 is past the last position 3, so the order stays as it was.
  list.Move(1, 4);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"d", "b", "c", "a"}));

  // Setting answer 2 creates an empty answer 1. Deleting it moves "y" to answer 1, after which
  // answer 2 no longer exists and cannot be deleted.
  list.SetAnswer(2, 2, "y", "", 1);
  EXPECT_TRUE(list.DeleteAnswer(2, 1));
  EXPECT_EQ(list.GetAnswerText(2, 1), "y");
  EXPECT_FALSE(list.DeleteAnswer(2, 2));
}

// A question is empty when its text, its extra text and every answer's text and feedback hold only
// blanks, tabs or line breaks; the correct value does not count. Question 1 is kept by its "x"
// answer, question 3 by its extra text, and question 4 is added empty.
TEST(TQList, EmptinessIgnoresBlanksAndTheCorrectFlag) {
  TQList list;
  list.SetQuestionText(1, " ");
  list.SetAnswer(1, 1, "\t", " ", 1);
  list.SetAnswer(1, 2, "x", "", 0);
  list.SetQuestionText(2, " \t\r\n");
  list.SetAnswer(2, 1, " ", "\t", 1);
  list.SetQuestionExtra(3, "right");
  list.AddQuestion();
  EXPECT_TRUE(list.AnswerIsEmpty(1, 1));
  EXPECT_FALSE(list.QuestionIsEmpty(1));
  EXPECT_TRUE(list.QuestionIsEmpty(2));
  EXPECT_FALSE(list.QuestionIsEmpty(3));
  EXPECT_EQ(list.FirstEmptyQuestion(), 2);
  // Questions 2 and 4 are removed, so the call returns 2, and the old question 3 with its extra
  // text becomes question 2.
  EXPECT_EQ(list.RemoveEmptyQuestions(), 2);
  EXPECT_EQ(list.GetQuestionExtra(2), "right");
  // When no question is empty, the result is Count + 1: here 3, and 1 on a list that has been
  // cleared.
  EXPECT_EQ(list.FirstEmptyQuestion(), 3);
  list.ClearQuestions();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.FirstEmptyQuestion(), 1);
}

TEST(TQList, TrailingEmptiesAndTrimmedAnswers) {
  TQList list = ListOf({"", "a", "", "b", "", ""});
  // Only the last two empty questions go; the empty ones among filled questions stay. The call
  // returns the new Count, 4.
  EXPECT_EQ(list.RemoveTrailingEmptyQuestions(), 4);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"", "a", "", "b"}));

  list.SetAnswer(2, 1, "x", "", 1);
  list.SetAnswer(2, 2, "", "", 1);
  list.SetAnswer(2, 3, " ", "", 0);
  // The result is the number of answers left. Question 2 keeps only "x", giving 1, while question
  // 4 held only empty answers and ends with 0.
  EXPECT_EQ(list.TrimEmptyAnswers(2), 1);
  list.SetAnswer(4, 2, "", "", 0);
  EXPECT_EQ(list.TrimEmptyAnswers(4), 0);
}

TEST(TQList, ShuffleKeepsTheNonEmptyQuestions) {
  TQList list = ListOf({"A", "", "B", "C"});
  list.SetAnswer(3, 1, "b1", "", 1);
  list.SetAnswer(3, 2, "b2", "", 0);
  // Empty question 2 is dropped, so three questions remain in some order, and B's answers travel
  // with it in their own order.
  list.Shuffle();
  std::vector<std::string> texts = Texts(list);
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "C"}));
  for (int i = 1; i <= 3; ++i) {
    if (list.GetQuestionText(i) != "B") continue;
    EXPECT_EQ(list.GetAnswerText(i, 1), "b1");
    EXPECT_EQ(list.GetAnswerText(i, 2), "b2");
  }
}

TEST(TQList, DuplicateCopiesTheNumberedQuestion) {
  TQList list = ListOf({"one", "", "three"});
  list.SetAnswer(3, 1, "t1", "f1", 1);
  list.SetAnswer(3, 2, "", "", 0);
  list.SetQuestionFlag(3, true);
  // Duplication first drops the empty question 2, so "three" becomes question 2 and its copy goes
  // in after it as question 3, the number returned. The source's empty answer is trimmed as well,
  // the copy takes feedback and correct value but not the flag, and the final check shows that
  // changing the copy leaves the source's answer alone.
  EXPECT_EQ(list.DuplicateQuestion(3), 3);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"one", "three", "three"}));
  EXPECT_EQ(list.GetAnswerCount(2), 1);  // the source lost its empty answer too
  EXPECT_EQ(list.GetAnswerCount(3), 1);
  EXPECT_EQ(list.GetAnswerFeedback(3, 1), "f1");
  EXPECT_EQ(list.GetAnswerCorrect(3, 1), 1);
  EXPECT_FALSE(list.GetQuestionFlag(3));
  list.SetAnswer(3, 1, "changed", "", 0);
  EXPECT_EQ(list.GetAnswerText(2, 1), "t1");
}

TEST(TQList, ReplaceCountsEveryReplacement) {
  TQList list;
  list.SetQuestionText(1, "a a");
  list.SetAnswer(1, 1, "a", "", 1);
  // Matches are counted across question text, answer texts and feedback: 2 in "a a" plus 1 in the
  // answer gives 3. The correct value is not text and stays 1.
  EXPECT_EQ(list.ReplaceInQuestion("a", "b", 1), 3);
  EXPECT_EQ(list.GetQuestionText(1), "b b");
  EXPECT_EQ(list.GetAnswerCorrect(1, 1), 1);

  list.SetQuestionText(1, "a a");
  list.SetAnswer(1, 1, "a", "an a", 0);
  list.SetAnswer(1, 2, "", "", 0);
  // The count is 2 in the question, 1 in answer text "a" and 2 in the feedback "an a", giving 5.
  // Inserted text is not searched again, so "a" to "aa" ends. The empty second answer is dropped,
  // which leaves one answer.
  EXPECT_EQ(list.ReplaceInQuestion("a", "aa", 1), 5);
  EXPECT_EQ(list.GetQuestionText(1), "aa aa");
  EXPECT_EQ(list.GetAnswerFeedback(1, 1), "aan aa");
  EXPECT_EQ(list.GetAnswerCount(1), 1);

  // Beyond the end the list grows, as when the question is typed there.
  EXPECT_EQ(list.ReplaceInQuestion("x", "y", 3), 0);
  EXPECT_EQ(list.Count(), 3);

  // An empty search string replaces nothing and returns 0.
  EXPECT_EQ(list.ReplaceInAll("", "z"), 0);
  EXPECT_EQ(list.Count(), 3);
  list.SetQuestionExtra(2, "aa");
  // Question 1 gives 2 in "aa aa", 1 in answer text "aa" and 2 in feedback "aan aa"; question 2's
  // extra text adds 1, making 6. The empty question 3 made by the earlier grow is removed, which
  // brings Count to 2.
  EXPECT_EQ(list.ReplaceInAll("aa", "a"), 6);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetQuestionExtra(2), "a");
}

// Find and Replace works on the text the edit boxes show: a letter the code
// page lacks is held as "&#N;" and is one letter there.  A literal "&amp;"
// shows as typed, so its "&" is found like any other.
TEST(TQList, ReplaceFindsOnlyWhatTheTeacherSees) {
  // Letters held as numeric references, as the code page keeps them. The search treats each
  // reference as a single letter, never as its characters.
  const std::string pi = "&#960;";
  const std::string moskva = "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;";
  const std::string question = "sin(60\xB0) = ? Angle " + pi + "/3, " + moskva;
  const std::string answer = pi + "&#1046;1";
  // The answer's feedback holds the question's text too; count is the total.
  struct Case {
    std::string find, replace;
    int count;
    std::string question, answer;
  };
  // The answer's feedback is set to the question text, so every match in the question counts
  // twice. "60" gives 2, and the visible "1" at the end of the answer gives 1. The pi reference
  // appears once each in question, feedback and answer, giving 3, and searching for the first two
  // held letters of the longer word gives 2.
  const std::vector<Case> cases = {
      // Nothing the teacher sees matches: no held letter is touched.
      {";", ",", 0, question, answer},
      {"#", "No.", 0, question, answer},
      {"&", "and", 0, question, answer},
      {"96", "x", 0, question, answer},
      {"60;", "x", 0, question, answer},
      {"&#96", "x", 0, question, answer},
      {"&#960", "x", 0, question, answer},
      {"0;&#", "", 0, question, answer},
      // Real replacements beside held letters.
      {"60", "30", 2, "sin(30\xB0) = ? Angle " + pi + "/3, " + moskva, answer},
      {"1", "2", 1, question, pi + "&#1046;2"},
      {"/3, ", "", 2, "sin(60\xB0) = ? Angle " + pi + moskva, answer},
      // Held letters in what is typed find and insert held letters.
      {pi, "&#928;", 3, "sin(60\xB0) = ? Angle &#928;/3, " + moskva, "&#928;&#1046;1"},
      {"&#1052;&#1086;", "&#1046;", 2,
       "sin(60\xB0) = ? Angle " + pi + "/3, &#1046;&#1089;&#1082;&#1074;&#1072;", answer},
  };
  for (const Case& c : cases) {
    TQList list;
    list.SetQuestionText(1, question);
    list.SetAnswer(1, 1, answer, question, 1);
    // Only question 1 is searched, so question 2, which holds matching text, must come out
    // unchanged.
    list.SetQuestionText(2, "60; &#1052;");
    EXPECT_EQ(list.ReplaceInQuestion(c.find, c.replace, 1), c.count) << c.find;
    EXPECT_EQ(list.GetQuestionText(1), c.question) << c.find;
    EXPECT_EQ(list.GetAnswerFeedback(1, 1), c.question) << c.find;
    EXPECT_EQ(list.GetAnswerText(1, 1), c.answer) << c.find;
    EXPECT_EQ(list.GetQuestionText(2), "60; &#1052;");
  }

  TQList list;
  list.SetQuestionText(1, question);
  // Here "&amp;" and "&#38;" are shown as typed, so their ";" and "&" are ordinary characters. The
  // ";" search replaces three: after amp, after 38 and the final one, while the pi reference keeps
  // its own. The "&" search replaces only the two typed ones.
  list.SetQuestionText(2, "Tom &amp; Jerry &#38; " + pi + ";");
  EXPECT_EQ(list.ReplaceInAll(";", ","), 3);
  EXPECT_EQ(list.GetQuestionText(1), question);
  EXPECT_EQ(list.GetQuestionText(2), "Tom &amp, Jerry &#38, " + pi + ",");
  EXPECT_EQ(list.ReplaceInAll("&", "+"), 2);
  EXPECT_EQ(list.GetQuestionText(2), "Tom +amp, Jerry +#38, " + pi + ",");
}

// Append File names the questions that the appended ones would take the
// place of: those that hold anything, within the list.
TEST(TQList, FilledQuestionsInARangeAndTheirNumbersAsText) {
  // Question 2 holds only blanks and question 7 only a correct value, so both count as unfilled.
  // Question 9 was set and then cleared, leaving Count at 9 with 8 and 9 empty.
  TQList list;
  list.SetQuestionText(1, "one");
  list.SetQuestionText(2, " \r\n");  // blank only
  list.SetAnswer(3, 1, "", "a note", 0);
  list.SetQuestionExtra(4, "right");
  list.SetAnswer(5, 1, "five", "", 1);
  list.SetQuestionText(6, "six");
  list.SetAnswer(7, 1, "", "", 1);
  list.SetQuestionText(9, "nine");
  list.SetQuestionText(9, "");
  EXPECT_EQ(list.FilledQuestionsIn(1, 100), (std::vector<int>{1, 3, 4, 5, 6}));
  EXPECT_EQ(list.FilledQuestionsIn(2, 2), std::vector<int>{});
  EXPECT_EQ(list.FilledQuestionsIn(7, 12), std::vector<int>{});
  // The range is clipped to the list, so -3 to 1 finds question 1, and a range whose start is
  // after its end finds nothing.
  EXPECT_EQ(list.FilledQuestionsIn(-3, 1), std::vector<int>{1});
  EXPECT_EQ(list.FilledQuestionsIn(5, 4), std::vector<int>{});

  // Each run of three or more consecutive numbers becomes "first to last", while two neighbours
  // stay separate. Items are joined with commas, with "and" before the last: 6, 7 and 8 give "6 to
  // 8", and the closing 10 and 11 give "10 and 11".
  const std::vector<std::pair<std::vector<int>, std::string>> texts = {
      {{}, ""},
      {{2}, "2"},
      {{2, 3}, "2 and 3"},
      {{2, 3, 4}, "2 to 4"},
      {{1, 3, 4, 5, 6}, "1 and 3 to 6"},
      {{2, 4, 6, 7, 8, 10, 11}, "2, 4, 6 to 8, 10 and 11"},
  };
  for (const auto& [numbers, text] : texts) EXPECT_EQ(NumberListText(numbers), text);
}

// Twenty thousand questions with three answers each. The reset destroys the list inside the test,
// so freeing it runs under the test.
TEST(TQList, LargeListsAreFreedWithoutTrouble) {
  auto list = std::make_unique<TQList>();
  for (int i = 1; i <= 20000; ++i) list->SetAnswer(i, 3, "x", "y", 1);
  EXPECT_EQ(list->Count(), 20000);
  list.reset();
}

}  // namespace
