#include "text/formatter.h"

#include <algorithm>
#include <cstddef>

namespace {

// Widths beyond this are taken as this; no real field comes near it.
constexpr std::size_t kMaxWidth = 1024;

struct TField {
  bool LeftAligned = false;
  bool ZeroPadded = false;
  std::size_t Width = 0;  // 0: as long as the value
  char Conversion = 0;
};

// Parses the field that starts after a '%' at format[pos]; on success moves
// pos past it.
bool ParseField(std::string_view format, std::size_t& pos, TField& field) {
  std::size_t i = pos;
  for (; i < format.size() && (format[i] == '-' || format[i] == '0'); ++i) {
    if (format[i] == '-')
      field.LeftAligned = true;
    else
      field.ZeroPadded = true;
  }
  for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
    field.Width = std::min(kMaxWidth, field.Width * 10 + static_cast<std::size_t>(format[i] - '0'));
  if (i >= format.size() || (format[i] != 's' && format[i] != 'd')) return false;
  field.Conversion = format[i];
  pos = i + 1;
  return true;
}

std::string ValueText(const TField& field, const TFormatArg* arg) {
  if (!arg) return field.Conversion == 'd' ? "0" : "";
  if (arg->IsNumber()) return std::to_string(arg->Number());
  return std::string(arg->Text());
}

// Pads or cuts `value` to the field's width.
std::string Fit(const TField& field, std::string value, bool isNumber) {
  const std::size_t width = field.Width;
  if (width == 0 || value.size() == width) return value;
  if (value.size() > width) {
    return field.LeftAligned ? value.substr(0, width) : value.substr(value.size() - width);
  }
  const std::size_t missing = width - value.size();
  if (field.LeftAligned) return value + std::string(missing, ' ');
  if (field.ZeroPadded && isNumber) {
    // The zeros go between the sign and the digits.
    const std::size_t signLength = !value.empty() && value[0] == '-' ? 1 : 0;
    return value.insert(signLength, missing, '0');
  }
  return std::string(missing, ' ') + value;
}

}  // namespace

std::string FormatStr(std::string_view format, std::initializer_list<TFormatArg> args) {
  std::string out;
  const TFormatArg* next = args.begin();
  std::size_t pos = 0;
  while (pos < format.size()) {
    const char c = format[pos++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (pos < format.size() && format[pos] == '%') {
      out += '%';
      ++pos;
      continue;
    }
    TField field;
    if (!ParseField(format, pos, field)) {
      out += '%';  // not a field: shown as written
      continue;
    }
    const TFormatArg* arg = next != args.end() ? next++ : nullptr;
    const bool isNumber = arg ? arg->IsNumber() : field.Conversion == 'd';
    out += Fit(field, ValueText(field, arg), isNumber);
  }
  return out;
}
