#include "data/side/log_sessions.h"

#include "data/session/log_record.h"

namespace side {

std::vector<TLogSessionSpan> SessionSpans(std::string_view log) {
  std::vector<TLogSessionSpan> spans;
  std::size_t at = 0;
  while (at < log.size()) {
    // A whole start record, or the walk stops.
    const std::size_t begin = at;
    const session::TLogRecordView start(log.substr(at));
    if (!start.IsStart() || !start.Whole()) break;
    at += start.Size();
    bool whole = true;
    while (at < log.size()) {
      const session::TLogRecordView record(log.substr(at));
      if (record.IsStart()) break;  // the next session: this one was interrupted
      if (!record.Whole()) {
        whole = false;
        break;
      }
      at += record.Size();
      if (record.IsEnd()) break;
    }
    if (!whole) break;
    spans.push_back({begin, at - begin});
  }
  return spans;
}

}  // namespace side
