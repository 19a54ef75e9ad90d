#include "data/session/sound_records.h"

#include <cstdint>
#include <cstring>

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
bool AnswerText(const unsigned char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] < 0x20 && text[i] != '\t') return false;
  return true;
}

bool AnswerText(std::string_view text) {
  return AnswerText(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// How many of `length` bytes are control characters (below 0x20), and how
// many of them tabs: eight bytes at a time, each byte's test in its high bit.
void CountControls(const unsigned char* bytes, std::size_t length, std::size_t& control, std::size_t& tabs) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
  // The sum of a word's high bits: each byte 0 or 1 after the shift.
  const auto sum = [](std::uint64_t highBits) { return static_cast<std::size_t>(((highBits >> 7) * kOnes) >> 56); };
  std::size_t at = 0;
  for (; at + 8 <= length; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, sizeof word);
    control += sum(~(word | ((word & kLow7) + 0x6060606060606060ull)) & kHigh);
    const std::uint64_t tabsZero = word ^ 0x0909090909090909ull;
    tabs += sum(~(((tabsZero & kLow7) + kLow7) | tabsZero) & kHigh);
  }
  for (; at < length; ++at) {
    control += bytes[at] < 0x20;
    tabs += bytes[at] == '\t';
  }
}

// The answer records at the front of `bytes`, walked record by record: the
// exact place of the first that is none.
std::size_t AnswersLengthByRecord(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 0;
  while (at + 1 < size) {
    const std::size_t textLength = data[at];
    const auto kind = static_cast<char>(data[at + 1]);
    if (textLength == 0 || textLength >= size - at) return at;
    const bool sound = kind == lmRight ? textLength == 1 : kind == lmWrong && AnswerText(data + at + 2, textLength - 1);
    if (!sound) return at;
    at += 1 + textLength;
  }
  return at;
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
  // The walk that runs over every answer of the log: the records framed as
  // fast as their length bytes allow, with no branch on what they hold
  // (right and wrong answers come in any order), then their bytes counted
  // in one pass. Every kind's byte is a control character; the text bytes'
  // control characters are all tabs exactly when the counts agree. Only when
  // they do not is the walk made again record by record, to find the place.
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t at = 0, records = 0, controlLengths = 0, tabLengths = 0;
  unsigned odd = 0;
  while (at + 1 < size) {
    const std::size_t textLength = data[at];
    const auto kind = static_cast<char>(data[at + 1]);
    if (textLength == 0 || HasStamp(kind) || textLength >= size - at) break;
    ++records;
    controlLengths += textLength < 0x20;
    tabLengths += textLength == '\t';
    odd |= static_cast<unsigned>(kind != lmRight) & static_cast<unsigned>(kind != lmWrong);
    odd |= static_cast<unsigned>(kind == lmRight) & static_cast<unsigned>(textLength != 1);
    at += 1 + textLength;
  }
  std::size_t control = 0, tabs = 0;
  CountControls(data, at, control, tabs);
  if (odd == 0 && control - records - controlLengths == tabs - tabLengths) return at;
  return AnswersLengthByRecord(bytes);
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
