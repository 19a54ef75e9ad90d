// The program's file layouts written out byte by byte, for the bytes a test
// expects in a file or puts there. Everything here is built from the layouts
// alone and takes nothing from the program, so a test that compares the
// program's bytes with these compares two independent pictures of a file.
//
//   numbers         unsigned, little-endian: the low byte first
//   counted string  a length byte, then that many bytes
//   Indexes.Dat     19-byte records: test, kind, points, TextPos (4 bytes),
//                   AnswerPos (4 bytes), 8 reserved bytes
//   VOData.Dat      text block: 2-byte length, then the text complemented;
//                   answer string: 1-byte length, then the answer complemented
//   Class.dat       counted name, then the class number (2 bytes)
//   Clas<n>.dat     counted names
//   Statist.prn     counted record text whose first byte is the kind; the
//                   start record adds the test byte and a stamp, the abort
//                   and mark records a stamp; a stamp is six 2-byte words:
//                   day, month, year, hour, minute, second
//
// Texts are cp866 bytes. The builders whose names end in Utf8 take the names
// and answers written in UTF-8 instead, as the tests of screens write them,
// and put them into cp866 with a table of their own (Cp866).
#pragma once

#include <sys/stat.h>

#include <array>
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Bytes written as a list of numbers: Str({0x02, 0x00, 0xAE}).
using Bytes = std::vector<std::uint8_t>;
inline std::string Str(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// "0C 1A, 49" -> the bytes 0x0C 0x1A 0x49; blanks and commas only separate.
inline std::string Hex(std::string_view text) {
  std::string bytes;
  unsigned value = 0;
  int digits = 0;
  for (const char c : text) {
    if (c == ' ' || c == ',') continue;
    value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    if (++digits == 2) {
      bytes.push_back(static_cast<char>(value));
      value = 0;
      digits = 0;
    }
  }
  return bytes;
}

// A 16-bit number: two bytes, the low one first.
inline std::string Word(std::uint16_t value) {
  return {static_cast<char>(value % 256), static_cast<char>(value / 256)};
}

// A 32-bit number: four bytes, the lowest first.
inline std::string LongWord(std::uint32_t value) {
  return Word(static_cast<std::uint16_t>(value % 65536)) + Word(static_cast<std::uint16_t>(value / 65536));
}

// A counted string of `text`, which holds at most 255 bytes.
inline std::string Counted(std::string_view text) {
  assert(text.size() <= 255);
  return static_cast<char>(text.size()) + std::string(text);
}

// ---- Texts

// The cp866 bytes of a UTF-8 text of ASCII and Russian letters (А to я, Ё,
// ё) and the shade ▒; anything else becomes '?', which no expected text
// holds.
inline std::string Cp866(std::string_view utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (at + length > utf8.size()) length = utf8.size() - at;
    char32_t code = length == 1 ? char32_t{lead} : char32_t{lead} & (char32_t{0x3F} >> (length - 1));
    for (std::size_t i = 1; i < length; ++i)
      code = code << 6 | (char32_t{static_cast<unsigned char>(utf8[at + i])} & char32_t{0x3F});
    at += length;
    if (code < 0x80) {
      bytes.push_back(static_cast<char>(code));
    } else if (code >= U'А' && code <= U'п') {
      bytes.push_back(static_cast<char>(0x80 + (code - U'А')));
    } else if (code >= U'р' && code <= U'я') {
      bytes.push_back(static_cast<char>(0xE0 + (code - U'р')));
    } else if (code == U'Ё' || code == U'ё') {
      bytes.push_back(static_cast<char>(code == U'Ё' ? 0xF0 : 0xF1));
    } else if (code == U'▒') {
      bytes.push_back(static_cast<char>(0xB1));
    } else {
      bytes.push_back('?');
    }
  }
  return bytes;
}

// ---- Indexes.Dat

inline std::string IndexRecord(std::uint8_t test, std::uint8_t kind, std::uint8_t points, std::uint32_t textPos,
                               std::uint32_t answerPos, std::array<std::uint8_t, 8> reserved = {}) {
  std::string record{static_cast<char>(test), static_cast<char>(kind), static_cast<char>(points)};
  record += LongWord(textPos) + LongWord(answerPos);
  return record + std::string(reserved.begin(), reserved.end());
}

// ---- VOData.Dat

// Every byte complemented, as the text file keeps text.
inline std::string Complement(std::string_view plain) {
  std::string stored;
  for (const char c : plain) stored.push_back(static_cast<char>(255 - static_cast<unsigned char>(c)));
  return stored;
}

// A text block whose length word says `length`, followed by `stored` as it is.
inline std::string RawTextBlock(std::uint16_t length, std::string_view stored) {
  return Word(length) + std::string(stored);
}

// The text block of `plain`.
inline std::string TextBlock(std::string_view plain) {
  return RawTextBlock(static_cast<std::uint16_t>(plain.size()), Complement(plain));
}

// The answer string of `plain`.
inline std::string AnswerString(std::string_view plain) {
  assert(plain.size() <= 255);
  return static_cast<char>(plain.size()) + Complement(plain);
}

// ---- Class.dat and the pupil files

inline std::string ClassRecord(std::string_view name, std::uint16_t number) { return Counted(name) + Word(number); }

inline std::string PupilRecord(std::string_view name) { return Counted(name); }

inline std::string ClassRecordUtf8(std::string_view nameUtf8, std::uint16_t number) {
  return ClassRecord(Cp866(nameUtf8), number);
}

