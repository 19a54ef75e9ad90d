// A printed report as a PDF document. A report that tells what it says is
// laid out as a designed document (designed_pdf.h); otherwise its bytes are
// set as the line printer would print them: A4 sheets in DejaVu Sans Mono,
// the emphasized lines in its bold face, one sheet per page of the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "printers/printer.h"

namespace printing {

// The document of a report: its designed layout, or the one of its raw bytes
// (cp866 with the printer's control codes); titled after it. Nothing when cairo cannot make it.
std::optional<std::string> RenderReportPdf(std::string_view reportBytes, const platform::TReportInfo& report);

// The title of a report's document or print job, in UTF-8: "9А Контрольная 5".
std::string ReportTitle(const platform::TReportInfo& report);

}  // namespace printing
