// A printed report as a PDF document: A4 sheets in DejaVu Sans Mono, the
// emphasized lines in its bold face, one sheet per page of the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "printers/printer.h"

namespace printing {

// The document for the raw bytes of a report (cp866 with the printer's
// control codes), titled after it. Nothing when cairo cannot make it.
std::optional<std::string> RenderReportPdf(std::string_view reportBytes, const platform::TReportInfo& report);

// The title of a report's document or print job, in UTF-8: "9А Контрольная 5".
std::string ReportTitle(const platform::TReportInfo& report);

}  // namespace printing
