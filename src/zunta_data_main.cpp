// zunta-data: the results, tests and files of a zunta data folder for
// spreadsheets, other quiz systems and a check (see datatool/data_tool.h).
#include <cstdio>
#include <string>
#include <vector>

#include "datatool/data_tool.h"
#include "platform/console.h"

int main(int argc, char** argv) {
  platform::TTerminalConsole out(stdout);
  platform::TTerminalConsole err(stderr, out.WritesCp866());
  datatool::TDataToolIo io{out, err,
                           [](std::string_view bytes) {
                             return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                                    std::fflush(stdout) == 0;
                           },
                           out.WritesCp866()};
  return datatool::RunDataTool(std::vector<std::string>(argv + 1, argv + argc), io);
}
