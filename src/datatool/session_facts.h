// What one session of the log read back says, in the terms of the results
// table and the item analysis: who took it, when, how it ended and each
// answer in the order given, with the item it belongs to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/people/class_list.h"
#include "data/session/log_stamp.h"
#include "data/session/session_reader.h"
#include "data/side/session_points.h"

namespace datatool {

enum class TSessionStatus {
  kFinished,    // a mark record with a mark
  kNoMark,      // a mark record that gives no mark (no answered item carried points)
  kAbandoned,   // the pupil stopped and confirmed it
  kUnfinished,  // no end record before the next session or the end of the log
  kDamaged,     // the log is cut inside this session
  kTimeUp,      // the time limit ran out: a mark record with the mark of what was answered
};

struct TGivenAnswer {
  bool Right = false;
  // cp866: the answer typed or the line chosen; empty for a right one. It
  // lies in the session record the facts were made of, which must outlive them.
  std::string_view Text;
  // The number among the test's answerable items (from 1) of the item it
  // belongs to: as the session's side record tells it, or else the answer's
  // own number (every item answered once, in order).
  std::uint32_t Item = 0;
  // The points it earned, in thousandths, of its item's possible ones, as
  // the side record tells them; none without one.
  std::optional<std::uint64_t> EarnedThousandths = std::nullopt;
  std::uint64_t Possible = 0;
};

struct TSessionFacts {
  std::string Pupil;      // cp866
  std::string ClassName;  // cp866
  std::uint8_t Test = 0;
  session::TLogStamp Start;
  std::optional<session::TLogStamp> End;
  std::optional<int> Mark;  // 1 to 5
  TSessionStatus Status = TSessionStatus::kFinished;
  std::vector<TGivenAnswer> Answers;  // oldest first
  int RightCount = 0;
  int WrongCount = 0;
  // The side record told each answer's item (the items drawn may be some of
  // the test's, in any order).
  bool ItemsKnown = false;
  std::string Title;  // the test's, cp866; empty: none
  // The points earned of those possible, as the mark was given of them;
  // none when not known (an item no longer in the test).
  std::optional<side::TPointsEarned> Points;
};

// The facts of `record`, a session of the class `className` (its start text
// ends with that class's tag). The answers' texts lie in `record`.
TSessionFacts FactsOfClassSession(const session::TSessionRecord& record, std::string_view className);

// The facts of a session of any class: the class is the longest name of
// `classes` whose tag ends the start text, or else what stands in the last
// parentheses.
TSessionFacts FactsOfSession(const session::TSessionRecord& record, const people::TClassCollection& classes);
// The same in place of what `facts` held, its answers' buffers used again.
void FillFactsOfSession(const session::TSessionRecord& record, const people::TClassCollection& classes,
                        TSessionFacts& facts);

// "2024-03-05 09:07:00".
std::string StampText(const session::TLogStamp& stamp);
// The same text held in place, for writing it without a string of its own.
struct TStampChars {
  char Chars[40];
  std::size_t Size = 0;
  std::string_view View() const { return {Chars, Size}; }
};
TStampChars StampChars(const session::TLogStamp& stamp);

// The status as the results table writes it, cp866.
std::string_view StatusText(TSessionStatus status);

}  // namespace datatool
