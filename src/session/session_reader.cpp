#include "session/session_reader.h"

#include <optional>

#include "session/log_kinds.h"
#include "session/session_log.h"

namespace session {
namespace {

// Reads the log front to back; every read is checked against what is left.
class TLogCursor {
 public:
  explicit TLogCursor(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return pos_ == bytes_.size(); }
  std::size_t Position() const { return pos_; }

  // Whether the next record's text begins with `kind`, without reading it.
  bool NextTextBeginsWith(char kind) const {
    return bytes_.size() - pos_ >= 2 && bytes_[pos_] != 0 && bytes_[pos_ + 1] == kind;
  }

  // The next counted text, or nothing when the log ends inside it.
  std::optional<std::string_view> ReadCounted() {
    if (AtEnd()) return std::nullopt;
    const std::size_t length = static_cast<unsigned char>(bytes_[pos_]);
    if (bytes_.size() - pos_ - 1 < length) return std::nullopt;
    const std::string_view text = bytes_.substr(pos_ + 1, length);
    pos_ += 1 + length;
    return text;
  }

  // The next `count` bytes, or nothing when fewer are left.
  std::optional<std::string_view> ReadBytes(std::size_t count) {
    if (bytes_.size() - pos_ < count) return std::nullopt;
    const std::string_view taken = bytes_.substr(pos_, count);
    pos_ += count;
    return taken;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

bool BeginsWith(std::string_view text, char kind) { return !text.empty() && text.front() == kind; }

bool IsEndText(std::string_view text) { return BeginsWith(text, lmAbort) || BeginsWith(text, lmMark); }

// How the records after a start record ended.
enum class TSessionEnd { EndRecord, Interrupted, Cut };

}  // namespace

TSessionList ReadSessions(std::string_view logBytes, std::uint8_t test,
                          std::string_view currentClassName) {
  TSessionList list;
  const std::string classTag = ClassTag(currentClassName);
  TLogCursor cursor(logBytes);

  while (!cursor.AtEnd()) {
    // A session begins with a whole start record; anything else is damage.
    const std::optional<std::string_view> header = cursor.ReadCounted();
    if (!header || !BeginsWith(*header, lmStart)) {
      list.DataDamaged = true;
      break;
    }
    const std::optional<std::string_view> testByte = cursor.ReadBytes(1);
    const std::optional<std::string_view> startStamp = cursor.ReadBytes(kLogStampSize);
    if (!testByte) {
      list.DataDamaged = true;  // no test: the session belongs to no test anyone asks for
      break;
    }
    const std::uint8_t sessionTest = static_cast<unsigned char>(testByte->front());
    const bool wanted = sessionTest == test && header->ends_with(classTag);
    if (!startStamp) {
      // Cut inside its start stamp: listed like any session cut short, with
      // no stamps and an empty end text.
      list.DataDamaged = true;
      if (wanted) {
        TSessionRecord& session = list.Sessions.emplace_back();
        session.Header = *header;
        session.Test = sessionTest;
        session.Answers = TAnswerTexts("", {});
        session.Damaged = true;
      }
      break;
    }

    // The answer records lie together between the start and the end record.
    const std::size_t answersBegin = cursor.Position();
    std::size_t answersEnd = answersBegin;
    std::string_view endText;
    std::optional<TLogStamp> endStamp;
    TSessionEnd how = TSessionEnd::Interrupted;
    while (!cursor.AtEnd() && !cursor.NextTextBeginsWith(lmStart)) {
      const std::optional<std::string_view> text = cursor.ReadCounted();
      if (!text) {
        how = TSessionEnd::Cut;
        break;
      }
      if (IsEndText(*text)) {
        const std::optional<std::string_view> stamp = cursor.ReadBytes(kLogStampSize);
        if (!stamp) {
          how = TSessionEnd::Cut;
          break;
        }
        endText = *text;
        endStamp = DecodeStamp(*stamp);
        how = TSessionEnd::EndRecord;
        break;
      }
      answersEnd = cursor.Position();
    }
    if (how == TSessionEnd::Cut) list.DataDamaged = true;

    if (wanted) {
      TSessionRecord& session = list.Sessions.emplace_back();
      session.Header = *header;
      session.Test = sessionTest;
      session.Start = DecodeStamp(*startStamp);
      session.Answers = TAnswerTexts(endText, logBytes.substr(answersBegin, answersEnd - answersBegin));
      session.End = endStamp.value_or(TLogStamp{});
      session.Interrupted = how == TSessionEnd::Interrupted;
      session.Damaged = how == TSessionEnd::Cut;
    }
    if (how == TSessionEnd::Cut) break;
  }
  return list;
}

TSessionList LoadSessions(const platform::DataFolder& folder, std::uint8_t test,
                          std::string_view currentClassName) {
  const platform::FileRead bytes = folder.ReadAll(kSessionLogName);
  if (bytes.Missing()) return {};
  if (!bytes) {
    // There, but unreadable, not a file or too large: nothing can be listed.
    TSessionList list;
    list.DataDamaged = true;
    return list;
  }
  return ReadSessions(*bytes, test, currentClassName);
}

}  // namespace session
