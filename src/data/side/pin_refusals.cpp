/*
 * Turns a refused PIN into one line of JSON and back, and keeps these lines in a log that several
 * programs append to. NotePinRefusal writes under an exclusive lock and first makes sure that the
 * log ends with a line break. TPinRefusalTail reads the end of the log through
 * ParsePinRefusalLine, keeps the parsed notes until the file's stamp changes, and filters them by
 * time on each call. Both directions share the time format of TimeText and TimeOf, so these two
 * must change together.
 */
#include "data/side/pin_refusals.h"

#include <cstdio>

#include "data/side/side_file_names.h"
#include "data/side/side_json.h"
#include "platform/cp866.h"

namespace side {

using json::TJson;

namespace {

std::string TimeText(const session::TLogStamp& at) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{at.Year}, unsigned{at.Month},
                unsigned{at.Day}, unsigned{at.Hour}, unsigned{at.Minute}, unsigned{at.Second});
  return text;
}

// The %n stores how many characters were consumed and does not count among the six results.
// "2026-05-14 10:21:05" gives used = 19, its whole length; with anything after the seconds, used
// falls short of the size and the text is refused.
std::optional<session::TLogStamp> TimeOf(const std::string& text) {
  unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4u-%2u-%2u %2u:%2u:%2u%n", &year, &month, &day, &hour, &minute, &second, &used) !=
          6 ||
      static_cast<std::size_t>(used) != text.size())
    return std::nullopt;
  // The stamp is filled by position with the day first, while the text begins with the year.
  const session::TLogStamp at{static_cast<std::uint16_t>(day),    static_cast<std::uint16_t>(month),
                              static_cast<std::uint16_t>(year),   static_cast<std::uint16_t>(hour),
                              static_cast<std::uint16_t>(minute), static_cast<std::uint16_t>(second)};
  if (!session::SecondsOf(at)) return std::nullopt;
  return at;
}

}  // namespace

// dump() without an indent writes no line breaks and escapes those inside strings, so a note takes
// exactly one line.
std::string PinRefusalLine(const TPinRefusal& refusal) {
  const TJson line = {{"format", kPinLogFormat},
                      {"refused",
                       {{"class", cp866::ToUtf8(refusal.ClassName)},
                        {"pupil", cp866::ToUtf8(refusal.Pupil)},
                        {"computer", refusal.Computer},
                        {"time", TimeText(refusal.At)}}}};
  return line.dump() + "\n";
}

std::optional<TPinRefusal> ParsePinRefusalLine(std::string_view line) {
  const std::optional<TJson> parsed = json::ParseObjectLine(line);
  const TJson* format = parsed ? json::Member(*parsed, "format") : nullptr;
  const TJson* refused = parsed ? json::Member(*parsed, "refused") : nullptr;
  // An absent or unusable count compares unequal to the format as well, so it is refused here
  // along with other formats.
  if (!format || json::CountOf(*format) != kPinLogFormat || !refused || !refused->is_object()) return std::nullopt;
  std::optional<std::string> className = json::Cp866Member(*refused, "class");
  std::optional<std::string> pupil = json::Cp866Member(*refused, "pupil");
  std::optional<std::string> computer = json::Cp866Member(*refused, "computer");
  const std::optional<std::string> time = json::Cp866Member(*refused, "time");
  const std::optional<session::TLogStamp> at = time ? TimeOf(*time) : std::nullopt;
  if (!className || !pupil || !computer || !at) return std::nullopt;
  return TPinRefusal{std::move(*className), std::move(*pupil), std::move(*computer), *at};
}

bool NotePinRefusal(platform::TDataFolder& folder, const TPinRefusal& refusal) {
  // Held until the return: another program's append between the look at the last byte and our own
  // would make that look worthless.
  const auto lock = folder.Lock(kPinLogName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!lock) return false;
  std::string line = PinRefusalLine(refusal);
  // A log that does not end with a line break (a copy cut short) gets one
  // first, so that the note stands on a line of its own.
  const std::uint64_t size = folder.SizeOf(kPinLogName).value_or(0);
  if (size > 0) {
    const std::optional<std::string> last = folder.ReadAt(kPinLogName, size - 1, 1);
    if (!last) return false;
    if (*last != "\n") line.insert(0, "\n");
  }
  return folder.Append(kPinLogName, line);
}

const std::vector<TPinRefusal>& TPinRefusalTail::Read(const platform::TDataFolder& folder, std::int64_t since) {
  // Taken before the bytes are read, so that a line appended meanwhile leaves a different size to
  // be noticed at the next call.
  const std::optional<platform::TFileStamp> stamp = folder.StampOf(kPinLogName);
  if (stamp != stamp_) {
    stamp_ = stamp;
    notes_.clear();
    if (stamp) {
      // With a log of 100000 bytes, reading starts at 100000 - 65536 = 34464.
      const std::uint64_t from = stamp->Size > kStretch ? stamp->Size - kStretch : 0;
      const std::optional<std::string> bytes =
          folder.ReadAt(kPinLogName, from, static_cast<std::size_t>(stamp->Size - from));
      std::string_view rest = bytes ? std::string_view(*bytes) : std::string_view();
      // A stretch that begins inside a line begins after it.
      if (from > 0) {
        // The first line is dropped even if the stretch happens to begin exactly at its start;
        // without any line break the whole stretch is dropped.
        const std::size_t lineEnd = rest.find('\n');
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
      }
      while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (auto note = ParsePinRefusalLine(rest.substr(0, end))) notes_.push_back(std::move(*note));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      }
      // Forgetting the stamp makes the next call try again instead of taking the empty list for
      // the log's content.
      if (!bytes) stamp_.reset();
    }
  }
  since_.clear();
  // Filtered on every call, because `since` may move while the log stays the same. The returned
  // reference shows the new content after the next call.
  for (const TPinRefusal& note : notes_)
    if (session::SecondsOf(note.At).value_or(since - 1) >= since) since_.push_back(note);
  return since_;
}

}  // namespace side
