// Bytes of the session log, the class list and the pupil files, built from
// their record layouts: counted texts (a length byte, then cp866 text),
// 16-bit little-endian words, 12-byte stamps of six words (day, month, year,
// hour, minute, second). Names are given in UTF-8.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/cp866.h"

namespace log_records {

inline std::string Word(int value) { return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)}; }

inline std::string Stamp(int day, int month, int year, int hour = 10, int minute = 30, int second = 5) {
  std::string bytes;
  for (const int v : {day, month, year, hour, minute, second}) bytes += Word(v);
  return bytes;
}

inline std::string Counted(std::string_view cp866Text) {
  return static_cast<char>(cp866Text.size()) + std::string(cp866Text);
}

// Start: 26, pupil " (" class ")", the test byte, the stamp.
inline std::string Start(std::string_view pupilUtf8, std::string_view classUtf8, int test, const std::string& stamp) {
  const std::string text = "\x1A" + cp866::FromUtf8(pupilUtf8) + " (" + cp866::FromUtf8(classUtf8) + ")";
  return Counted(text) + static_cast<char>(test) + stamp;
}
inline std::string Right() { return Counted("\x01"); }
inline std::string Wrong(std::string_view answerUtf8) { return Counted("\x02" + cp866::FromUtf8(answerUtf8)); }
inline std::string Abort(const std::string& stamp) { return Counted("\x1B") + stamp; }
inline std::string Mark(char digit, const std::string& stamp) { return Counted(std::string("\x0C") + digit) + stamp; }

// Class.dat: name, then the number as a word.
inline std::string ClassRecord(std::string_view nameUtf8, int number) {
  return Counted(cp866::FromUtf8(nameUtf8)) + Word(number);
}
// A pupil file: the names as counted texts.
inline std::string PupilFile(std::initializer_list<std::string_view> namesUtf8) {
  std::string bytes;
  for (const std::string_view name : namesUtf8) bytes += Counted(cp866::FromUtf8(name));
  return bytes;
}

// A results line as its columns lay it out: the name in 27 columns, four
// columns for a later session's counter and ▒, "Отметка: ", the mark, "  от "
// and the date. UTF-8.
inline std::string ResultLine(std::string_view nameUtf8, std::string_view counterUtf8, std::string_view markUtf8,
                              std::string_view dateUtf8) {
  std::string name = cp866::FromUtf8(nameUtf8);
  name.resize(27, ' ');
  std::string counter = cp866::FromUtf8(counterUtf8);
  counter.resize(4, ' ');
  return cp866::ToUtf8(name + counter) + "Отметка: " + std::string(markUtf8) + "  от " + std::string(dateUtf8);
}

}  // namespace log_records
