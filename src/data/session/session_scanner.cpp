#include "data/session/session_scanner.h"

#include <algorithm>
#include <optional>

#include "data/session/log_kinds.h"
#include "data/session/session_log.h"

namespace session {
namespace {

// The longest record: a length byte, 255 bytes of text, a test byte and a
// stamp. A piece is joined to the front of a cut record by this much.
constexpr std::size_t kLongestRecord = 1 + 255 + 1 + kLogStampSize;

std::uint8_t ByteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

bool BeginsWith(std::string_view text, TLogKind kind) { return !text.empty() && text.front() == kind; }

bool IsEndText(std::string_view text) { return BeginsWith(text, lmAbort) || BeginsWith(text, lmMark); }

}  // namespace

TSessionScanner::TSessionScanner(TSessionWanted wanted) : wanted_(std::move(wanted)) {}

void TSessionScanner::Damaged(TLogDamage how) {
  list_.DataDamaged = true;
  list_.Damage = how;
  list_.DamageAt = sessionBegin_;
}

bool TSessionScanner::Take(std::string_view piece) {
  if (place_ == TPlace::Stopped) return false;
  if (!carried_.empty()) {
    // Finish the cut record with the front of this piece, then go on in the
    // piece itself from where that record ended.
    const std::size_t before = carried_.size();
    const std::size_t joined = std::min(piece.size(), kLongestRecord + 1);
    carried_.append(piece.substr(0, joined));
    const std::size_t used = Scan(carried_, false);
    logPosition_ += used;
    if (used < before) {  // still not whole: the piece was short
      carried_.erase(0, used);
      return place_ != TPlace::Stopped;
    }
    carried_.clear();
    piece.remove_prefix(used - before);
  }
  if (place_ == TPlace::Stopped) return false;
  const std::size_t used = Scan(piece, false);
  logPosition_ += used;
  carried_.assign(piece.substr(used));
  return place_ != TPlace::Stopped;
}

TSessionList TSessionScanner::Finish() {
  if (place_ != TPlace::Stopped) {
    Scan(carried_, true);
    if (place_ == TPlace::InSession) CloseSession(TSessionEnd::Interrupted);
  }
  carried_.clear();
  place_ = TPlace::Stopped;
  return std::move(list_);
}

std::size_t TSessionScanner::Scan(std::string_view bytes, bool logEnds) {
  std::size_t at = 0;
  while (place_ != TPlace::Stopped && at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    if (place_ == TPlace::BetweenSessions) {
      sessionBegin_ = logPosition_ + at;
      const std::size_t used = ScanStart(rest, logEnds);
      if (used == 0) break;
      at += used;
    } else {
      // The records of a session, walked in one go as far as they are whole.
      const std::size_t used = WalkSession(rest);
      at += used;
      if (place_ == TPlace::InSession) {
        // What needs a closer look: a cut record, the log's end.
        const std::optional<std::size_t> read = ScanInSession(bytes.substr(at), logEnds);
        if (!read) break;
        at += *read;
      }
    }
  }
  return at;
}

std::size_t TSessionScanner::WalkSession(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  // The answers lie together, so a kept session takes them in one piece.
  const auto keepAnswers = [&] {
    if (keep_) answerRecords_.append(bytes.substr(0, at));
  };
  while (at + 1 < size) {
    const std::size_t length = data[at];
    const auto first = static_cast<char>(data[at + 1]);
    if (length != 0 && first == lmStart) {
      keepAnswers();
      CloseSession(TSessionEnd::Interrupted);
      return at;
    }
    if (length != 0 && (first == lmAbort || first == lmMark)) {
      if (at + 1 + length + kLogStampSize > size) break;
      keepAnswers();
      CloseSession(TSessionEnd::EndRecord, bytes.substr(at + 1, length), bytes.substr(at + 1 + length, kLogStampSize));
      return at + 1 + length + kLogStampSize;
    }
    if (at + 1 + length > size) break;
    at += 1 + length;
  }
  keepAnswers();
  return at;
}

std::size_t TSessionScanner::ScanStart(std::string_view bytes, bool logEnds) {
  // A session begins with a whole start record; anything else is damage.
  const std::size_t length = ByteAt(bytes, 0);
  const std::size_t whole = 1 + length + 1 + kLogStampSize;
  if (bytes.size() < whole && !logEnds) return 0;
  if (bytes.size() < 1 + length) {
    Damaged(TLogDamage::Cut);
    place_ = TPlace::Stopped;
    return 0;
  }
  const std::string_view header = bytes.substr(1, length);
  if (!BeginsWith(header, lmStart) || bytes.size() < 1 + length + 1) {
    // No test when cut before it: the session belongs to no test anyone asks for.
    Damaged(BeginsWith(header, lmStart) ? TLogDamage::Cut : TLogDamage::NotASession);
    place_ = TPlace::Stopped;
    return 0;
  }
  sessionTest_ = ByteAt(bytes, 1 + length);
  keep_ = wanted_(sessionTest_, header);
  if (keep_) {
    header_.assign(header);
    answerRecords_.clear();
    start_ = {};
  }
  if (bytes.size() < whole) {
    // Cut inside its start stamp: listed like any session cut short, with no
    // stamps and an empty end text.
    Damaged(TLogDamage::Cut);
    if (keep_) {
      TSessionRecord& session = list_.Sessions.emplace_back();
      session.Header = header_;
      session.Test = sessionTest_;
      session.Answers = TAnswerTexts("", {});
      session.Damaged = true;
    }
    place_ = TPlace::Stopped;
    return 0;
  }
  if (keep_) start_ = DecodeStamp(bytes.substr(2 + length, kLogStampSize));
  place_ = TPlace::InSession;
  return whole;
}

std::optional<std::size_t> TSessionScanner::ScanInSession(std::string_view bytes, bool logEnds) {
  // The next start record closes the session unread; telling needs its
  // length byte and its first character.
  if (bytes.size() < 2 && !logEnds) return std::nullopt;
  if (bytes.size() >= 2 && ByteAt(bytes, 0) != 0 && bytes[1] == lmStart) {
    CloseSession(TSessionEnd::Interrupted);
    return 0;
  }
  const std::size_t length = ByteAt(bytes, 0);
  if (bytes.size() < 1 + length) {
    if (logEnds) CloseSession(TSessionEnd::Cut);
    return std::nullopt;
  }
  const std::string_view text = bytes.substr(1, length);
  if (IsEndText(text)) {
    if (bytes.size() < 1 + length + kLogStampSize) {
      if (logEnds) CloseSession(TSessionEnd::Cut);
      return std::nullopt;
    }
    CloseSession(TSessionEnd::EndRecord, text, bytes.substr(1 + length, kLogStampSize));
    return 1 + length + kLogStampSize;
  }
  // An answer record.
  if (keep_) answerRecords_.append(bytes.substr(0, 1 + length));
  return 1 + length;
}

void TSessionScanner::CloseSession(TSessionEnd how, std::string_view endText, std::string_view endStamp) {
  if (how == TSessionEnd::Cut) Damaged(TLogDamage::Cut);
  if (keep_) {
    TSessionRecord& session = list_.Sessions.emplace_back();
    session.Header = std::move(header_);
    session.Test = sessionTest_;
    session.Start = start_;
    session.Answers = TAnswerTexts(endText, answerRecords_);
    session.End = how == TSessionEnd::EndRecord ? DecodeStamp(endStamp) : TLogStamp{};
    session.Interrupted = how == TSessionEnd::Interrupted;
    session.Damaged = how == TSessionEnd::Cut;
    header_.clear();
    answerRecords_.clear();
  }
  keep_ = false;
  place_ = how == TSessionEnd::Cut ? TPlace::Stopped : TPlace::BetweenSessions;
}

}  // namespace session
