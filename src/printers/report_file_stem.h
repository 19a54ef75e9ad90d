// The name of a report's file in a folder, without the extension: class,
// test and date, with nothing of the class name that a file name cannot
// carry or that would hide the file ("9А_контрольная_05_2026-12-23"). UTF-8.
// The PDF documents and the statistics' workbooks are named so.
#pragma once

#include <string>

#include "platform/clock.h"
#include "printers/printer.h"

namespace platform {

std::string ReportFileStem(const TReportInfo& report, TDate date);

}  // namespace platform
