// The log of PINs refused: when a pupil of a class with PINs (pupil_pins.h)
// enters a wrong PIN for the third time, the program goes back to the list
// of names and notes it here for the teacher, who sees the notes of the last
// hour in the view of the running lab. Pins.jsl, beside the session log, is
// appended to by every pupil's program, one line of UTF-8 JSON each:
//
//   {"format":1,"refused":{"class":"5А","pupil":"Иванов И.","computer":"pc07",
//    "time":"2026-05-14 10:21:05"}}
//
// "time" is that PC's clock, as the session log's stamps are. A reader skips
// lines it cannot read and lines of a newer format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/session/log_stamp.h"
#include "platform/data_folder.h"

namespace side {

inline constexpr std::uint32_t kPinLogFormat = 1;

struct TPinRefusal {
  std::string ClassName;  // cp866
  std::string Pupil;      // cp866
  std::string Computer;
  session::TLogStamp At;
  friend bool operator==(const TPinRefusal&, const TPinRefusal&) = default;
};

// The note's line, with its line break, and back (a line without its break);
// nothing for a line that is no note of a known format.
std::string PinRefusalLine(const TPinRefusal& refusal);
std::optional<TPinRefusal> ParsePinRefusalLine(std::string_view line);

// Appends the note in one piece under the log's lock; false when it could
// not be written (the pupil goes back to the names all the same).
bool NotePinRefusal(platform::TDataFolder& folder, const TPinRefusal& refusal);

// The notes at the end of the log whose time is `since` (SecondsOf) or later,
// in log order. Only the last stretch of the log is read; it is read again
// only when the log changed.
class TPinRefusalTail {
 public:
  const std::vector<TPinRefusal>& Read(const platform::TDataFolder& folder, std::int64_t since);

  static constexpr std::uint64_t kStretch = std::uint64_t{64} << 10;

 private:
  std::optional<platform::TFileStamp> stamp_;
  std::vector<TPinRefusal> notes_;  // of the stretch, all of them
  std::vector<TPinRefusal> since_;
};

}  // namespace side
