// zunta-data: the results, tests and files of a zunta data folder for
// spreadsheets, other quiz systems and a check (see datatool/data_tool.h).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "datatool/data_tool.h"
#include "platform/console.h"

// What is kept of a line typed as an answer; the rest of it is passed over.
constexpr std::size_t kLongestAnswer = 4096;

int main(int argc, char** argv) {
  platform::TTerminalConsole out(stdout);
  platform::TTerminalConsole err(stderr, out.WritesCp866());
  datatool::TDataToolIo io{out, err,
                           [](std::string_view bytes) {
                             return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                                    std::fflush(stdout) == 0;
                           },
                           out.WritesCp866()};
  const datatool::TLineReader readLine = []() -> std::optional<std::string> {
    std::string line;
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n')
      if (line.size() < kLongestAnswer) line.push_back(static_cast<char>(c));
    if (c == EOF && line.empty()) return std::nullopt;
    if (line.ends_with('\r')) line.pop_back();
    return line;
  };
  return datatool::RunDataTool(std::vector<std::string>(argv + 1, argv + argc), io, readLine);
}
