// One session's record in the side log (Statist.jsl): what its records in
// Statist.prn cannot hold. One line of UTF-8 JSON per record:
//
//   {"format":1,"journal":".Statist.pc7.4411.jnl",
//    "log":{"bytes":57,"digest":"<32 hex digits>"},"test":5,
//    "drawn":[{"position":0},{"position":3,"item":"1f2e3d4c5b6a7988"}],
//    "points":[{"position":3,"item":"1f2e3d4c5b6a7988","earned":2,"possible":2},
//              {"position":4,"earned":1,"earned_thousandths":1500,"possible":3}],
//    "seconds":312,"end":"mark","mark":4}
//
// "log" pairs the record with its session (see side_log.h); "journal" names
// the journal the session was committed from, and with the digest is the
// record's identity. "drawn" lists the items shown, in the order shown (by
// position in the test and, when it has one, item id); "points" the points
// of each answered item in the order answered ("earned" whole points, and
// "earned_thousandths" beside it when partial credit earned a share); "seconds" the time used;
// "end" how the session ended: "mark", "abort", "time_up" (the time limit
// ran out: the mark of what was answered), "unfinished" (the program
// stopped). "mark" is the mark given, absent when none was.
//
// Records are written once and never rewritten; a reader ignores fields it
// does not know. A record of a newer "format" is skipped, not misread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/side/item_ids.h"
#include "data/side/session_digest.h"

namespace side {

inline constexpr std::uint32_t kSideRecordFormat = 1;

enum class TSessionEnd : std::uint8_t { kMark, kAbort, kTimeUp, kUnfinished };

struct TDrawnItem {
  std::uint32_t Position = 0;
  std::optional<TItemId> Id;
  friend bool operator==(const TDrawnItem&, const TDrawnItem&) = default;
};

struct TItemPoints {
  std::uint32_t Position = 0;
  std::optional<TItemId> Id;
  std::uint64_t Earned = 0;  // whole points, rounded down
  std::uint64_t Possible = 0;
  // A share of the points (partial credit) in thousandths of a point; none
  // when the points earned are whole.
  std::optional<std::uint64_t> EarnedThousandths = std::nullopt;

  std::uint64_t Thousandths() const { return EarnedThousandths.value_or(Earned * 1000); }
  // The points of `possible` that `thousandths` make.
  static TItemPoints Of(std::uint32_t position, std::optional<TItemId> id, std::uint64_t thousandths,
                        std::uint64_t possible);
  friend bool operator==(const TItemPoints&, const TItemPoints&) = default;
};

struct TSideRecord {
  std::string Journal;
  TSessionDigest Digest{};
  std::uint64_t LogBytes = 0;
  std::uint8_t Test = 0;
  std::vector<TDrawnItem> Drawn;
  std::vector<TItemPoints> Points;
  std::uint64_t SecondsUsed = 0;
  TSessionEnd End = TSessionEnd::kUnfinished;
  std::optional<int> Mark;  // 1 to 5
  friend bool operator==(const TSideRecord&, const TSideRecord&) = default;
};

// The record's line, with its line break.
std::string SideRecordLine(const TSideRecord& record);

enum class TSideLineState : std::uint8_t { kRead, kDamaged, kNewerFormat };
struct TSideLineRead {
  TSideLineState State = TSideLineState::kDamaged;
  TSideRecord Record;  // when read
};
// One line of the side log, without its line break.
TSideLineRead ParseSideRecordLine(std::string_view line);

}  // namespace side
