// The last sessions of the session log, read from its end: for a view of
// what happened lately, which looks again every second or two and must not
// read a school year's log each time. The sessions at the end of the log are
// the ones that ended last, since every session goes there whole when it
// ends.
//
// A stretch of the log's end is read (64 KiB, then four times more each
// time) until it reaches back past the first session that ended before the
// moment asked for, or holds the whole log. Where the stretch begins inside
// a session, the bytes up to the next sound session are stepped over as the
// reader steps over damage (session_reader.h): no session begins inside
// another, since no answer can hold the start record's kind byte. The log is
// read again only when its stamp changed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/session/session_reader.h"
#include "platform/data_folder.h"

namespace session {

// When a session ended, or, without a whole end record, began: seconds as
// SecondsOf counts them; nothing when its stamp is none.
std::optional<std::int64_t> SessionTimeOf(const TSessionRecord& session);

class TLogTail {
 public:
  // Sessions at the end of the log, in log order, reaching back to one that
  // ended before `since` (SecondsOf) or to the log's start. A log that is
  // missing or cannot be read has none. The reference holds until the next call.
  const std::vector<TSessionRecord>& Read(const platform::TDataFolder& folder, std::int64_t since);

  // The first stretch read.
  static constexpr std::uint64_t kFirstStretch = std::uint64_t{64} << 10;

 private:
  std::optional<platform::TFileStamp> stamp_;
  std::int64_t since_ = 0;
  std::vector<TSessionRecord> sessions_;
};

}  // namespace session
