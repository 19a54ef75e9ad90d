#include "data/session/session_log_reset.h"

#include "data/session/session_log.h"

namespace session {

TLogReset EmptySessionLog(platform::TDataFolder& folder) {
  const auto size = folder.SizeOf(kSessionLogName);
  if (size && *size > 0 && !folder.Copy(kSessionLogName, kSessionLogBackupName)) return TLogReset::kNotCopied;
  return folder.Replace(kSessionLogName, "") ? TLogReset::kEmptied : TLogReset::kNotEmptied;
}

}  // namespace session
