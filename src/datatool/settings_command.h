// `zunta-data settings --test N [changes]`: shows the settings of a test, or
// changes them first. A change holds the item bank as the item editor and
// import do (one teacher at a time), then rewrites the test's side file
// alone, under its lock; the old files are not touched. A side file that
// cannot be read or understood is shown as such and never written over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatool/settings_options.h"
#include "platform/data_folder.h"

namespace datatool {

struct TSettingsRequest {
  std::uint8_t Test = 0;
  TSettingsChanges Changes;
  // The texts of Changes in cp866, converted from the terminal's encoding.
  std::optional<std::string> Title;
  std::optional<std::vector<std::string>> Classes;
};

struct TSettingsRun {
  int ExitCode = 0;
  std::vector<std::string> Out;  // cp866 lines for standard output
  std::vector<std::string> Err;  // cp866 messages
};

TSettingsRun RunSettings(platform::TDataFolder& folder, const TSettingsRequest& request);

}  // namespace datatool
