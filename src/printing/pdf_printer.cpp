#include "printing/pdf_printer.h"

#include <cstdio>

#include "platform/atomic_file.h"
#include "printers/report_file_stem.h"
#include "printing/pdf_report.h"

namespace printing {

using platform::TReportInfo;

namespace {

// The file's full name, as the teacher looks for it.
std::string Shown(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(file, ec);
  return (ec ? file : whole).lexically_normal().string();
}

}  // namespace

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
  if (!pdf) return platform::TReportOutcome::FailedBecause("Не удалось составить документ PDF");
  // Written whole beside its place and renamed there: a file that cannot be
  // put in place leaves the one there before as it was, and no other.
  std::string why;
  if (IsFolder()) {
    if (const auto written =
            platform::CreateFileAtomically(path_, platform::ReportFileStem(report, clock_.Today()), ".pdf", *pdf, &why))
      return platform::TReportOutcome::WrittenAt(Shown(*written));
    return platform::TReportOutcome::FailedBecause("Файл PDF не создан в папке " + path_.string() + ": " + why);
  }
  if (platform::ReplaceFileAtomically(path_, *pdf, &why)) return platform::TReportOutcome::WrittenAt(Shown(path_));
  return platform::TReportOutcome::FailedBecause("Файл " + path_.string() + " не записан: " + why);
}

}  // namespace printing
