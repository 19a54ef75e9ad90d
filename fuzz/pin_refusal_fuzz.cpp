// The log of refused PINs of any content: each line it takes writes back to
// one line that reads the same; the notes read from its end are those of its
// lines, in order, from the time asked for; and a note appended to it, whatever
// it held, stands whole on the last line without changing what the lines
// before it say.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/session/log_stamp.h"
#include "data/side/pin_refusals.h"
#include "data/side/side_file_names.h"
#include "memory_folder.h"
#include "platform/cp866.h"
#include "require.h"

using fuzzing::Require;

namespace {

// Before the earliest time a note can name (the year 0).
constexpr std::int64_t kLongAgo = -(std::int64_t{1} << 40);

// The notes of the lines of `log`, each read on its own.
std::vector<side::TPinRefusal> NotesOf(std::string_view log) {
  std::vector<side::TPinRefusal> notes;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    if (auto note = side::ParsePinRefusalLine(log.substr(0, end))) notes.push_back(std::move(*note));
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
  }
  return notes;
}

std::int64_t SecondsAt(const side::TPinRefusal& note) { return session::SecondsOf(note.At).value_or(0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view log(reinterpret_cast<const char*>(data), size);
  const std::vector<side::TPinRefusal> notes = NotesOf(log);
  for (const side::TPinRefusal& note : notes) {
    Require(session::SecondsOf(note.At).has_value());
    const std::string line = side::PinRefusalLine(note);
    Require(line.find('\n') == line.size() - 1);
    const auto back = side::ParsePinRefusalLine(std::string_view(line).substr(0, line.size() - 1));
    Require(back && *back == note);
  }

  fuzzing::TMemoryFolder folder;
  folder.Replace(side::kPinLogName, log);
  side::TPinRefusalTail tail;
  Require(tail.Read(folder, kLongAgo) == notes);
  if (!notes.empty()) {
    const std::int64_t since = SecondsAt(notes.back());
    std::vector<side::TPinRefusal> recent;
    for (const side::TPinRefusal& note : notes)
      if (SecondsAt(note) >= since) recent.push_back(note);
    Require(tail.Read(folder, since) == recent);
  }

  const side::TPinRefusal added{std::string("5А"_cp), std::string("Иванов И."_cp), "pc07", {14, 5, 2026, 10, 21, 5}};
  Require(side::NotePinRefusal(folder, added));
  const std::string after = folder.ReadAll(side::kPinLogName).Bytes;
  Require(after.starts_with(log) && after.ends_with(side::PinRefusalLine(added)));
  std::vector<side::TPinRefusal> expected = notes;
  expected.push_back(added);
  Require(NotesOf(after) == expected);
  Require(tail.Read(folder, kLongAgo) == expected);
  return 0;
}
