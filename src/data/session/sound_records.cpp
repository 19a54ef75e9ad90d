#include "data/session/sound_records.h"

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"

namespace session {
namespace {

bool Printable(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

// A typed answer or an answer line: the tab is the one control character
// either may hold. Every kind's byte is a control character, so a record
// read from the wrong place swallows one and shows as no answer.
bool AnswerText(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
  return true;
}

// The fewest bytes of a start text: the kind, one letter, " (", one letter, ")".
constexpr std::size_t kShortestStartText = 6;

bool SoundText(char kind, std::string_view text) {
  switch (kind) {
    case lmStart: return IsSoundStartText(text);
    case lmRight:
    case lmAbort: return text.size() == 1;
    case lmWrong: return AnswerText(text.substr(1));
    case lmMark: return text.size() == 2 && text[1] >= '0' && text[1] <= '5';
    default: return false;
  }
}

}  // namespace

bool IsSoundEndText(std::string_view text) {
  return !text.empty() && (text[0] == lmAbort || text[0] == lmMark) && SoundText(text[0], text);
}

std::size_t SoundAnswersLength(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  while (at + 1 < size) {
    const std::size_t textLength = data[at];
    const auto kind = static_cast<char>(data[at + 1]);
    if (textLength == 0 || textLength >= size - at) return at;
    if (kind == lmRight) {
      if (textLength != 1) return at;
    } else if (kind != lmWrong || !AnswerText(std::string_view(bytes.data() + at + 2, textLength - 1))) {
      return at;
    }
    at += 1 + textLength;
  }
  return at;
}

bool IsSoundStamp(std::string_view twelveBytes) {
  if (twelveBytes.size() != kLogStampSize) return false;
  const TLogStamp stamp = DecodeStamp(twelveBytes);
  return stamp.Day >= 1 && stamp.Day <= 31 && stamp.Month >= 1 && stamp.Month <= 12 && stamp.Year >= 1980 &&
         stamp.Year <= 2999 && stamp.Hour < 24 && stamp.Minute < 60 && stamp.Second < 60;
}

bool IsSoundStartText(std::string_view text) {
  if (text.size() < kShortestStartText || text.front() != lmStart || text.back() != ')') return false;
  const std::string_view names = text.substr(1, text.size() - 2);
  const std::size_t open = names.rfind(" (");
  return open != std::string_view::npos && open > 0 && open + 2 < names.size() && Printable(names);
}

bool IsSoundRecord(const TLogRecordView& record) {
  const std::optional<std::string_view> text = record.Text();
  if (!record.Whole() || !text || text->empty() || !SoundText(text->front(), *text)) return false;
  const std::optional<std::string_view> stamp = record.Stamp();
  return !stamp || IsSoundStamp(*stamp);
}

bool CouldBeginSoundRecord(std::string_view bytes) {
  if (bytes.empty()) return true;
  const TLogRecordView record(bytes);
  if (record.Whole()) return IsSoundRecord(record);
  const auto length = static_cast<unsigned char>(bytes[0]);
  if (length == 0) return false;
  if (bytes.size() < 2) return true;
  const char kind = bytes[1];
  const std::string_view textSoFar = bytes.substr(1, length);
  switch (kind) {
    case lmStart: return length >= kShortestStartText && Printable(textSoFar.substr(1));
    case lmRight:
    case lmAbort: return length == 1;
    case lmWrong: return AnswerText(textSoFar.substr(1));
    case lmMark: return length == 2 && (textSoFar.size() < 2 || (textSoFar[1] >= '0' && textSoFar[1] <= '5'));
    default: return false;
  }
}

}  // namespace session
