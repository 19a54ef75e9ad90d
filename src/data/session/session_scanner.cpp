#include "data/session/session_scanner.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "data/session/log_record.h"
#include "data/session/sound_records.h"

namespace session {
namespace {

// The bytes a step may need to see at once: a start record and the record
// after it, when the reading looks for the next sound session.
constexpr std::size_t kLookahead = 2 * kLongestLogRecord + 1;

enum class TResume { kYes, kNo, kNeedMore };

// Whether the next sound session begins at the front of `bytes`: a sound
// start record, followed by a sound record, or by the end of the log.
TResume SoundSessionBegins(std::string_view bytes, bool logEnds) {
  const TResume undecided = logEnds ? TResume::kNo : TResume::kNeedMore;
  if (bytes.size() < 2) return undecided;
  if (bytes[1] != lmStart) return TResume::kNo;
  const TLogRecordView start(bytes);
  if (!start.Whole()) return undecided;
  if (!IsSoundRecord(start)) return TResume::kNo;
  const std::string_view next = bytes.substr(start.Size());
  if (next.empty()) return logEnds ? TResume::kYes : TResume::kNeedMore;
  const TLogRecordView record(next);
  if (record.Whole()) return IsSoundRecord(record) ? TResume::kYes : TResume::kNo;
  if (!logEnds) return TResume::kNeedMore;
  return CouldBeginSoundRecord(next) ? TResume::kYes : TResume::kNo;
}

}  // namespace

TSessionScanner::TSessionScanner(TSessionWanted wanted) : wanted_(std::move(wanted)) {}

TSessionScanner::TSessionScanner(TSessionWanted wanted, TSessionTaker take)
    : wanted_(std::move(wanted)), take_(std::move(take)) {}

TSessionRecord& TSessionScanner::KeptSession() {
  if (!take_) return list_.Sessions.emplace_back();
  handed_.Test = 0;
  handed_.Start = {};
  handed_.End = {};
  handed_.Interrupted = handed_.Damaged = false;
  handed_.Begin = handed_.Length = 0;
  return handed_;
}

void TSessionScanner::HandOver() {
  if (take_) take_(std::move(handed_));
}

void TSessionScanner::BeginDamage(TLogDamage how, std::size_t begin, std::size_t sessionAt) {
  if (!list_.DataDamaged) {
    list_.DataDamaged = true;
    list_.Damage = how;
    list_.DamageAt = sessionAt;
  }
  list_.Stretches.push_back({how, begin, begin});
}

bool TSessionScanner::Take(std::string_view piece) {
  if (place_ == TPlace::kStopped) return false;
  if (!carried_.empty()) {
    // Finish the cut record with the front of this piece, then go on in the
    // piece itself from where that record ended.
    const std::size_t before = carried_.size();
    carried_.append(piece.substr(0, std::min(piece.size(), kLookahead)));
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
    const std::size_t used = Scan(carried_, true);
    const std::size_t end = logPosition_ + used;
    if (place_ == TPlace::kInSession) CloseSession(TSessionEnd::kInterrupted, end, {});
    if (place_ == TPlace::kDamaged) list_.Stretches.back().End = logPosition_ + carried_.size();
  }
  carried_.clear();
  place_ = TPlace::kStopped;
  return std::move(list_);
}

std::size_t TSessionScanner::Scan(std::string_view bytes, bool logEnds) {
  std::size_t at = 0;
  while (place_ != TPlace::kStopped && at < bytes.size()) {
    std::optional<std::size_t> used;
    switch (place_) {
      case TPlace::kBetweenSessions: used = ScanStart(bytes, at, logEnds); break;
      case TPlace::kInSession: used = WalkSession(bytes, at, logEnds); break;
      case TPlace::kDamaged: used = StepOver(bytes, at, logEnds); break;
      case TPlace::kStopped: break;
    }
    if (!used) break;
    at += *used;
  }
  return at;
}

std::optional<std::size_t> TSessionScanner::StepOver(std::string_view bytes, std::size_t at, bool logEnds) {
  // A session begins with a length byte and lmStart: only where the kind's
  // byte is, is a start record worth trying.
  for (std::size_t from = at + 1; from < bytes.size();) {
    const void* found = std::memchr(bytes.data() + from, lmStart, bytes.size() - from);
    if (!found) break;
    const std::size_t kind = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    const std::size_t candidate = kind - 1;
    switch (SoundSessionBegins(bytes.substr(candidate), logEnds)) {
      case TResume::kYes:
        list_.Stretches.back().End = logPosition_ + candidate;
        place_ = TPlace::kBetweenSessions;
        return candidate - at;
      case TResume::kNeedMore:
        // Taken up to the candidate, which waits for more bytes.
        return candidate > at ? std::optional<std::size_t>(candidate - at) : std::nullopt;
      case TResume::kNo: break;
    }
    from = kind + 1;
  }
  // Nothing here begins a session; the last byte may be a length byte whose
  // kind is still to come.
  const std::size_t kept = logEnds ? 0 : 1;
  const std::size_t skipped = bytes.size() - at > kept ? bytes.size() - at - kept : 0;
  if (skipped == 0) return std::nullopt;
  return skipped;
}

std::optional<std::size_t> TSessionScanner::WalkSession(std::string_view bytes, std::size_t at, bool logEnds) {
  const std::string_view rest = bytes.substr(at);
  const std::size_t answers = SoundAnswersLength(rest);
  // The answers lie together: a session that ends in these bytes reads them
  // in place, one that goes on past them carries them along.
  const std::string_view answerBytes = rest.substr(0, answers);
  const auto needMore = [&]() -> std::optional<std::size_t> {
    if (answers == 0) return std::nullopt;
    if (keep_) answerRecords_.append(answerBytes);
    return answers;
  };
  const std::string_view after = rest.substr(answers);
  const std::size_t here = logPosition_ + at + answers;
  if (after.empty()) return needMore();
  const TLogRecordView next(after);
  if (next.IsStart()) {
    CloseSession(TSessionEnd::kInterrupted, here, answerBytes);
    return answers;
  }
  if (next.Whole() && next.IsEnd() && IsSoundEndText(*next.Text())) {
    CloseSession(TSessionEnd::kEndRecord, here + next.Size(), answerBytes, *next.Text(), *next.Stamp());
    return answers + next.Size();
  }
  if (!next.Whole() && CouldBeginSoundRecord(after)) {
    if (!logEnds) return needMore();
    // Cut for good where the log ends: the stretch is the session.
    BeginDamage(TLogDamage::kCut, sessionBegin_, sessionBegin_);
    list_.Stretches.back().End = here + after.size();
    CloseSession(TSessionEnd::kCut, here, answerBytes);
    return answers + after.size();
  }
  // A record the writer never makes: the session is broken here, and the
  // reading steps over to the next sound session.
  BeginDamage(TLogDamage::kBrokenSession, here, sessionBegin_);
  CloseSession(TSessionEnd::kBroken, here, answerBytes);
  place_ = TPlace::kDamaged;
  return answers;
}

std::optional<std::size_t> TSessionScanner::ScanStart(std::string_view bytes, std::size_t at, bool logEnds) {
  // A session begins with a whole start record; anything else is damage.
  const std::string_view rest = bytes.substr(at);
  sessionBegin_ = logPosition_ + at;
  const TLogRecordView record(rest);
  if (!record.Whole() && !logEnds) {
    // A record whose kind shows already that it is no start is damage now.
    if (!record.SizeKnown() || record.IsStart()) return std::nullopt;
  }
  const std::optional<std::string_view> header = record.Text();
  const std::optional<std::uint8_t> test = record.Test();
  // A whole start record the writer could not have made is no session
  // either: bytes of damage that happen to hold lmStart.
  const bool noStart = !record.IsStart() || (record.Whole() && !IsSoundRecord(record));
  if (noStart && !(logEnds && !record.Whole() && rest.size() < 2)) {
    BeginDamage(TLogDamage::kNotASession, sessionBegin_, sessionBegin_);
    place_ = TPlace::kDamaged;
    return std::size_t{0};
  }
  if (!header || !test) {
    // The log ends inside a start record, before its test byte: the session
    // belongs to no test anyone asks for.
    BeginDamage(TLogDamage::kCut, sessionBegin_, sessionBegin_);
    list_.Stretches.back().End = sessionBegin_ + rest.size();
    place_ = TPlace::kStopped;
    return rest.size();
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
    BeginDamage(TLogDamage::kCut, sessionBegin_, sessionBegin_);
    list_.Stretches.back().End = sessionBegin_ + rest.size();
    if (keep_) {
      TSessionRecord& session = KeptSession();
      session.Header = header_;
      session.Test = sessionTest_;
      session.Answers.Assign("", {});
      session.Damaged = true;
      session.Begin = sessionBegin_;
      session.Length = rest.size();
      HandOver();
    }
    place_ = TPlace::kStopped;
    return rest.size();
  }
  if (keep_) start_ = DecodeStamp(*stamp);
  place_ = TPlace::kInSession;
  return record.Size();
}

void TSessionScanner::CloseSession(TSessionEnd how, std::size_t end, std::string_view lastAnswers,
                                   std::string_view endText, std::string_view endStamp) {
  if (keep_) {
    TSessionRecord& session = KeptSession();
    // A handed-over record swaps its header's buffer for the next one's.
    if (take_) {
      session.Header.swap(header_);
    } else {
      session.Header = std::move(header_);
    }
    session.Test = sessionTest_;
    session.Start = start_;
    if (answerRecords_.empty()) {
      session.Answers.Assign(endText, lastAnswers);
    } else {
      answerRecords_.append(lastAnswers);
      session.Answers.Assign(endText, answerRecords_);
    }
    session.End = how == TSessionEnd::kEndRecord ? DecodeStamp(endStamp) : TLogStamp{};
    session.Interrupted = how == TSessionEnd::kInterrupted;
    session.Damaged = how == TSessionEnd::kCut || how == TSessionEnd::kBroken;
    session.Begin = sessionBegin_;
    session.Length = end - sessionBegin_;
    header_.clear();
    answerRecords_.clear();
    HandOver();
  }
  keep_ = false;
  place_ = how == TSessionEnd::kCut ? TPlace::kStopped : TPlace::kBetweenSessions;
}

}  // namespace session
