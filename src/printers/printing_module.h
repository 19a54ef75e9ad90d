// Where the ports of the printing module come from: the module file
// installed with the program, found from the program's own location only
// (never through the current folder, the environment or the library search
// path), loaded the first time a report needs it and kept until the program
// ends. A file that someone other than root and the user running the
// program could have put there or changed (it or its folder owned by
// another, or writable by a group or by all) is not loaded, and neither is a
// module of another build.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "printers/printing_ports.h"

namespace platform {

class TPrintingPortsSource {
 public:
  virtual ~TPrintingPortsSource() = default;
  // Nothing when there is no usable module: a report to a PDF file or a CUPS
  // queue then finds its printer not ready.
  virtual const TPrintingPorts* Ports() = 0;
};

// The places of the module for the program file `program`, in the order
// they are tried: where the installation puts it (relative to the
// program's folder, so that a moved installation tree still finds it), then
// beside the program, as in the build tree.
std::vector<std::filesystem::path> PrintingModulePlaces(const std::filesystem::path& program);

// The file of the running program; empty when the system does not tell.
std::filesystem::path RunningProgram();

class TPrintingModule final : public TPrintingPortsSource {
 public:
  // Told once, in UTF-8, why printing to PDF and CUPS is not possible.
  using TComplaint = std::function<void(const std::string& why)>;

  // The first of `places` that exists is loaded; no other is tried then.
  TPrintingModule(std::vector<std::filesystem::path> places, TComplaint complain);
  TPrintingModule(const TPrintingModule&) = delete;
  TPrintingModule& operator=(const TPrintingModule&) = delete;

  const TPrintingPorts* Ports() override;

 private:
  const TPrintingPorts* Load(std::string& why) const;
  std::vector<std::filesystem::path> places_;
  TComplaint complain_;
  bool tried_ = false;
  const TPrintingPorts* ports_ = nullptr;
};

}  // namespace platform
