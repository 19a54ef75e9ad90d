// Reads the session log back for the statistics: the sessions of one test
// taken by one class, in the order they were run.
//
// The reader never trusts the log. A session without an end record (the
// program was stopped while it ran) is closed as interrupted where the next
// start record or the end of the log shows up, so later sessions are kept.
// A log cut inside a record, or holding something other than a start record
// where a session should begin, is damaged: reading stops there, the
// sessions read so far stay, and the caller is told to say so once.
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
  bool Damaged = false;      // the log is cut inside this session
};

// What stopped a read of the log before its end.
enum class TLogDamage : std::uint8_t {
  kNone,
  kCut,          // the log ends inside a record
  kNotASession,  // where a session should begin there is no start record
  kUnreadable,   // the log is there but cannot be read
};

struct TSessionList {
  std::vector<TSessionRecord> Sessions;  // in the order they were run
  bool DataDamaged = false;              // show kDataDamagedText once
  TLogDamage Damage = TLogDamage::kNone;
  // Where the damaged session, or the bytes that are no session, begin.
  std::size_t DamageAt = 0;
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

}  // namespace session
