// The string formatter for result lines and message texts with parameters.
//
// Fields are %s (text) and %d (number), each with an optional "-" (left
// aligned), an optional "0" (pad numbers with zeros) and an optional width.
// A field of width n yields exactly n characters: a shorter value is padded
// (on the left, or on the right when left aligned), a longer one is cut: a
// left-aligned field keeps its first n characters, a right-aligned field its
// last n. "%%" is a percent sign. Missing arguments format as an empty text or
// 0; extra arguments are ignored. A %s given a number shows the number, a %d
// given a text shows the text.
#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One argument: a whole number or a cp866 text. The text is only viewed, so
// it must outlive the FormatStr call (a temporary in the same expression does).
class TFormatArg {
 public:
  template <std::integral T>
  TFormatArg(T number) : value_(static_cast<long long>(number)) {}
  TFormatArg(std::string_view text) : value_(text) {}
  TFormatArg(const std::string& text) : value_(std::string_view(text)) {}
  TFormatArg(const char* text) : value_(std::string_view(text)) {}

  bool IsNumber() const { return std::holds_alternative<long long>(value_); }
  long long Number() const { return IsNumber() ? std::get<long long>(value_) : 0; }
  std::string_view Text() const { return IsNumber() ? std::string_view() : std::get<std::string_view>(value_); }

 private:
  std::variant<long long, std::string_view> value_;
};

std::string FormatStr(std::string_view format, std::initializer_list<TFormatArg> args);
