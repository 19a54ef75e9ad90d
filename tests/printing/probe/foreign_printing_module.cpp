// Modules that are not the printing module of this build, for the tests of
// its loading: a table of another interface (FOREIGN_OTHER_INTERFACE), a
// module of the interface before this one, exported under that interface's
// symbol version (FOREIGN_PREVIOUS_INTERFACE, as one left installed by an
// older zunta), a table of another program version (FOREIGN_OTHER_VERSION),
// or no entry point at all (FOREIGN_NO_ENTRY).
#include "printers/printing_ports.h"
#include "version.h"

#ifndef FOREIGN_NO_ENTRY
namespace {

#if defined(FOREIGN_OTHER_INTERFACE)
constexpr std::uint32_t kInterface = platform::kPrintingPortsInterface + 1;
#elif defined(FOREIGN_PREVIOUS_INTERFACE)
constexpr std::uint32_t kInterface = platform::kPrintingPortsInterface - 1;
#else
constexpr std::uint32_t kInterface = platform::kPrintingPortsInterface;
#endif
#ifdef FOREIGN_OTHER_VERSION
constexpr const char* kProgramVersion = ZUNTA_VERSION ".1";
#else
constexpr const char* kProgramVersion = ZUNTA_VERSION;
#endif
constexpr platform::TPrintingPorts kPorts{
    kInterface, sizeof(platform::TPrintingPorts), kProgramVersion, nullptr, nullptr, nullptr};

}  // namespace

// NOLINTNEXTLINE(readability-identifier-naming): the exported C name
extern "C" __attribute__((visibility("default"))) const platform::TPrintingPorts* zunta_printing_ports() {
  return &kPorts;
}
#endif
