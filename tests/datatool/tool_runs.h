// zunta-data run in the test's process, and the check of a folder, with
// what they write to the terminal as UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatool/data_tool.h"
#include "datatool/folder_check.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/temp_folder.h"

namespace datatool {

struct TRun {
  int code = -1;
  std::string out;  // UTF-8
  std::string err;  // UTF-8
  std::string written;
};

// `input`: the lines typed on standard input, then its end.
inline TRun RunTool(const std::vector<std::string>& arguments, bool argumentsInCp866 = false,
                    std::vector<std::string> input = {}) {
  platform::TCapturedConsole out, err;
  TRun run;
  std::size_t linesRead = 0;
  TDataToolIo io{out, err,
                 [&](std::string_view bytes) {
                   run.written.append(bytes);
                   return true;
                 },
                 argumentsInCp866};
  run.code = RunDataTool(arguments, io, [&]() -> std::optional<std::string> {
    if (linesRead == input.size()) return std::nullopt;
    return input[linesRead++];
  });
  run.out = cp866::ToUtf8(out.Text());
  run.err = cp866::ToUtf8(err.Text());
  return run;
}

inline std::vector<std::string> Findings(const testing_support::TempFolder& temp) {
  std::vector<std::string> lines;
  for (const std::string& finding : CheckFolder(platform::TDiskFolder(temp.Path())).Findings)
    lines.push_back(cp866::ToUtf8(finding));
  return lines;
}

}  // namespace datatool
