/*
 * Converts text between the program's cp866 and the clipboard's UTF-8, one character at a time,
 * evening out line breaks on the way.
 */
#include "toolkit/clipboard_text.h"

#include "platform/cp866.h"

std::string ClipboardFromProgram(std::string_view cp866Text) {
  std::string utf8;
  utf8.reserve(cp866Text.size());
  for (std::size_t i = 0; i < cp866Text.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(cp866Text[i]);
    if (byte == '\r') {
      utf8 += '\n';
      // A lone CR is a break too; skipping the LF keeps CR LF from giving two.
      if (i + 1 < cp866Text.size() && cp866Text[i + 1] == '\n') ++i;
      continue;
    }
    cp866::AppendUtf8(utf8, cp866::ToUnicode(byte));
  }
  return utf8;
}

std::string ClipboardToProgram(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = cp866::DecodeUtf8(utf8, pos);
    if (cp == '\r' || cp == '\n') {
      text += "\r\n";
      // Decoding has moved pos past the CR, so this looks at what follows it: CR LF gives one
      // break, LF CR two.
      if (cp == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
      continue;
    }
    if (cp == '\t') {
      text += ' ';
      continue;
    }
    if (cp < 0x20 || cp == 0x7F) continue;
    cp866::AppendEntered(text, cp);
  }
  return text;
}
