// The side records of sessions read back from the log (session_reader.h),
// and which item of the test each answer belongs to.
//
// A record is found by the digest of its session's bytes (side_log.h). A
// session read back holds those bytes whole (its texts and stamps are the
// log's bytes), so pairing needs no second read of the log: a session that
// the log holds cut (damaged) has none. Sessions without a side record, such
// as the old program's, read as the log alone tells them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/session/session_reader.h"
#include "data/side/drawn_order.h"
#include "data/side/side_log.h"

namespace side {

// The bytes the log holds of `session`, from its start record to its end
// record; nothing for a damaged one.
std::optional<std::string> SessionBytesOf(const session::TSessionRecord& session);

// Pairs sessions with their side records one at a time, in log order, for
// a reader that does not keep the sessions: each session is given once, and
// gets the record a whole list of them would give it.
class TSidePairing {
 public:
  explicit TSidePairing(const TSideLog& sideLog);
  // The side record of the next session read, or none.
  const TSideRecord* Next(const session::TSessionRecord& session);

 private:
  // The records of each digest in side-log order, and how many of them the
  // sessions of that digest have taken so far.
  std::map<TSessionDigest, std::pair<std::vector<const TSideRecord*>, std::size_t>> byDigest_;
};

class TSessionSides {
 public:
  // The side records of the sessions of `list`, out of `sideLog`.
  TSessionSides(const session::TSessionList& list, TSideLog sideLog);
  // Reads the folder's side log for them; a side log that cannot be read
  // pairs nothing.
  TSessionSides(const session::TSessionList& list, const platform::TDataFolder& folder);

  // The side record of the list's `index`-th session, or none.
  const TSideRecord* Of(std::size_t index) const { return index < of_.size() ? of_[index] : nullptr; }
  // The same for a session of the list, told by its address.
  const TSideRecord* Of(const session::TSessionRecord& session) const;

 private:
  void Pair(const session::TSessionList& list);
  std::unique_ptr<const TSideLog> sideLog_;
  const session::TSessionRecord* first_ = nullptr;
  std::vector<const TSideRecord*> of_;
};

// How many answer records the session holds.
std::size_t AnswerCount(const session::TSessionRecord& session);

// The number among the answerable items of the test (from 1) of the item
// each answer of `session` belongs to, in answer order. With a side record
// that holds one item per answer, each item is found by its id, or else by
// its position, among `items`, the test's items as they are now; otherwise,
// and for an item that is no longer in the test, the answer's own number, as
// the log alone tells it (every item answered once, in order).
std::vector<std::uint32_t> AnsweredItemNumbers(const session::TSessionRecord& session, const TSideRecord* side,
                                               const std::vector<TTestItem>& items);

// Whether the side record says the session ended because its time ran out.
inline bool TimeRanOut(const TSideRecord* side) { return side && side->End == TSessionEnd::kTimeUp; }

}  // namespace side
