#include "data/session/session_scanner.h"

#include <algorithm>
#include <optional>

#include "data/session/log_record.h"

namespace session {

TSessionScanner::TSessionScanner(TSessionWanted wanted) : wanted_(std::move(wanted)) {}

void TSessionScanner::Damaged(TLogDamage how) {
  list_.DataDamaged = true;
  list_.Damage = how;
  list_.DamageAt = sessionBegin_;
}

bool TSessionScanner::Take(std::string_view piece) {
  if (place_ == TPlace::kStopped) return false;
  if (!carried_.empty()) {
    // Finish the cut record with the front of this piece, then go on in the
    // piece itself from where that record ended.
    const std::size_t before = carried_.size();
    const std::size_t joined = std::min(piece.size(), kLongestLogRecord + 1);
    carried_.append(piece.substr(0, joined));
    const std::size_t used = Scan(carried_, false);
    logPosition_ += used;
    if (used < before) {  // still not whole: the piece was short
      carried_.erase(0, used);
      return place_ != TPlace::kStopped;
    }
    carried_.clear();
    piece.remove_prefix(used - before);
  }
  if (place_ == TPlace::kStopped) return false;
  const std::size_t used = Scan(piece, false);
  logPosition_ += used;
  carried_.assign(piece.substr(used));
  return place_ != TPlace::kStopped;
}

TSessionList TSessionScanner::Finish() {
  if (place_ != TPlace::kStopped) {
    Scan(carried_, true);
    if (place_ == TPlace::kInSession) CloseSession(TSessionEnd::kInterrupted);
  }
  carried_.clear();
  place_ = TPlace::kStopped;
  return std::move(list_);
}

std::size_t TSessionScanner::Scan(std::string_view bytes, bool logEnds) {
  std::size_t at = 0;
  while (place_ != TPlace::kStopped && at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    if (place_ == TPlace::kBetweenSessions) {
      sessionBegin_ = logPosition_ + at;
      const std::size_t used = ScanStart(rest, logEnds);
      if (used == 0) break;
      at += used;
    } else {
      at += WalkSession(rest);
      if (place_ == TPlace::kInSession && at < bytes.size()) {
        // A record that the bytes hold only in part: whole with the next
        // piece, or cut for good where the log ends.
        if (logEnds) CloseSession(TSessionEnd::kCut);
        break;
      }
    }
  }
  return at;
}

std::size_t TSessionScanner::WalkSession(std::string_view bytes) {
  const std::size_t at = AnswerRecordsLength(bytes);
  // The answers lie together, so a kept session takes them in one piece.
  if (keep_) answerRecords_.append(bytes.substr(0, at));
  const TLogRecordView next(bytes.substr(at));
  if (next.IsStart()) {
    CloseSession(TSessionEnd::kInterrupted);
    return at;
  }
  if (next.IsEnd() && next.Whole()) {
    CloseSession(TSessionEnd::kEndRecord, *next.Text(), *next.Stamp());
    return at + next.Size();
  }
  return at;
}

std::size_t TSessionScanner::ScanStart(std::string_view bytes, bool logEnds) {
  // A session begins with a whole start record; anything else is damage.
  const TLogRecordView record(bytes);
  if (!record.Whole() && !logEnds) return 0;
  const std::optional<std::string_view> header = record.Text();
  const std::optional<std::uint8_t> test = record.Test();
  if (!header || !record.IsStart() || !test) {
    // No test when cut before it: the session belongs to no test anyone asks for.
    Damaged(!header || record.IsStart() ? TLogDamage::kCut : TLogDamage::kNotASession);
    place_ = TPlace::kStopped;
    return 0;
  }
  sessionTest_ = *test;
  keep_ = wanted_(sessionTest_, *header);
  if (keep_) {
    header_.assign(*header);
    answerRecords_.clear();
    start_ = {};
  }
  const std::optional<std::string_view> stamp = record.Stamp();
  if (!stamp) {
    // Cut inside its start stamp: listed like any session cut short, with no
    // stamps and an empty end text.
    Damaged(TLogDamage::kCut);
    if (keep_) {
      TSessionRecord& session = list_.Sessions.emplace_back();
      session.Header = header_;
      session.Test = sessionTest_;
      session.Answers = TAnswerTexts("", {});
      session.Damaged = true;
    }
    place_ = TPlace::kStopped;
    return 0;
  }
  if (keep_) start_ = DecodeStamp(*stamp);
  place_ = TPlace::kInSession;
  return record.Size();
}

void TSessionScanner::CloseSession(TSessionEnd how, std::string_view endText, std::string_view endStamp) {
  if (how == TSessionEnd::kCut) Damaged(TLogDamage::kCut);
  if (keep_) {
    TSessionRecord& session = list_.Sessions.emplace_back();
    session.Header = std::move(header_);
    session.Test = sessionTest_;
    session.Start = start_;
    session.Answers = TAnswerTexts(endText, answerRecords_);
    session.End = how == TSessionEnd::kEndRecord ? DecodeStamp(endStamp) : TLogStamp{};
    session.Interrupted = how == TSessionEnd::kInterrupted;
    session.Damaged = how == TSessionEnd::kCut;
    header_.clear();
    answerRecords_.clear();
  }
  keep_ = false;
  place_ = how == TSessionEnd::kCut ? TPlace::kStopped : TPlace::kBetweenSessions;
}

}  // namespace session
