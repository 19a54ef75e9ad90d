// The designed PDF document of a report (designed_report.h), A4 in DejaVu
// Sans: a heading (the school, the test with its title, the class, the day
// printed), then either the table of the class's pupils with a legend of the
// signs and a summary with a bar chart of the marks, or the account of one
// session item by item; the table's header is repeated on every page, and
// every page is numbered "Страница N из M".
#pragma once

#include <optional>
#include <string>

#include "printers/designed_report.h"

namespace printing {

// Nothing when cairo cannot make it. `title` is the document's (UTF-8).
std::optional<std::string> RenderDesignedPdf(const platform::TDesignedReport& report, const std::string& title);

}  // namespace printing
