#include "data/session/session_reader.h"

#include "data/session/session_log.h"
#include "data/session/session_scanner.h"

namespace session {
namespace {

// The statistics' match: the test, and a start text that ends with the class's tag.
TSessionWanted OfTestAndClass(std::uint8_t test, std::string_view className) {
  return [test, classTag = ClassTag(className)](std::uint8_t sessionTest, std::string_view header) {
    return sessionTest == test && header.ends_with(classTag);
  };
}

}  // namespace

TSessionList ReadSessionsWhere(std::string_view logBytes, const TSessionWanted& wanted) {
  TSessionScanner scanner(wanted);
  scanner.Take(logBytes);
  return scanner.Finish();
}

TSessionList ReadSessions(std::string_view logBytes, std::uint8_t test, std::string_view currentClassName) {
  return ReadSessionsWhere(logBytes, OfTestAndClass(test, currentClassName));
}

namespace {

// Reads the folder's log into `scanner`, calling `afterPiece` after each
// piece; the list of what it read.
TSessionList ScanLog(const platform::TDataFolder& folder, TSessionScanner& scanner,
                     const std::function<void()>& afterPiece) {
  const platform::TReadStatus status = folder.ReadInPieces(kSessionLogName, [&](std::string_view piece) {
    const bool more = scanner.Take(piece);
    afterPiece();
    return more;
  });
  if (status == platform::TReadStatus::kMissing) return {};
  if (status != platform::TReadStatus::kRead) {
    // There, but unreadable, not a file or too large: nothing can be listed.
    TSessionList list;
    list.DataDamaged = true;
    list.Damage = TLogDamage::kUnreadable;
    return list;
  }
  return scanner.Finish();
}

}  // namespace

TSessionList LoadSessionsWhere(const platform::TDataFolder& folder, const TSessionWanted& wanted) {
  TSessionScanner scanner(wanted);
  return ScanLog(folder, scanner, [] {});
}

TSessionList StreamSessionsWhere(const platform::TDataFolder& folder, const TSessionWanted& wanted,
                                 const TSessionTaker& take) {
  TSessionScanner scanner(wanted, take);
  return ScanLog(folder, scanner, [] {});
}

TSessionList LoadSessions(const platform::TDataFolder& folder, std::uint8_t test, std::string_view currentClassName) {
  return LoadSessionsWhere(folder, OfTestAndClass(test, currentClassName));
}

TSessionList StreamSessions(const platform::TDataFolder& folder, std::uint8_t test, std::string_view currentClassName,
                            const TSessionTaker& take) {
  return StreamSessionsWhere(folder, OfTestAndClass(test, currentClassName), take);
}

}  // namespace session
