// `zunta-data picture --test N --item K FILE` attaches the picture FILE (PNG
// or JPEG) to the K-th item of test N, counted from 1 in the test's stored
// order, replacing the one it had; `--remove` in place of FILE takes the
// picture away. It holds the item bank as the item editor does (one teacher
// at a time) and changes the item exactly as the editor's attachment does
// (data/side/picture_attach.h); a file that is no picture, is damaged or
// beyond the ceilings is refused with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "platform/random.h"

namespace datatool {

struct TPictureRequest {
  std::uint8_t Test = 0;
  std::uint32_t Item = 0;            // from 1
  std::optional<std::string> Bytes;  // the picture file's bytes; none: remove
  std::string FileShown;             // cp866: the picture file's name for the messages
};

struct TPictureRun {
  int ExitCode = 0;
  std::vector<std::string> Out;  // cp866 lines for standard output
  std::vector<std::string> Err;  // cp866 messages
};

TPictureRun RunPicture(platform::TDataFolder& folder, const TPictureRequest& request, platform::TRandom& random);

}  // namespace datatool
