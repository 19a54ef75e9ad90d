#include "printing/pdf_printer.h"

#include <cstdio>

#include "platform/atomic_file.h"
#include "platform/cp866.h"
#include "printing/pdf_report.h"

namespace printing {

using platform::TReportInfo;

namespace {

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

std::string ReportFileStem(const TReportInfo& report, platform::TDate date) {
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

TPdfPrinter::TPdfPrinter(std::filesystem::path path, const platform::TClock& clock)
    : TBufferedReportPort(TEmptyReports::kDelivered), path_(std::move(path)), clock_(clock) {}

bool TPdfPrinter::IsFolder() const {
  std::error_code ec;
  return !path_.has_filename() || std::filesystem::is_directory(path_, ec);
}

bool TPdfPrinter::FindReady() {
  if (IsFolder()) return platform::CanCreateFileIn(path_);
  const std::filesystem::path folder = path_.parent_path();
  return platform::CanCreateFileIn(folder.empty() ? "." : folder);
}

platform::TReportOutcome TPdfPrinter::Deliver(const std::string& bytes, const TReportInfo& report) {
  const auto pdf = RenderReportPdf(bytes, report);
  if (!pdf) return {"Не удалось составить документ PDF"};
  // Written whole beside its place and renamed there: a file that cannot be
  // put in place leaves the one there before as it was, and no other.
  std::string why;
  if (IsFolder()) {
    if (platform::CreateFileAtomically(path_, ReportFileStem(report, clock_.Today()), ".pdf", *pdf, &why)) return {};
    return {"Файл PDF не создан в папке " + path_.string() + ": " + why};
  }
  if (platform::ReplaceFileAtomically(path_, *pdf, &why)) return {};
  return {"Файл " + path_.string() + " не записан: " + why};
}

}  // namespace printing
