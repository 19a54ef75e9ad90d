// The session log Statist.prn: one record per event of a test session,
// appended whole and made durable before the call returns, so that a crash
// never leaves half a record behind.
//
// Records are framed as log_record.h lays them out (the start record adds
// the test and a stamp, the abort and mark records a stamp); their texts:
//   start   lmStart pupil " (" class ")"
//   right   lmRight
//   wrong   lmWrong answer (at most 254 characters of it)
//   abort   lmAbort
//   mark    lmMark digit
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"
#include "data/session/session_journal.h"
#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/data_folder.h"

namespace session {

inline constexpr std::string_view kSessionLogName = "Statist.prn";
// A record text is a counted string.
inline constexpr std::size_t kMaxLogText = platform::kMaxCountedLength;

// What a record holds besides its kind; each kind reads only its own fields.
struct TLogInfo {
  std::string_view Text{};       // lmWrong: the answer given; lmMark: the mark as text
  std::uint8_t Test = 0;         // lmStart: the test being taken
  std::string_view PupilName{};  // lmStart
  std::string_view ClassName{};  // lmStart
};

// " (" class ")": how a start text ends, and how the reader tells the
// sessions of a class.
std::string ClassTag(std::string_view className);
// lmStart pupil " (" class ")", cut to kMaxLogText.
std::string StartText(std::string_view pupilName, std::string_view className);

// The bytes of one record of the given kind, or nothing for a value that is
// no kind. The stamp is used by the start, abort and mark records only.
std::optional<std::string> BuildLogRecord(TLogKind kind, const TLogInfo& info, const TLogStamp& stamp);

// Writes the records of test sessions into the data folder: each session's
// records first to its journal (session_journal.h), then, when it ends, to
// the log in one piece. Where no journal can be made at all, a session's
// records are not written: its start record fails, and the session is not
// to run.
class TSessionLog {
 public:
  // In teacher mode nothing is ever written; a missing log is still created
  // empty. `takeIn` goes to each session's journal; `localJournals` keeps the
  // journals that the data folder cannot (session_journal.h).
  TSessionLog(platform::TDataFolder& folder, const platform::TClock& clock, bool teacherMode,
              TJournalTakeIn takeIn = {}, platform::TDataFolder* localJournals = nullptr);
  // A session not ended stays in its journal, which is taken in later as
  // the unfinished session it is.
  ~TSessionLog();
  TSessionLog(const TSessionLog&) = delete;
  TSessionLog& operator=(const TSessionLog&) = delete;

  // Records one record stamped with the clock's date and time now, durably.
  // True when the record is stored (in teacher mode, always: nothing was to
  // be written). For an end record (abort, mark) the whole session is in the
  // log then, or, where the log could not take it, kept whole in its journal
  // (LastCommit() says which). False when it could not be stored, which
  // leaves the log as it was, or for a value that is no kind; the caller
  // tells the pupil to call the teacher and the session goes on.
  bool WriteLogRecord(TLogKind kind, const TLogInfo& info = {});
  // How the last session that ended went to the log.
  TCommit LastCommit() const { return lastCommit_; }

  // Creates the log with length 0 when it is missing; an existing log is not
  // touched. True when the log exists afterwards.
  bool EnsureLogExists();

  bool TeacherMode() const { return teacherMode_; }
  // The name of the running session's journal, from its start record to its
  // end record, when the journal is in the data folder; none without a
  // session, in teacher mode, or for a journal kept on this PC.
  std::optional<std::string> JournalName() const;

 private:
  bool Store(TLogKind kind, const std::string& record);

  platform::TDataFolder& folder_;
  const platform::TClock& clock_;
  bool teacherMode_;
  TJournalTakeIn takeIn_;
  platform::TDataFolder* localJournals_;
  std::unique_ptr<TSessionJournal> journal_;  // of the session running, if any
  TCommit lastCommit_ = TCommit::kInLog;
};

}  // namespace session
