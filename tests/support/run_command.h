// Runs a program of the system (no shell between) and collects what it
// writes to standard output and standard error.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct CommandResult {
  int exitCode = -1;  // -1 when it could not be started or did not exit normally
  std::string output;
  std::string errors;  // what it wrote to standard error
};

CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {});

// Whether a program of that name is on the PATH.
bool HasProgram(const std::string& name);

}  // namespace testing_support
