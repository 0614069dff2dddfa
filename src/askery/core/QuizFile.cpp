/*
 * Writes quiz questions into an exercise document and reads them back into a TQList, and
 * recognises and reads the older sectioned data file. BuildQuizFileText turns each non-empty
 * question into a question-record holding its question and one answer element per answer (text,
 * correct, feedback), then has exercisedoc::Build wrap the records with title, reading and
 * configuration. ReadQuizQuestions walks those records back into the list from a chosen number on.
 * The old-file functions read a fixed count of Question sections and map old config keys onto the
 * current controls.
 */
#include "askery/core/QuizFile.h"

#include "shared/core/ConfigDocument.h"
#include "shared/core/DataFile.h"
#include "shared/core/ElementWalker.h"
#include "shared/core/ExerciseDocument.h"
#include "shared/core/ReadingData.h"
#include "shared/core/StringFunctions.h"
#include "shared/core/TQList.h"
#include "shared/core/XMLRoutines.h"

namespace askery::quizfile {

namespace {

// Every element written is separated by CRLF, so the file keeps the line breaks the records are
// built with.
const std::string kCrLf = "\r\n";

// One layout shared by Build, IsDocument, Read and BodyOf, so writing, recognising and reading all
// agree on the root and body elements.
const exercisedoc::Layout kLayout{kRoot, "questions", "askery"};

}  // namespace

std::string EmptyReadingElement() { return ReadingElement(ReadingData{}); }

// The question list is taken by non-const reference because trimming empty answers changes the
// caller's list, not a copy.
std::string BuildQuizFileText(int majorVersion, const std::string& title,
                              const std::string& readingElement, TQList& questions,
                              const std::string& configXML) {
  std::string records;
  const int count = questions.Count();
  for (int q = 1; q <= count; ++q) {
    // Empty questions leave no record, so numbering shifts on reading: with question 2 empty,
    // questions 1 and 3 come back as 1 and 2.
    if (questions.QuestionIsEmpty(q)) continue;
    // The count returned after trimming bounds the answer loop, so trailing empty answers are
    // neither written nor kept in the list.
    const int answers = questions.TrimEmptyAnswers(q);
    records += kCrLf + kCrLf;
    records += "<question-record>" + kCrLf;
    // Teacher text is XML-escaped before it goes inside an element; the correct flag is written as
    // a plain integer and needs no escaping.
    AppendElement(records, XMLEscape(questions.GetQuestionText(q)), "question");
    records += kCrLf;
    for (int a = 1; a <= answers; ++a) {
      records += "<answer>" + kCrLf;
      AppendElement(records, XMLEscape(questions.GetAnswerText(q, a)), "text");
      records += kCrLf;
      AppendElement(records, std::to_string(questions.GetAnswerCorrect(q, a)), "correct");
      records += kCrLf;
      AppendElement(records, XMLEscape(questions.GetAnswerFeedback(q, a)), "feedback");
      records += kCrLf;
      records += "</answer>" + kCrLf;
    }
    records += kCrLf + "</question-record>";
  }

  return exercisedoc::Build(kLayout, majorVersion, title, &readingElement, records, configXML, true);
}

bool IsQuizDocument(const std::string& text) { return exercisedoc::IsDocument(kLayout, text); }

exercisedoc::Parts ReadQuizXML(const std::string& text, const std::string& currentTitle,
                               const std::string& currentNextExURL) {
  return exercisedoc::Read(kLayout, text, currentTitle, currentNextExURL);
}

std::string QuestionsOf(const std::string& text) {
  return exercisedoc::BodyOf(kLayout, text);
}

// Returns how many records were read; a text with no question element at all gives 0 and leaves
// the list unchanged.
int ReadQuizQuestions(const std::string& questionsText, int firstNumber, TQList& list) {
  std::string found;
  int startPos = 0;
  if (!FindElement("question", questionsText, found, startPos)) return 0;
  // A first number below 1 is raised to 1, so firstNumber 0 writes the records at positions 1, 2,
  // and so on.
  int n = firstNumber < 1 ? 1 : firstNumber;
  int records = 0;
  std::string record;
  std::string answer;
  TElementWalker recordWalker("question-record", questionsText);
  while (recordWalker.Next(record)) {
    list.SetQuestionText(n, XMLUnescape(GetValueByPath(record, "question", "")));
    int j = 1;
    // A record with no answer element keeps j at 1, so the deletion loop below removes every old
    // answer of that question.
    if (FindElement("answer", record, found, startPos)) {
      TElementWalker answerWalker("answer", record);
      while (answerWalker.Next(answer)) {
        const std::string text = XMLUnescape(GetValueByPath(answer, "text", ""));
        const std::string feedback = XMLUnescape(GetValueByPath(answer, "feedback", ""));
        // The correct value defaults to "0", and only a first character '1' counts as correct: "1"
        // and "10" are correct, "true" and an empty value are not.
        const std::string correct = XMLUnescape(GetValueByPath(answer, "correct", "0"));
        list.SetAnswer(n, j, text, feedback, (!correct.empty() && correct[0] == '1') ? 1 : 0);
        ++j;
      }
    }
    // The record replaces the question: none of the old answers stay behind.
    for (int k = list.GetAnswerCount(n); k >= j; --k) list.DeleteAnswer(n, k);
    ++n;
    ++records;
  }
  return records;
}

bool IsOldQuizFile(const std::string& text) {
  // The marks are built once on first use: Title and Config sections with their keys, and
  // Question1 up to kOldQuestionCount each with a question and four answers.
  static const OldFileMarks marks = [] {
    OldFileMarks m{{"Title", {"strQuizTitle"}}, {"Config", {"strQuizSubtitle"}}};
    for (int i = 1; i <= kOldQuestionCount; ++i)
      m["Question" + std::to_string(i)] = {"Question", "Answer1", "Answer2", "Answer3", "Answer4"};
    return m;
  }();
  return IsOldDataFileOf(text, marks);
}

OldQuiz ReadOldQuiz(const TDataFile& file, const std::string& currentNextExURL) {
  OldQuiz quiz;
  // A file without a version entry reads as version 0; a missing next-exercise address keeps the
  // one passed in.
  quiz.version = file.ReadInteger("FileInfo", "Version", 0);
  quiz.title = SubCharsToReturns(file.ReadString("Title", "strQuizTitle", ""));
  quiz.nextExURL = file.ReadString("NextEx", "strNextExURL", currentNextExURL);
  // The subtitle is read as stored, while the title, questions and answers have their substituted
  // characters turned back into line breaks.
  quiz.subtitle = file.ReadString("Config", "strQuizSubtitle", "");
  // The list always has kOldQuestionCount entries; a missing section leaves that question and its
  // answers empty rather than shortening the list.
  quiz.questions.resize(kOldQuestionCount);
  for (int i = 1; i <= kOldQuestionCount; ++i) {
    const std::string section = "Question" + std::to_string(i);
    OldQuestion& q = quiz.questions[static_cast<size_t>(i - 1)];
    q.text = SubCharsToReturns(file.ReadString(section, "Question", ""));
    for (int a = 1; a <= 4; ++a) {
      // Answer n sits at index n-1, so the four answers fill the array from 0 to 3.
      q.answers[static_cast<size_t>(a - 1)] =
          SubCharsToReturns(file.ReadString(section, "Answer" + std::to_string(a), ""));
    }
  }
  return quiz;
}

ConfigValues ReadOldQuizConfig(const TDataFile& file, const ConfigValues& current) {
  // Read in this order: texts and captions first, then switches, addresses
  // and colours.
  static const configdoc::OldFileKey keys[] = {
      {"strQuizSubtitle", "mmoQuizSubtitle", false, true},
      {"strWelcome", "mmoWelcome", false, true},
      {"strInstructions", "mmoInstructions", false, true},
      {"strGuessCorrect", "editGuessCorrect", false, false},
      {"strGuessIncorrect", "editGuessIncorrect", false, false},
      {"strTheseAnswersToo", "editTheseAnswersToo", false, false},
      {"strThisMuch", "editThisMuch", false, false},
      {"strPleaseEnter", "editPleaseEnter", false, false},
      {"strTheseWords", "editTheseWords", false, false},
      {"strNextCorrect", "editNextCorrect", false, false},
      {"strCorrectList", "editCorrectList", false, false},
      {"strHelpCaption", "editHelp", false, false},
      {"strNextExCaption", "editNextEx", false, false},
      {"strBackCaption", "editBack", false, false},
      {"strContentsCaption", "editContents", false, false},
      {"strHintCaption", "editHint", false, false},
      {"strCheckCaption", "editCheck", false, false},
      {"strShowCaption", "editShow", false, false},
      {"IncludeHint", "chkIncludeHint", true, false},
      {"IncludeShowAnswer", "chkIncludeShowAnswer", true, false},
      {"IncludeHelp", "chkIncludeHelp", true, false},
      {"IncludeNextEx", "chkIncludeNextEx", true, false},
      {"IncludeContents", "chkIncludeContents", true, false},
      {"IncludeBack", "chkIncludeBack", true, false},
      {"CaseSensitive", "chkCaseSensitive", true, false},
      {"strGraphicURL", "editGraphicURL", false, false},
      {"strNextExURL", "editNextExURL", false, false},
      {"strContentsURL", "editContentsURL", false, false},
      {"strPageBGColor", "editPageBGColor", false, false},
      {"strTitleColor", "editTitleColor", false, false},
      {"strExBGColor", "editExBGColor", false, false},
      {"strTextColor", "editTextColor", false, false},
      {"strNavBarColor", "editNavBarColor", false, false},
  };
  // A switch the file does not hold reads as on.
  return configdoc::ReadOldFileConfig(file, "Config", keys, current, configdoc::MissingSwitch::On);
}

}  // namespace askery::quizfile
