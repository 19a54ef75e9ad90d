/*
 * Feeds log bytes to a TSessionScanner, either in one go or piece by piece from the folder, and
 * takes the finished list from it, so both ways apply the same rules.
 */
#include "session/session_reader.h"

#include "session/session_log.h"
#include "session/session_scanner.h"

namespace session {

TSessionList ReadSessions(std::string_view logBytes, std::uint8_t test, std::string_view currentClassName) {
  TSessionScanner scanner(test, currentClassName);
  scanner.Take(logBytes);
  return scanner.Finish();
}

TSessionList LoadSessions(const platform::DataFolder& folder, std::uint8_t test,
                          std::string_view currentClassName) {
  TSessionScanner scanner(test, currentClassName);
  const platform::ReadStatus status =
      folder.ReadInPieces(kSessionLogName, [&](std::string_view piece) { return scanner.Take(piece); });
  // A log not there yet is an empty list without DataDamaged, so no damage box follows.
  if (status == platform::ReadStatus::kMissing) return {};
  if (status != platform::ReadStatus::kRead) {
    // There, but unreadable, not a file or too large: nothing can be listed.
    TSessionList list;
    // Sessions scanned before the reading failed are dropped: the list returned is empty but for
    // the flag.
    list.DataDamaged = true;
    return list;
  }
  return scanner.Finish();
}

}  // namespace session
