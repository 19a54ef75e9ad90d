#include "data/side/log_sessions.h"

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"

namespace side {

std::vector<TLogSessionSpan> SessionSpans(std::string_view log) {
  const auto byteAt = [&](std::size_t at) { return static_cast<std::size_t>(static_cast<unsigned char>(log[at])); };
  std::vector<TLogSessionSpan> spans;
  std::size_t at = 0;
  while (at < log.size()) {
    // A whole start record, or the walk stops.
    const std::size_t begin = at;
    const std::size_t startLength = byteAt(at);
    if (startLength == 0 || log.size() - at < 1 + startLength + 1 + session::kLogStampSize ||
        log[at + 1] != session::lmStart)
      break;
    at += 1 + startLength + 1 + session::kLogStampSize;
    bool whole = true;
    while (at < log.size()) {
      const std::size_t length = byteAt(at);
      const char kind = at + 1 < log.size() ? log[at + 1] : '\0';
      if (length != 0 && kind == session::lmStart) break;  // the next session: this one was interrupted
      const bool end = length != 0 && (kind == session::lmAbort || kind == session::lmMark);
      const std::size_t size = 1 + length + (end ? session::kLogStampSize : 0);
      if (log.size() - at < size) {
        whole = false;
        break;
      }
      at += size;
      if (end) break;
    }
    if (!whole) break;
    spans.push_back({begin, at - begin});
  }
  return spans;
}

}  // namespace side
