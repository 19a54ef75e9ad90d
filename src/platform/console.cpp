/*
 * Chooses the output encoding once, at construction, and converts each line to it.
 */
#include "platform/console.h"

#include <langinfo.h>

#include <clocale>

#include "platform/ascii_case.h"
#include "platform/cp866.h"

namespace platform {

bool IsCp866CharsetName(std::string_view charset) {
  std::string bare;
  // Separators are dropped first, so "CP-866" and "cp_866" both match.
  for (const char c : charset)
    if (c != '-' && c != '_') bare += c;
  return SameIgnoringAsciiCase(bare, "CP866") || SameIgnoringAsciiCase(bare, "IBM866") || bare == "866";
}

TTerminalConsole::TTerminalConsole(std::FILE* out) : out_(out) {
  // nl_langinfo answers for the current locale, so the environment's must be set first; LC_CTYPE
  // alone leaves number formats untouched.
  std::setlocale(LC_CTYPE, "");
  rawCp866_ = IsCp866CharsetName(nl_langinfo(CODESET));
}

void TTerminalConsole::WriteLine(std::string_view cp866Text) {
  const std::string bytes = rawCp866_ ? std::string(cp866Text) : cp866::ToUtf8(cp866Text);
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace platform
