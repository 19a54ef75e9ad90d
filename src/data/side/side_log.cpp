/*
 * Appends records to the side log, reads it back with a tally of the lines it could not use, and
 * matches records with the sessions of the session log. ReadSideLog hands the file's bytes to
 * ParseSideLog, which drops repeats; PairSideRecords then joins records to sessions by digest and
 * byte count.
 */
#include "data/side/side_log.h"

#include <map>
#include <set>
#include <string>
#include <utility>

#include "data/side/side_file_names.h"

namespace side {

bool AppendSideRecord(platform::TDataFolder& folder, const TSideRecord& record) {
  // Held until the return, so that no other holder of this lock can append between the look at the
  // last byte and the append.
  const auto lock = folder.Lock(kSideLogName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!lock) return false;
  std::string line = SideRecordLine(record);
  const std::uint64_t size = folder.SizeOf(kSideLogName).value_or(0);
  if (size > 0) {
    const std::optional<std::string> last = folder.ReadAt(kSideLogName, size - 1, 1);
    if (!last) return false;
    if (*last != "\n") line.insert(0, "\n");
  }
  return folder.Append(kSideLogName, line);
}

TSideLog ParseSideLog(std::string_view bytes) {
  TSideLog log;
  log.Status = platform::TReadStatus::kRead;
  std::set<std::pair<std::string, TSessionDigest>> seen;
  std::size_t number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    // A last line without a break takes all that is left, which ends the loop.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // Blank lines are counted before they are skipped, so FirstDamagedLine is the line's true
    // place in the file.
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    TSideLineRead read = ParseSideRecordLine(line);
    switch (read.State) {
      case TSideLineState::kRead:
        // The set copies the journal name, so the record is still whole when it is moved into the
        // list.
        if (seen.emplace(read.Record.Journal, read.Record.Digest).second)
          log.Records.push_back(std::move(read.Record));
        else
          ++log.Repeated;
        break;
      case TSideLineState::kNewerFormat: ++log.NewerFormat; break;
      case TSideLineState::kDamaged:
        if (log.DamagedLines++ == 0) log.FirstDamagedLine = number;
        break;
    }
  }
  return log;
}

TSideLog ReadSideLog(const platform::TDataFolder& folder) {
  const platform::TFileRead file = folder.ReadAll(kSideLogName, kMaxSideLogSize);
  if (!file.Read()) {
    TSideLog log;
    log.Status = file.Status;
    return log;
  }
  return ParseSideLog(file.Bytes);
}

std::vector<TPairedSession> PairSideRecords(std::string_view logBytes, const TSideLog& sideLog) {
  // The records of each digest in side-log order, and how many of them the
  // sessions of that digest have taken so far.
  std::map<TSessionDigest, std::pair<std::vector<const TSideRecord*>, std::size_t>> byDigest;
  for (const TSideRecord& record : sideLog.Records) byDigest[record.Digest].first.push_back(&record);
  std::vector<TPairedSession> sessions;
  for (const TLogSessionSpan& span : SessionSpans(logBytes)) {
    TPairedSession& paired = sessions.emplace_back();
    paired.Span = span;
    // Without records there is nothing to match, and the digests need not be computed.
    if (byDigest.empty()) continue;
    const auto found = byDigest.find(DigestOfSession(logBytes.substr(span.Begin, span.Length)));
    if (found == byDigest.end()) continue;
    // Bound by reference, so `taken` carries over to the next session of this digest. With two
    // records and three such sessions, the first two get one each and the third gets none.
    auto& [records, taken] = found->second;
    // A record of the same digest but another length is no record of this
    // session; it is passed over.
    while (taken < records.size() && records[taken]->LogBytes != span.Length) ++taken;
    if (taken < records.size()) paired.Side = records[taken++];
  }
  return sessions;
}

}  // namespace side
