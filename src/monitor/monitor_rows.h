// The texts of the teacher's view of a running lab (cp866): the heading and
// one row per session under way, one per session ended lately and per PIN
// refused, the line about the session in focus and the summary. Each row
// fits the view's lists: kRowColumns characters in fixed columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/side/lab_watch.h"

namespace monitor {

inline constexpr std::size_t kRowColumns = 77;

// "12:05": minutes (as many digits as needed) and seconds.
std::string MinutesText(std::uint64_t seconds);
// "10:31" of a moment counted as SecondsOf counts.
std::string ClockText(std::int64_t seconds);

// The heading over the sessions under way, column by column.
std::string RunningHeading();
// A session under way: PC, pupil, class, test, the item it is at of how
// many, right of answered, time used and left, and "стоп" when its program
// stopped.
std::string RunningRow(const side::TWatchedSession& session);
// What the line under the list says of the session in focus.
std::string RunningNote(const side::TWatchedSession& session);

// A session ended lately: when, pupil, class, test, how it ended, the right
// answers; a PIN refused: when, pupil, class, that the PIN was wrong three
// times and on which PC.
std::string EndedRow(const side::TEndedSession& session);
std::string RefusedRow(const side::TPinRefusal& refusal);

// "Идёт сеансов: 12, из них остановились: 1".
std::string Summary(const side::TLabWatch& watch);

}  // namespace monitor
