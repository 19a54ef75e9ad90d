// The data files' layouts written out byte by byte, for the folders the
// tests of zunta-data build and the bytes they expect. Built from the layouts
// alone, nothing taken from the program:
//   numbers         unsigned, little-endian
//   counted string  a length byte, then the bytes
//   Indexes.Dat     19 bytes: test, kind, points, TextPos (4), AnswerPos (4), 8 reserved
//   VOData.Dat      text block: 2-byte length, the text complemented;
//                   answer string: 1-byte length, the answer complemented
//   Class.dat       counted name, class number (2)
//   Clas<n>.dat     counted names
//   Statist.prn     counted text whose first byte is the kind; start adds the
//                   test byte and a stamp, abort and mark a stamp; a stamp is
//                   day, month, year, hour, minute, second as 2-byte words
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

namespace datatool_test {

inline std::string Word(std::uint16_t value) {
  return {static_cast<char>(value % 256), static_cast<char>(value / 256)};
}
inline std::string LongWord(std::uint32_t value) {
  return Word(static_cast<std::uint16_t>(value % 65536)) + Word(static_cast<std::uint16_t>(value / 65536));
}
inline std::string Counted(std::string_view text) {
  assert(text.size() <= 255);
  return static_cast<char>(text.size()) + std::string(text);
}

inline std::string IndexRecord(std::uint8_t test, std::uint8_t kind, std::uint8_t points, std::uint32_t textPos,
                               std::uint32_t answerPos) {
  std::string record{static_cast<char>(test), static_cast<char>(kind), static_cast<char>(points)};
  return record + LongWord(textPos) + LongWord(answerPos) + std::string(8, '\0');
}

inline std::string Complement(std::string_view plain) {
  std::string stored;
  for (const char c : plain) stored.push_back(static_cast<char>(255 - static_cast<unsigned char>(c)));
  return stored;
}
inline std::string TextBlock(std::string_view plain) {
  return Word(static_cast<std::uint16_t>(plain.size())) + Complement(plain);
}
inline std::string AnswerString(std::string_view plain) { return static_cast<char>(plain.size()) + Complement(plain); }

inline std::string ClassRecord(std::string_view name, std::uint16_t number) { return Counted(name) + Word(number); }
inline std::string PupilRecord(std::string_view name) { return Counted(name); }

inline std::string Stamp(std::uint16_t day, std::uint16_t month, std::uint16_t year, std::uint16_t hour,
                         std::uint16_t minute, std::uint16_t second) {
  return Word(day) + Word(month) + Word(year) + Word(hour) + Word(minute) + Word(second);
}
inline std::string StartRecord(std::string_view pupil, std::string_view className, std::uint8_t test,
                               std::string_view stamp) {
  return Counted("\x1A" + std::string(pupil) + " (" + std::string(className) + ")") + static_cast<char>(test) +
         std::string(stamp);
}
inline std::string RightRecord() { return Counted("\x01"); }
inline std::string WrongRecord(std::string_view answer) { return Counted("\x02" + std::string(answer)); }
inline std::string AbortRecord(std::string_view stamp) { return Counted("\x1B") + std::string(stamp); }
inline std::string MarkRecord(char digit, std::string_view stamp) {
  return Counted(std::string("\x0C") + digit) + std::string(stamp);
}

}  // namespace datatool_test
