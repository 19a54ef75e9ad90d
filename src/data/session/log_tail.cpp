/*
 * Keeps the sessions read from the log's end and hands them out again while the file's stamp is
 * the same and no earlier moment is asked for. Otherwise longer and longer stretches are parsed,
 * until ReachesBack is satisfied or the stretch starts at byte 0.
 */
#include "data/session/log_tail.h"

#include <algorithm>

#include "data/session/session_log.h"

namespace session {

std::optional<std::int64_t> SessionTimeOf(const TSessionRecord& session) {
  const bool ended =
      !session.Interrupted && !session.Damaged && !session.Answers.empty() && !session.Answers.front().empty();
  return SecondsOf(ended ? session.End : session.Start);
}

namespace {

// Whether the sessions read reach back past `since`: the first of them
// (after the bytes of a session begun before the stretch) ended before it.
bool ReachesBack(const std::vector<TSessionRecord>& sessions, std::int64_t since) {
  for (const TSessionRecord& session : sessions) {
    if (session.Damaged) continue;
    const std::optional<std::int64_t> at = SessionTimeOf(session);
    // The first session not damaged decides alone; if its stamp gives no time, it counts as not
    // reaching back, so more is read.
    return at && *at < since;
  }
  return false;
}

}  // namespace

const std::vector<TSessionRecord>& TLogTail::Read(const platform::TDataFolder& folder, std::int64_t since) {
  const std::optional<platform::TFileStamp> stamp = folder.StampOf(kSessionLogName);
  // Sessions read for moment 1000 also serve 1500, but not 900.
  if (stamp && stamp == stamp_ && since >= since_) return sessions_;
  stamp_ = stamp;
  since_ = since;
  sessions_.clear();
  if (!stamp) return sessions_;
  const std::uint64_t size = stamp->Size;
  for (std::uint64_t stretch = kFirstStretch;; stretch *= 4) {
    // A 300 KiB log is read from 236 KiB, then from 44 KiB, then from 0.
    const std::uint64_t from = size > stretch ? size - stretch : 0;
    const std::optional<std::string> bytes =
        folder.ReadAt(kSessionLogName, from, static_cast<std::size_t>(size - from));
    if (!bytes) {
      stamp_.reset();  // tried again next time
      return sessions_;
    }
    TSessionList list = ReadSessionsWhere(*bytes, [](std::uint8_t, std::string_view) { return true; });
    sessions_ = std::move(list.Sessions);
    if (from == 0 || ReachesBack(sessions_, since)) break;
  }
  return sessions_;
}

}  // namespace session
