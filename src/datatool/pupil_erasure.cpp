/*
 * Takes one pupil's sessions out of the session log and its copy, with their records in the side
 * log, and finds the journals that begin with that pupil's start text. Planning reads the three
 * files and builds in memory what each is to keep; writing then replaces just the files that lose
 * something. The plan carries everything between the two steps, including a refusal that stops the
 * writing, so the files must not change in between. The journal search is separate: it sorts names
 * by state and changes no file itself.
 */
#include "datatool/pupil_erasure.h"

#include <cstdint>
#include <utility>

#include "data/session/journal_names.h"
#include "data/session/journal_recovery.h"
#include "data/session/log_record.h"
#include "data/session/session_log.h"
#include "data/session/session_log_reset.h"
#include "data/session/session_removal.h"
#include "data/side/side_file_names.h"
#include "data/side/side_log.h"
#include "data/side/side_record_removal.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// A file that is there but cannot be read is never taken for an empty one:
// nothing is written over it.
bool ReadOrMissing(const platform::TDataFolder& folder, std::string_view name, std::uint64_t limit,
                   platform::TFileRead& file, std::string& refusal) {
  // `Usable` must hold for a missing file as well, as the caller goes on with its empty bytes.
  file = folder.ReadAll(name, limit);
  if (file.Usable()) return true;
  refusal = Join("файл "_cp, name, " есть, но прочитать его нельзя (или это не файл)"_cp);
  return false;
}

// Whether `bytes` begin with the whole start record of `startText`.
bool BeginsWithStartOf(std::string_view bytes, std::string_view startText) {
  // The whole text is compared, so a pupil whose start text merely begins with the same characters
  // does not match.
  const session::TLogRecordView start(bytes);
  return start.IsStart() && start.Text() == startText;
}

}  // namespace

TErasurePlan PlanErasure(const platform::TDataFolder& folder, std::string_view startText) {
  TErasurePlan plan;
  platform::TFileRead log, backup, sideLog;
  // The chain stops at the first file refused, so `Refusal` names that one and the later files are
  // not read.
  if (!ReadOrMissing(folder, session::kSessionLogName, platform::kDefaultReadLimit, log, plan.Refusal) ||
      !ReadOrMissing(folder, session::kSessionLogBackupName, platform::kDefaultReadLimit, backup, plan.Refusal) ||
      !ReadOrMissing(folder, side::kSideLogName, side::kMaxSideLogSize, sideLog, plan.Refusal))
    return plan;
  // Sessions are chosen by their header text alone; the number passed with it is ignored, so the
  // pupil's sessions of every test match.
  const auto whose = [startText](std::uint8_t, std::string_view header) { return header == startText; };
  session::TSessionRemoval fromLog = session::RemoveSessions(log.Bytes, whose);
  session::TSessionRemoval fromBackup = session::RemoveSessions(backup.Bytes, whose);
  // Both removals are checked before anything is put into the plan, so a refusal leaves its counts
  // at zero and `Changes` false.
  for (const auto& [name, removal] :
       {std::pair{session::kSessionLogName, &fromLog}, std::pair{session::kSessionLogBackupName, &fromBackup}})
    if (removal->Refused) {
      plan.Refusal = Join("файл "_cp, name,
                          " повреждён рядом с сеансом ученика так, что без этого сеанса соседний прочитался бы "
                          "иначе (подробнее: zunta-data check)"_cp);
      return plan;
    }
  // The sessions' side records are found by the sessions' bytes, before
  // those are let go.
  std::vector<std::string_view> removed = fromLog.Removed;
  // Sessions from the log and from the copy are looked up together, so a side record goes when its
  // session stood in either file.
  removed.insert(removed.end(), fromBackup.Removed.begin(), fromBackup.Removed.end());
  side::TSideRecordRemoval fromSideLog = side::RemoveSideRecordsOf(sideLog.Bytes, removed);
  plan.Log = {std::move(fromLog.Kept), fromLog.Removed.size(), fromLog.DamagedKept, fromLog.Stretches};
  plan.Backup = {std::move(fromBackup.Kept), fromBackup.Removed.size(), fromBackup.DamagedKept, fromBackup.Stretches};
  plan.SideLogKept = std::move(fromSideLog.Kept);
  plan.SideRecords = fromSideLog.Removed;
  return plan;
}

TErasureWrite WriteErasure(platform::TDataFolder& folder, const TErasurePlan& plan) {
  TErasureWrite write;
  // A refused plan gives the same empty result as a plan with nothing to do, so the caller has to
  // look at `Refusal` itself to tell them apart.
  if (!plan.Refusal.empty()) return write;
  // The order of the entries is the order of writing. `Kept` refers into the plan, so the texts
  // are not copied.
  const struct {
    std::string_view Name;
    bool Changes;
    const std::string& Kept;
  } files[] = {
      {side::kSideLogName, plan.SideRecords > 0, plan.SideLogKept},
      {session::kSessionLogBackupName, plan.Backup.Removed > 0, plan.Backup.Kept},
      {session::kSessionLogName, plan.Log.Removed > 0, plan.Log.Kept},
  };
  for (const auto& file : files) {
    // Judged by the number removed, not by damage: a log with damaged stretches but no session
    // taken out is not rewritten.
    if (!file.Changes) continue;
    if (!folder.Replace(file.Name, file.Kept)) {
      // If the log fails after the other two were replaced, `Written` holds those two names and
      // `Failed` the log's; the replaced files are not put back.
      write.Failed = file.Name;
      return write;
    }
    write.Written.push_back(file.Name);
  }
  return write;
}

TPupilJournals FindPupilJournals(const platform::TDataFolder& folder, std::string_view startText) {
  TPupilJournals journals;
  // Taken by non-const reference so that a matching name can be moved into its list; each move
  // comes after the last use of the name.
  for (std::string& name : folder.NamesStartingWith(session::kJournalPrefix)) {
    const bool journal = session::IsJournalName(name);
    // Two kinds of names pass: proper journals, and those with the rejected suffix, which go to
    // `Left` below without a lock or state check.
    if (!journal && !name.ends_with(session::kRejectedSuffix)) continue;
    const platform::TFileRead bytes = folder.ReadAll(name);
    // A file that cannot be read is skipped here, since whose it is cannot be told.
    if (!bytes || !BeginsWithStartOf(*bytes, startText)) continue;
    if (!journal) {
      journals.Left.push_back(std::move(name));
      continue;
    }
    // A journal whose program still runs holds its lock.
    const bool running = !folder.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kTryUnheld);
    // The lock result is passed in because the state depends on it; a try that fails counts as a
    // running program.
    switch (session::StateOfJournal(folder, folder, name, running)) {
      case session::TJournalState::kRunning: journals.Running.push_back(std::move(name)); break;
      case session::TJournalState::kWaiting: journals.Waiting.push_back(std::move(name)); break;
      case session::TJournalState::kTakenIn:
      case session::TJournalState::kNotASession:
      case session::TJournalState::kRejected: journals.Left.push_back(std::move(name)); break;
      // Listed nowhere, although its start record matched a moment ago.
      case session::TJournalState::kUnreadable: break;
    }
  }
  return journals;
}

}  // namespace datatool
