// The kinds of the session log's records. Each record's text begins with one
// of the lm bytes; the writer is told what to record by a command code, the
// same codes the item views and the test session end with.
#pragma once

#include <cstdint>

namespace session {

// First character of a record's text.
inline constexpr char lmStart = '\x1A';  // pupil " (" class ")", then test byte and stamp
inline constexpr char lmRight = '\x01';  // nothing more
inline constexpr char lmWrong = '\x02';  // the answer given
inline constexpr char lmAbort = '\x1B';  // then a stamp
inline constexpr char lmMark = '\x0C';   // the mark digit, then a stamp

// Command codes that name what is to be recorded.
inline constexpr std::uint16_t cmYes = 12;             // a right answer
inline constexpr std::uint16_t cmNo = 13;              // a wrong answer
inline constexpr std::uint16_t cmLeave = 64102;        // the session was abandoned
inline constexpr std::uint16_t cmSessionStart = 64109; // a session begins
inline constexpr std::uint16_t cmSessionMark = 64110;  // the session ends with its mark

}  // namespace session
