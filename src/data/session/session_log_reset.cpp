#include "data/session/session_log_reset.h"

#include "data/session/session_log.h"

namespace session {

TLogReset EmptySessionLog(platform::TDataFolder& folder, const TJournalTakeIn& takeIn) {
  const auto log = folder.Lock(kSessionLogName, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!log) return TLogReset::kLogBusy;
  // The sessions of stopped programs belong to the log being put away.
  RecoverJournals(folder, folder, takeIn);
  const auto size = folder.SizeOf(kSessionLogName);
  if (size && *size > 0 && !folder.Copy(kSessionLogName, kSessionLogBackupName)) return TLogReset::kNotCopied;
  return folder.Replace(kSessionLogName, "") ? TLogReset::kEmptied : TLogReset::kNotEmptied;
}

}  // namespace session
