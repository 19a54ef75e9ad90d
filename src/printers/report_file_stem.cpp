/*
 * Builds the name from the class, the test number and the date, where an empty class name or a
 * test number of 0 or less drops that part with its underscore. The class name is decoded from
 * CP866 byte by byte, cleaned and appended as UTF-8.
 */
#include "printers/report_file_stem.h"

#include <cstdio>

#include "platform/cp866.h"

namespace platform {
namespace {

// Counted in characters, not bytes: 40 Cyrillic letters take 80 bytes in UTF-8.
constexpr std::size_t kMostClassNameCharacters = 40;

bool IsUnsafeInFileName(char32_t cp) {
  switch (cp) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
    case ' ':
    case 0xA0: return true;
    default: return cp < 0x20 || cp == 0x7F;
  }
}

// Skips unsafe characters, dots and dashes at the start, puts '_' for unsafe ones further on and
// strips '_' and '.' from the end: " .9/А_" gives "9_А". May return an empty string.
std::string SafeClassName(const std::string& className) {
  std::string safe;
  std::size_t characters = 0;
  for (const char byte : className) {
    if (characters == kMostClassNameCharacters) break;
    const char32_t cp = cp866::ToUnicode(static_cast<std::uint8_t>(byte));
    // No hidden files and nothing an option parser takes for a switch.
    if (safe.empty() && (cp == '.' || cp == '-' || IsUnsafeInFileName(cp))) continue;
    cp866::AppendUtf8(safe, IsUnsafeInFileName(cp) ? U'_' : cp);
    ++characters;
  }
  while (!safe.empty() && (safe.back() == '_' || safe.back() == '.')) safe.pop_back();
  return safe;
}

}  // namespace

std::string ReportFileStem(const TReportInfo& report, TDate date) {
  std::string stem = SafeClassName(report.ClassName);
  if (!stem.empty()) stem += '_';
  if (report.Test > 0) {
    char test[16];
    std::snprintf(test, sizeof test, "%02d", report.Test);
    stem += std::string("контрольная_") + test + "_";
  }
  char day[32];
  std::snprintf(day, sizeof day, "%04u-%02u-%02u", static_cast<unsigned>(date.Year), static_cast<unsigned>(date.Month),
                static_cast<unsigned>(date.Day));
  return stem + day;
}

}  // namespace platform
