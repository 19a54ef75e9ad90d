// How long a session of a timed test may run. The limit holds on the clock
// of the PC that runs the session, and a restart does not give fresh time:
//
//   A session that ended with a mark (the time running out included) closes
//   its time. One that did not (aborted through the session menu, stopped
//   with its program, or still running on another PC) leaves its clock
//   running: a new session of the same pupil and test begun before that
//   session's time was over gets only what is left of it, and so on along a
//   chain of such sessions. Once the time is over, or after a mark, a new
//   session (an attempt of its own, as every session is) has the whole
//   limit.
//
// The sessions' times are those of their start records, written by the PCs
// that ran them; a start in this PC's future gives no more than the limit.
#pragma once

#include <cstdint>
#include <optional>

#include "data/side/test_access.h"
#include "data/side/test_settings.h"
#include "platform/clock.h"

namespace side {

// The seconds a session of `test` begun at `now` may run, from 1 to the
// limit; nothing when the test has no time limit.
std::optional<std::uint64_t> SecondsAllowed(const TTestSettings& settings, const TPupilSessions& sessions,
                                            std::uint8_t test, const platform::TMoment& now);

}  // namespace side
