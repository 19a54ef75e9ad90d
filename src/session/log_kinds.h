// The kinds of the session log's records. Each record's text begins with one
// of the lm bytes; the writer is told what to record by a command code, the
// same codes the item views and the test session end with.
#pragma once

#include <cstdint>

#include "kit/commands.h"

namespace session {

// First character of a record's text.
inline constexpr char lmStart = '\x1A';  // pupil " (" class ")", then test byte and stamp
inline constexpr char lmRight = '\x01';  // nothing more
inline constexpr char lmWrong = '\x02';  // the answer given
inline constexpr char lmAbort = '\x1B';  // then a stamp
inline constexpr char lmMark = '\x0C';   // the mark digit, then a stamp

// What is to be recorded is named by the program's command codes: the start
// (cmSessionStart), a right (cmYes) or wrong (cmNo) answer, the abandoned
// session (cmLeave) and the mark (cmSessionMark).

}  // namespace session
