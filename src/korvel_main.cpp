// korvel: repairs the run-time-error-200 delay loop of old executables.
#include <iostream>
#include <string>
#include <vector>

#include "patcher/own_executable.h"
#include "patcher/patch_file.h"

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  return patcher::PatchFile(parameters, patcher::OwnExecutablePath(argc > 0 ? argv[0] : ""), std::cout);
}
