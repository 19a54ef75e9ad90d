// Modules that are not the printing module of this build, for the tests of
// its loading. FOREIGN_KIND chooses: 1 a table of another interface, 2 a
// table of another program version, 3 no entry point at all.
#include "platform/printing_ports.h"
#include "version.h"

#if FOREIGN_KIND == 1 || FOREIGN_KIND == 2
namespace {

#if FOREIGN_KIND == 1
constexpr std::uint32_t kInterface = platform::kPrintingPortsInterface + 1;
constexpr const char* kProgramVersion = ZUNTA_VERSION;
#else
constexpr std::uint32_t kInterface = platform::kPrintingPortsInterface;
constexpr const char* kProgramVersion = ZUNTA_VERSION ".1";
#endif
constexpr platform::PrintingPorts kPorts{kInterface, sizeof(platform::PrintingPorts), kProgramVersion, nullptr, nullptr,
                                         nullptr};

}  // namespace

extern "C" __attribute__((visibility("default"))) const platform::PrintingPorts* zunta_printing_ports() {
  return &kPorts;
}
#endif
