/*
 * Settles the terminal's encoding once, at construction, and then writes each cp866 line either
 * unchanged or converted to UTF-8.
 */
#include "platform/console.h"

#include <langinfo.h>

#include <clocale>

#include "platform/cp866.h"

namespace platform {

bool IsCp866CharsetName(std::string_view charset) {
  std::string upper;
  for (const char c : charset)
    if (c != '-' && c != '_') upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return upper == "CP866" || upper == "IBM866" || upper == "866";
}

TerminalConsole::TerminalConsole(std::FILE* out) : out_(out) {
  // Until this call the process runs in the "C" locale, and nl_langinfo would not report the
  // character set of the environment.
  std::setlocale(LC_CTYPE, "");
  rawCp866_ = IsCp866CharsetName(nl_langinfo(CODESET));
}

void TerminalConsole::WriteLine(std::string_view cp866Text) {
  const std::string bytes = rawCp866_ ? std::string(cp866Text) : cp866::ToUtf8(cp866Text);
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

}  // namespace platform
