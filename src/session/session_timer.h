// The clock of a running session, always in view: the status line's right
// end shows whose session it is and, for a timed test, the time left,
// changed every second by the program's timer (the last minute in red). The
// time runs on the program's monotonic clock from the start of the session,
// whatever is on the screen: the item, a feedback box, the session menu, the
// question whether to stop. When it is up, every modal run begun since the
// session started is ended and TimeIsUp() says so; the driver then ends the
// session.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/program.h"

class TSessionTimer {
 public:
  // `who`: cp866, the pupil and class (empty for a teacher's try-out);
  // `secondsAllowed`: none for a test without a time limit.
  TSessionTimer(TProgram& program, std::string who, std::optional<std::uint64_t> secondsAllowed);
  ~TSessionTimer();
  TSessionTimer(const TSessionTimer&) = delete;
  TSessionTimer& operator=(const TSessionTimer&) = delete;

  // The time stops (the session is over); the status line keeps what it shows.
  void Stop();
  bool TimeIsUp() const { return timeIsUp_; }
  // Whole seconds since the start, at most the time allowed.
  std::uint64_t SecondsUsed() const;

 private:
  std::uint64_t ElapsedMilliseconds() const;
  // Shows the time left and sets the timer for the moment it next changes,
  // or ends the runs when nothing is left.
  void Tick();

  TProgram& program_;
  std::string who_;
  std::optional<std::uint64_t> allowedMilliseconds_;
  std::uint64_t start_;
  std::size_t runsBefore_;
  bool timeIsUp_ = false;
  bool stopped_ = false;
};
