#include "session/session_reader.h"

#include <optional>

#include "platform/byte_reader.h"
#include "session/log_kinds.h"
#include "session/session_log.h"

namespace session {
namespace {

// Whether the next record's text begins with `kind`, without reading it.
bool NextTextBeginsWith(const platform::ByteReader& reader, TLogKind kind) {
  const std::optional<std::uint8_t> length = reader.PeekByte(0);
  const std::optional<std::uint8_t> first = reader.PeekByte(1);
  return length && *length != 0 && first && *first == static_cast<std::uint8_t>(kind);
}

bool BeginsWith(std::string_view text, TLogKind kind) { return !text.empty() && text.front() == kind; }

bool IsEndText(std::string_view text) { return BeginsWith(text, lmAbort) || BeginsWith(text, lmMark); }

// How the records after a start record ended.
enum class TSessionEnd { EndRecord, Interrupted, Cut };

}  // namespace

TSessionList ReadSessions(std::string_view logBytes, std::uint8_t test,
                          std::string_view currentClassName) {
  TSessionList list;
  const std::string classTag = ClassTag(currentClassName);
  platform::ByteReader cursor(logBytes);

  while (!cursor.AtEnd()) {
    // A session begins with a whole start record; anything else is damage.
    const std::optional<std::string_view> header = cursor.ReadCountedString();
    if (!header || !BeginsWith(*header, lmStart)) {
      list.DataDamaged = true;
      break;
    }
    const std::optional<std::uint8_t> testByte = cursor.ReadByte();
    const std::optional<std::string_view> startStamp = cursor.ReadBytes(kLogStampSize);
    if (!testByte) {
      list.DataDamaged = true;  // no test: the session belongs to no test anyone asks for
      break;
    }
    const std::uint8_t sessionTest = *testByte;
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
    std::optional<std::string_view> endStamp;
    TSessionEnd how = TSessionEnd::Interrupted;
    while (!cursor.AtEnd() && !NextTextBeginsWith(cursor, lmStart)) {
      const std::optional<std::string_view> text = cursor.ReadCountedString();
      if (!text) {
        how = TSessionEnd::Cut;
        break;
      }
      if (IsEndText(*text)) {
        // Decoded only for a session that is listed.
        const std::optional<std::string_view> stamp = cursor.ReadBytes(kLogStampSize);
        if (!stamp) {
          how = TSessionEnd::Cut;
          break;
        }
        endText = *text;
        endStamp = *stamp;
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
      session.End = endStamp ? DecodeStamp(*endStamp) : TLogStamp{};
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
