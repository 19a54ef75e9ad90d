// Where the printer tests take the printing module's ports from: the module
// of the build tree, loaded as the program loads it, or nowhere; either
// counting how often the ports are asked for.
#pragma once

#include <string>

#include "printers/printing_module.h"

namespace testing_support {

class CountingPrintingPorts final : public platform::TPrintingPortsSource {
 public:
  // Without a module: no ports, as when the module is missing.
  CountingPrintingPorts() = default;
  // The module of the build tree (ZUNTA_BINARY_DIR of the test program).
  explicit CountingPrintingPorts(const std::string& buildDirectory)
      : module_({buildDirectory + "/zunta-printing.so"}, [this](const std::string& why) { complaints_ += why; }) {}

  const platform::TPrintingPorts* Ports() override {
    ++asked_;
    return module_.Ports();
  }
  int Asked() const { return asked_; }
  // What the module said when it could not be loaded.
  const std::string& Complaints() const { return complaints_; }

 private:
  int asked_ = 0;
  std::string complaints_;
  platform::TPrintingModule module_{{}, nullptr};
};

}  // namespace testing_support