// A pupil file of the names, in this order.
inline std::string PupilFileUtf8(std::initializer_list<std::string_view> namesUtf8) {
  std::string bytes;
  for (const std::string_view name : namesUtf8) bytes += PupilRecord(Cp866(name));
  return bytes;
}

// ---- Statist.prn

// The first byte of each record's text.
inline constexpr char kStartKind = '\x1A';
inline constexpr char kRightKind = '\x01';
inline constexpr char kWrongKind = '\x02';
inline constexpr char kAbortKind = '\x1B';
inline constexpr char kMarkKind = '\x0C';

inline std::string LogStamp(std::uint16_t day, std::uint16_t month, std::uint16_t year, std::uint16_t hour = 10,
                            std::uint16_t minute = 30, std::uint16_t second = 5) {
  return Word(day) + Word(month) + Word(year) + Word(hour) + Word(minute) + Word(second);
}

// The texts of the records, kind byte first.
inline std::string StartText(std::string_view pupil, std::string_view className) {
  return kStartKind + std::string(pupil) + " (" + std::string(className) + ")";
}
inline std::string RightText() { return std::string(1, kRightKind); }
inline std::string WrongText(std::string_view answer) { return kWrongKind + std::string(answer); }
inline std::string AbortText() { return std::string(1, kAbortKind); }
inline std::string MarkText(std::string_view digit) { return kMarkKind + std::string(digit); }

// The whole records; `stamp` is the 12 bytes of LogStamp().
inline std::string StartRecord(std::string_view pupil, std::string_view className, std::uint8_t test,
                               std::string_view stamp) {
  return Counted(StartText(pupil, className)) + static_cast<char>(test) + std::string(stamp);
}
inline std::string RightRecord() { return Counted(RightText()); }
inline std::string WrongRecord(std::string_view answer) { return Counted(WrongText(answer)); }
inline std::string AbortRecord(std::string_view stamp) { return Counted(AbortText()) + std::string(stamp); }
inline std::string MarkRecord(std::string_view digit, std::string_view stamp) {
  return Counted(MarkText(digit)) + std::string(stamp);
}
inline std::string MarkRecord(char digit, std::string_view stamp) { return MarkRecord(std::string(1, digit), stamp); }

// The note beside a journal whose session goes to the log: the log's size
// before the append, then the device and inode of the log file at `logPath`
// (with `deviceSeen` for the device: as another PC of the lab sees it).
inline std::string LoggedNote(std::uint64_t size, const std::filesystem::path& logPath,
                              std::optional<std::uint64_t> deviceSeen = std::nullopt) {
  struct stat info {};
  if (::stat(logPath.c_str(), &info) != 0) return {};
  return std::to_string(size) + " " + std::to_string(deviceSeen.value_or(info.st_dev)) + " " +
         std::to_string(info.st_ino) + "\n";
}
// The same note carried at the end of the journal: a 0 byte, then the note.
inline std::string JournalNote(std::uint64_t size, const std::filesystem::path& logPath) {
  return std::string(1, '\0') + LoggedNote(size, logPath);
}

// Example sessions of `test` in class 5A, started at 11:MM on 3.9.2024 and
// ended a minute later, as the log's layout writes them: a marked one (right,
// wrong "12", mark 3), one left by the pupil and one never finished.
inline std::string ExampleStamp(std::uint16_t minute) { return LogStamp(3, 9, 2024, 11, minute, 0); }
inline std::string MarkedSession(std::string_view pupil, std::uint8_t test, std::uint16_t minute) {
  return StartRecord(pupil, "5A", test, ExampleStamp(minute)) + RightRecord() + WrongRecord("12") +
         MarkRecord("3", ExampleStamp(minute + 1));
}
inline std::string AbortedSession(std::string_view pupil, std::uint8_t test, std::uint16_t minute) {
  return StartRecord(pupil, "5A", test, ExampleStamp(minute)) + AbortRecord(ExampleStamp(minute + 1));
}
inline std::string UnfinishedSession(std::string_view pupil, std::uint8_t test, std::uint16_t minute) {
  return StartRecord(pupil, "5A", test, ExampleStamp(minute)) + RightRecord();
}

inline std::string StartRecordUtf8(std::string_view pupilUtf8, std::string_view classUtf8, std::uint8_t test,
                                   std::string_view stamp) {
  return StartRecord(Cp866(pupilUtf8), Cp866(classUtf8), test, stamp);
}
inline std::string WrongRecordUtf8(std::string_view answerUtf8) { return WrongRecord(Cp866(answerUtf8)); }

// ---- The statistics' result line, in UTF-8 as the screen shows it

// The first `columns` characters of a UTF-8 text, filled up with blanks.
inline std::string Columns(std::string_view utf8, std::size_t columns) {
  std::string kept;
  std::size_t count = 0;
  for (const char c : utf8) {
    const bool begins = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (begins && count++ == columns) break;
    kept.push_back(c);
  }
  if (count < columns) kept.append(columns - count, ' ');
  return kept;
}

// The name in 27 columns, four columns for a later session's counter and ▒,
// "Отметка: ", the mark, "  от " and the date.
inline std::string ResultLine(std::string_view nameUtf8, std::string_view counterUtf8, std::string_view markUtf8,
                              std::string_view dateUtf8) {
  return Columns(nameUtf8, 27) + Columns(counterUtf8, 4) + "Отметка: " + std::string(markUtf8) + "  от " +
         std::string(dateUtf8);
}

}  // namespace testing_support
