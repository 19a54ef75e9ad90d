// zunta-data as a whole: reads the command line, runs the command on the data
// folder and reports. Texts for the terminal go through consoles (cp866 in,
// the terminal's encoding out); files written to standard output (CSV,
// GIFT) go out as bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace datatool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // an error, or check found something
inline constexpr int kExitUsage = 2;

struct TDataToolIo {
  platform::TConsole& Out;  // help, the check's findings, the analysis
  platform::TConsole& Err;  // messages
  // Writes the bytes of a file to standard output; false when that failed.
  std::function<bool(std::string_view bytes)> WriteOut;
  // The arguments come as cp866 bytes (a cp866 terminal) rather than UTF-8.
  bool ArgumentsInCp866 = false;
};

// A line typed on standard input, in the terminal's encoding and without its
// line break; nothing when the input has ended (forget's question).
using TLineReader = std::function<std::optional<std::string>()>;

// The exit code. Without `readLine` nothing is typed: a question finds the
// input ended.
int RunDataTool(const std::vector<std::string>& arguments, TDataToolIo& io, const TLineReader& readLine = {});

}  // namespace datatool
