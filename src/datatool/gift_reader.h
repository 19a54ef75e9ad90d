// Reads questions in GIFT, the plain-text question format of other quiz
// systems, as far as zunta's three item kinds reach:
//
//   a question without answers            a description (a message item)
//   Text{=right ~wrong ~wrong}            multiple choice with one right answer
//   Text{~wrong ~wrong}                   multiple choice with no right answer
//   Text{T} {F} {TRUE} {FALSE}            true/false, read as multiple choice
//                                         "Верно"/"Неверно"
//   Text{=answer}                         short answer with one answer
//
// Questions are separated by blank lines; lines whose first non-blank
// characters are "//" are comments, and "// points: N" gives the next
// question's difficulty points. An optional "::name::" and a "[moodle]" or
// "[plain]" format mark are skipped; "$CATEGORY:" lines are ignored. A
// backslash makes the next one of ~ = # { } : \ an ordinary character, and
// "\n" is a line break. Line breaks inside a question's text are kept.
//
// Everything GIFT can say that the items cannot is refused with the line
// where it stands: several right answers, weights in percent, feedback,
// matching, numerical questions, essays, answers inside the text (missing
// word), HTML or Markdown text, and a brace that is never closed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datatool {

enum class TGiftKind { kDescription, kMultipleChoice, kShortAnswer };

struct TGiftAnswer {
  std::string Text;  // UTF-8, may hold "\n" when the file put a line break in it
  bool Right = false;
};

struct TGiftQuestion {
  TGiftKind Kind = TGiftKind::kDescription;
  std::string Text;                  // UTF-8; line breaks as "\n"
  std::vector<TGiftAnswer> Answers;  // multiple choice: in file order; short answer: one
  std::optional<int> Points;         // from the last "// points: N" before it
  std::size_t Line = 0;              // where the question begins, from 1
  std::size_t Number = 0;            // its place among the questions, from 1
};

struct TGiftError {
  std::size_t Line = 0;
  std::size_t Question = 0;  // 0 when the fault is outside any question
  std::string Message;       // cp866, Russian
};

struct TGiftFile {
  std::vector<TGiftQuestion> Questions;
  std::optional<TGiftError> Error;  // when set, Questions is not to be used
};

// The questions of a GIFT text (UTF-8, with or without a byte-order mark).
TGiftFile ReadGift(std::string_view utf8);

// The texts a true/false question's two answers get, UTF-8.
std::string_view TrueAnswerText();
std::string_view FalseAnswerText();

}  // namespace datatool
