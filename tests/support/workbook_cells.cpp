/*
 * Reads a workbook by running a Python script on it and splitting the script's output into lines;
 * a failed run comes back as one line with its error text, so a comparison in a test shows the
 * cause.
 */
#include "support/workbook_cells.h"

#include "support/run_command.h"

namespace testing_support {
namespace {

constexpr const char* kReader = ZUNTA_SOURCE_DIR "/tests/support/read_workbook.py";
// Debian's python3-openpyxl is there for Debian's interpreter, whatever else
// comes first on the PATH.
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

bool HasWorkbookReader() { return RunCommand({kPython, "-c", "import openpyxl"}).exitCode == 0; }

std::vector<std::string> WorkbookLines(const std::string& path) {
  const CommandResult read = RunCommand({kPython, kReader, path});
  if (read.exitCode != 0) return {"unreadable: " + read.errors};
  std::vector<std::string> lines;
  std::size_t at = 0;
  // A line break ends a line and does not start another: "a\nb" and "a\nb\n" both give two lines.
  // Blank lines in between are kept, and empty output gives none.
  while (at < read.output.size()) {
    const std::size_t end = read.output.find('\n', at);
    lines.push_back(read.output.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

}  // namespace testing_support
