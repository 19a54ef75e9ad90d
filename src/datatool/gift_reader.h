// Reads questions in GIFT, the plain-text question format of other quiz
// systems. Each question is read as the kind its answers make it, each kind
// one case of the reader; the kinds the items hold become questions, the
// others are faults with their reason:
//
//   Text                              description        a message item
//   Text{=right ~wrong ~wrong}        multiple choice    a choice item with one right answer (or none)
//   Text{T} {F} {TRUE} {FALSE}        true/false         a choice item "Верно"/"Неверно"
//   Text{=answer}                     short answer       a fixed-answer item
//   Text{#42}                         an exact number    a fixed-answer item "42"
//   Text{=a ~b =c}                    several right      several right variants, all or nothing
//   Text{~%50%a ~%50%b ~%-100%c}      weighted answers   several right variants (weight above 0),
//                                                        partial credit
//   Text{=a =b}                       accepted answers   several accepted typed answers
//   Text{#3.14:0.01}, Text{#1..5}     a number           within the tolerance, or the range
//   Text{=a -> 1 =b -> 2}             matching           matching, partial credit
//   Text{#=1 =2}, Text{=%50%a}        several numbers, a weighted typed answer   not held
//   Text{}                            essay                        not held
//
// Comments before a question set what GIFT has no syntax for, as the points
// do: "// scoring: all" or "// scoring: partial" (several right variants,
// matching), "// compare: case blanks yo" (accepted answers: letter case
// and blanks count, ё is taken as е; any of the three words; with it a
// single "{=a}" is an accepted answer too).
//
// Text after the answers makes a missing-word question: the text shows
// "_____" where the answers stood. Questions are separated by blank lines;
// lines whose first non-blank characters are "//" are comments, and
// "// points: N" gives the next question's difficulty points. "$CATEGORY:"
// lines are ignored; a "::name::" is kept only to name the question in
// messages. "[html]" and "[markdown]" texts become plain text
// (markup_text.h) with a warning when that changes them; "[moodle]" and
// "[plain]" texts are taken as written; the sources of the pictures of an
// "[html]" question text (<img src="...">) are kept as written. The answers of a multiple choice
// are in the question's format unless they carry a mark of their own; short
// answers and numbers are always taken as written. Feedback, after "#" for
// an answer and after "####" for the question, is dropped with a warning. A
// backslash makes the next one of ~ = # { } : \ an ordinary character, and
// "\n" is a line break.
//
// A question the reader cannot take is a fault with its line, its name and
// its reason, and the questions after it are read all the same; only a file
// of more questions than a test holds is refused as a whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datatool {

enum class TGiftKind {
  kDescription,
  kMultipleChoice,
  kShortAnswer,
  kSeveralRight,     // Answers with Right
  kAcceptedAnswers,  // Answers, every one right
  kNumber,           // Answers: the value (or the range's start); Tolerance or RangeEnd
  kMatchingPairs,    // Answers: Text the left entry, Match the right one
};

// Why a question is not imported. The reader finds the first four, the
// import the others; a summary counts the questions of each.
enum class TSkipReason {
  kSeveralAnswers,  // several accepted numbers
  kWeights,         // a typed answer or a number weighted in percent other than 100
  kEssay,           // an answer written freely
  kMalformed,       // not written as the format says: a brace never closed, an answer without "=" or "~"
  kItemLimits,      // beyond what an item holds: lengths, an answer over two lines
  kCharacters,      // bytes that are no UTF-8, control characters, an answer no pupil can type
  kPicture,         // a picture outside the media folder, missing there, or no good picture file
};

// Something taken that is likely not quite what the file meant.
struct TGiftNote {
  std::size_t Line = 0;
  std::string Message;  // cp866, Russian
};

struct TGiftAnswer {
  std::string Text;  // UTF-8, may hold "\n" when the file put a line break in it
  bool Right = false;
  std::string Match = {};  // a matching's right entry
};

// How accepted answers are compared, from a "// compare:" comment.
struct TGiftCompare {
  bool CaseMatters = false;
  bool BlanksMatter = false;
  bool YoAsE = false;
  friend bool operator==(const TGiftCompare&, const TGiftCompare&) = default;
};

struct TGiftQuestion {
  TGiftKind Kind = TGiftKind::kDescription;
  std::string Text;                  // UTF-8; line breaks as "\n"
  std::vector<TGiftAnswer> Answers;  // multiple choice: in file order; short answer: one
  std::optional<int> Points;         // from the last "// points: N" before it
  std::size_t Line = 0;              // where the question begins, from 1
  std::size_t Number = 0;            // its place among the questions, from 1
  std::string Name;                  // UTF-8, from "::name::", shortened; empty when it has none
  std::vector<TGiftNote> Warnings;
  bool Partial = false;                 // several right variants, matching: partial credit
  std::string Tolerance;                // a number's, as written ("0.01"); empty: none
  std::string RangeEnd;                 // a number range's end; empty: no range
  std::optional<TGiftCompare> Compare;  // accepted answers, from the comment
  // The pictures of the text, UTF-8: read, the "src" of each <img> of an
  // "[html]" text in order; written, the file names the text refers to.
  std::vector<std::string> Pictures;
};

struct TGiftFault {
  std::size_t Line = 0;      // where the fault stands
  std::size_t Question = 0;  // its place among the questions, from 1; 0 outside any question
  std::string Name;          // the question's, as TGiftQuestion::Name
  TSkipReason Reason = TSkipReason::kMalformed;
  std::string Message;  // cp866, Russian
};

struct TGiftFile {
  std::vector<TGiftQuestion> Questions;  // those that were taken
  std::vector<TGiftFault> Faults;        // one for each question that was not, in file order
  std::vector<TGiftNote> Warnings;       // of lines outside any question
  std::size_t QuestionCount = 0;         // taken and not
  // When set the file is refused as a whole: nothing of it is to be used.
  std::optional<TGiftFault> Refusal;
};

// The questions of a GIFT text (UTF-8, with or without a byte-order mark).
TGiftFile ReadGift(std::string_view utf8);

// The texts a true/false question's two answers get, UTF-8.
std::string_view TrueAnswerText();
std::string_view FalseAnswerText();

// The blank a missing-word question's text shows where its answers stood.
std::string_view MissingWordBlank();

// Whether an answer's text begins as a weight does ("%50%..."), so that it
// is read so unless a weight is written before it.
bool BeginsWithWeight(std::string_view answerText);

}  // namespace datatool
