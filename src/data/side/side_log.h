// The side log Statist.jsl beside Statist.prn: one line per session (see
// side_record.h), appended whole. It pairs with the log as follows, robust to
// whatever else happens to Statist.prn:
//
//   - A side record names its session by the digest of the session's bytes
//     (session_digest.h) and their count. A session of the log whose bytes
//     have that digest is its session; there is no position to go stale, so
//     the old program appending to the log, or emptying it, or a teacher
//     putting Statist.bak back, pairs nothing wrongly.
//   - A session without a side record (the old program's, or one from before
//     side records) reads as "no extras".
//   - A side record without its session (the log was emptied, or a program
//     stopped between the two appends) belongs to nothing and is ignored; a
//     session that reaches the log later finds its record then.
//   - The same record twice (its journal and digest repeated, as when a
//     program stopped after appending it and before removing its companion
//     journal) counts once. Several sessions of the very same bytes take the
//     records of that digest one each, in order.
//
// Nothing is rewritten: the side log only grows, like Statist.prn; only the
// erasure of a pupil's results takes lines out (side_record_removal.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/side/log_sessions.h"
#include "data/side/side_record.h"
#include "platform/data_folder.h"

namespace side {

// As large as the session log may be; a larger side log is damaged.
inline constexpr std::uint64_t kMaxSideLogSize = std::uint64_t{1} << 30;

// Appends the record's line in one piece under the side log's lock. When the
// side log does not end with a line break (a copy cut short), one goes first,
// so that the record stands on a line of its own.
bool AppendSideRecord(platform::TDataFolder& folder, const TSideRecord& record);

struct TSideLog {
  platform::TReadStatus Status = platform::TReadStatus::kMissing;
  std::vector<TSideRecord> Records;  // in file order, each identity once
  std::size_t Repeated = 0;          // records left out as repeats of one before
  std::size_t NewerFormat = 0;       // records of a newer format, skipped
  std::size_t DamagedLines = 0;      // lines that are no record
  std::size_t FirstDamagedLine = 0;  // its number, from 1; 0 when none
};

TSideLog ParseSideLog(std::string_view bytes);
TSideLog ReadSideLog(const platform::TDataFolder& folder);

struct TPairedSession {
  TLogSessionSpan Span;               // where the session lies in the log
  const TSideRecord* Side = nullptr;  // its side record, or none: no extras
};

// The sessions of the log in order (up to any damage, see log_sessions.h),
// each with its side record out of `sideLog`, which must outlive the result.
std::vector<TPairedSession> PairSideRecords(std::string_view logBytes, const TSideLog& sideLog);

}  // namespace side
