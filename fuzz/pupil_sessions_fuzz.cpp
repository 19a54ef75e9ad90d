// A pupil's sessions found in a session log of any content by the bytes of
// their start record, set against the log reader: every session the reader
// reads of that pupil is found, in order, with its test, start and end; and
// each session read back gives the log's bytes of it whole, by which its
// side record is paired.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/session/log_kinds.h"
#include "data/session/session_log.h"
#include "data/session/session_reader.h"
#include "data/side/log_sessions.h"
#include "data/side/pupil_log_sessions.h"
#include "data/side/session_sides.h"
#include "fuzz_input.h"
#include "memory_folder.h"
#include "platform/cp866.h"
#include "require.h"

using fuzzing::Require;

namespace {

void CheckPupil(std::string_view log, std::string_view pupil, std::string_view className) {
  fuzzing::TMemoryFolder folder;
  folder.Replace(session::kSessionLogName, log);
  const side::TLogSearch found = side::FindSessionsIn(folder, pupil, className);
  Require(found.Readable);
  const std::string header = session::StartText(pupil, className);
  const session::TSessionList read =
      session::ReadSessionsWhere(log, [&](std::uint8_t, std::string_view text) { return text == header; });
  std::size_t next = 0;
  for (const session::TSessionRecord& s : read.Sessions) {
    if (s.Damaged) continue;
    const bool marked = !s.Interrupted && !s.Answers.front().empty() && s.Answers.front().front() == session::lmMark;
    while (next < found.Sessions.size() &&
           !(found.Sessions[next].Test == s.Test && found.Sessions[next].Start == s.Start &&
             found.Sessions[next].Marked == marked))
      ++next;
    Require(next < found.Sessions.size());
    ++next;
  }
}

void CheckBytes(std::string_view log) {
  const session::TSessionList all =
      session::ReadSessionsWhere(log, [](std::uint8_t, std::string_view) { return true; });
  // The spans are those of the sessions that are not damaged, which may lie
  // anywhere now that damage is stepped over.
  const std::vector<side::TLogSessionSpan> spans = side::SessionSpans(log);
  std::size_t span = 0;
  for (const session::TSessionRecord& s : all.Sessions) {
    if (s.Damaged) continue;
    Require(span < spans.size() && spans[span].Begin == s.Begin && spans[span].Length == s.Length);
    Require(side::SessionBytesOf(s) == log.substr(spans[span].Begin, spans[span].Length));
    ++span;
  }
  Require(span == spans.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  CheckPupil(whole, "Петров Иван"_cp, "7А"_cp);
  CheckBytes(whole);

  fuzzing::TFuzzInput input(data, size);
  const std::string_view pupil = input.TakeBytes(input.TakeByte() % 26);
  const std::string_view className = input.TakeBytes(input.TakeByte() % 26);
  CheckPupil(input.TakeRest(), pupil, className);
  return 0;
}
