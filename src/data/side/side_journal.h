// The companion of a running session's journal: what the session's side
// record will hold, written line by line as the session goes, each line
// durable, beside the session journal (".Statist.H.P.jnl" has the companion
// ".Statist.H.P.side"). It travels with its journal:
//
//   commit    the session journal, just before it appends the session to
//             Statist.prn, hands the session's bytes to TakeInSideJournal:
//             the side record (with the digest of those bytes) is appended
//             to the side log, then the companion removed; then the session
//             goes to the log. A stop between the two appends leaves a side
//             record without its session, which is ignored until the
//             journal's recovery appends the session, which then finds it.
//   recovery  the recovery of a stopped program's journal does the same with
//             the bytes it appends; the side record says "unfinished" unless
//             the companion holds the end. Taking a companion in twice gives
//             a repeated record, which counts once (side_log.h).
//   orphans   a companion whose journal is gone and whose program is not
//             running is removed (RemoveOrphanedSideJournals).
//
// Lines (UTF-8 JSON, one per line):
//   {"format":1,"open":{"test":5,"drawn":[...],"seconds_allowed":1200}}
//                                                       first, at the start
//                                                       (the seconds only for
//                                                       a timed test)
//   {"answer":{...points of one item...},"seconds":40}  per answered item
//   {"end":"mark","mark":4,"seconds":312}               at the end
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/side/side_record.h"
#include "platform/data_folder.h"

namespace side {

// What is known of a session when it begins.
struct TSideOpening {
  std::uint8_t Test = 0;
  std::vector<TDrawnItem> Drawn;  // the items it shows, in order
};

class TSideJournal {
 public:
  // The companion of the session journal `journalName`; nothing is written yet.
  TSideJournal(platform::TDataFolder& folder, std::string_view journalName);

  // Each writes one line durably, and is false when that failed: side data
  // are extras, and the session goes on without them.
  // The first line; a companion left under this name by an earlier program
  // is replaced (its journal was taken in before this session began).
  // `secondsAllowed`: the time a session of a timed test may run, which a
  // view of the running sessions shows as the time left.
  bool Open(const TSideOpening& opening, std::optional<std::uint64_t> secondsAllowed = std::nullopt);
  bool RecordAnswer(const TItemPoints& points, std::uint64_t secondsUsed);
  bool RecordEnd(TSessionEnd end, std::optional<int> mark, std::uint64_t secondsUsed);

  const std::string& Name() const { return name_; }

 private:
  platform::TDataFolder& folder_;
  std::string name_;
  bool open_ = false;
};

// The side record a companion's lines describe, without the fields of the
// log (journal, digest, bytes); nothing when it has no opening line of a
// known format. A damaged line is passed over. `secondsAllowed`, when given,
// gets the opening's time allowed (nothing for an untimed session).
std::optional<TSideRecord> FoldSideJournal(std::string_view bytes,
                                           std::optional<std::uint64_t>* secondsAllowed = nullptr);

// The hook of the session journal's commit and recovery, see above: with the
// session's bytes as they are about to be appended to Statist.prn. True when
// there was no companion, or its record is in the side log and the companion
// removed; false when the companion could not be read or its record not
// appended, in which case it stays (and the session is committed all the same).
bool TakeInSideJournal(platform::TDataFolder& folder, std::string_view journalName, std::string_view sessionBytes);

// Removes the companions whose journal is gone and whose program no longer
// runs (it held its journal's lock). Returns how many went.
std::size_t RemoveOrphanedSideJournals(platform::TDataFolder& folder);

}  // namespace side
