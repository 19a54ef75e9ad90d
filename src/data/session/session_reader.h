// Reads the session log back for the statistics: the sessions of one test
// taken by one class, in the order they were run.
//
// The reader never trusts the log. A session without an end record (the
// program was stopped while it ran) is closed as interrupted where the next
// start record or the end of the log shows up, so later sessions are kept.
// Damage is stepped over: something other than a sound start record where a
// session should begin, or a record inside a session that the writer never
// makes (sound_records.h: a torn append that others followed, bytes written
// by another program) begins a damaged stretch, which ends where the next
// sound session begins: a sound start record followed by a sound record or
// the end of the log. The session a stretch breaks into is listed as
// damaged with what it held before; every sound session after it is read.
// A log cut inside a record at its end is damaged too. The caller is told to
// say once that damage was found.
//
// Each session owns its texts and the list owns its sessions: dropping a
// session, or the whole list, releases everything in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/session/answer_texts.h"
#include "data/session/log_stamp.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"

namespace session {

// What the damage box says.
inline constexpr std::string_view kDataDamagedText = "Произошло разрушение данных!"_cp;

struct TSessionRecord {
  std::string Header;  // the start text, lmStart included (never empty)
  std::uint8_t Test = 0;
  TLogStamp Start;
  // Newest first: the end record's text (lmAbort, or lmMark and the digit;
  // empty when the session has no whole end record), then the answer texts
  // from the last answered item back to the first.
  TAnswerTexts Answers;
  TLogStamp End;             // all zero when there is no whole end record
  bool Interrupted = false;  // ended without an end record, before a new start or the end of the log
  bool Damaged = false;      // the log is cut, or damaged, inside this session
  // Where the session's bytes lie in the log: from its start record to its
  // end record, or up to the next start record, the damage or the end.
  std::size_t Begin = 0;
  std::size_t Length = 0;
};

// What stopped a read of the log before its end.
// What damage of the log was found.
enum class TLogDamage : std::uint8_t {
  kNone,
  kCut,            // the log ends inside a record
  kNotASession,    // where a session should begin there is no start record
  kBrokenSession,  // inside a session, a record the writer never makes
  kUnreadable,     // the log is there but cannot be read
};

// A stretch of the log that the reader stepped over.
struct TDamagedStretch {
  TLogDamage How = TLogDamage::kNone;
  // The first byte that is no sound record; for a cut, where the session
  // cut short begins.
  std::size_t Begin = 0;
  std::size_t End = 0;  // where the next sound session, or the log's end, is
  friend bool operator==(const TDamagedStretch&, const TDamagedStretch&) = default;
};

struct TSessionList {
  std::vector<TSessionRecord> Sessions;  // in the order they were run
  bool DataDamaged = false;              // show kDataDamagedText once
  // The first damage, and where the damaged session, or the bytes that are
  // no session, begin.
  TLogDamage Damage = TLogDamage::kNone;
  std::size_t DamageAt = 0;
  // Every damaged stretch, in log order.
  std::vector<TDamagedStretch> Stretches;
};

// Which sessions a read keeps, told by their test and start text.
using TSessionWanted = std::function<bool(std::uint8_t test, std::string_view header)>;

// The sessions that `wanted` accepts, read from the bytes of a log.
TSessionList ReadSessionsWhere(std::string_view logBytes, const TSessionWanted& wanted);

// The sessions of `test` whose start text ends with ClassTag(currentClassName),
// read from the bytes of a log.
TSessionList ReadSessions(std::string_view logBytes, std::uint8_t test, std::string_view currentClassName);

// The same, read from the data folder's log; a missing log has no sessions.
TSessionList LoadSessions(const platform::TDataFolder& folder, std::uint8_t test, std::string_view currentClassName);
TSessionList LoadSessionsWhere(const platform::TDataFolder& folder, const TSessionWanted& wanted);

// The same, handing each session to `take` as soon as it is read, in log
// order, instead of keeping it: the list returned tells the damage and
// holds no sessions, and the memory taken does not grow with the log.
using TSessionTaker = std::function<void(TSessionRecord&& session)>;
TSessionList StreamSessionsWhere(const platform::TDataFolder& folder, const TSessionWanted& wanted,
                                 const TSessionTaker& take);
// The sessions of `test` whose start text ends with ClassTag(currentClassName), so.
TSessionList StreamSessions(const platform::TDataFolder& folder, std::uint8_t test, std::string_view currentClassName,
                            const TSessionTaker& take);

}  // namespace session
