// The folder of pictures beside a GIFT file (`--media DIR`): export writes
// the items' pictures there under their names in the data folder and the
// questions refer to them by name; import takes the picture an <img src>
// names from there. A name is looked up right inside the folder only: a
// source with a folder part ("../", "/etc/", "a/b.png"), a link or an
// address on the web is refused, so an imported file can never make zunta
// read anything outside the folder it was given.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "datatool/test_export.h"
#include "platform/data_folder.h"

namespace datatool {

// Writes the picture of every question that has one into `media` (made
// when missing), each file replaced whole. A question whose picture cannot
// be read from the data folder loses it (and is written as text alone)
// with a message; one that cannot be written fails the export.
struct TMediaWrite {
  std::vector<std::string> Messages;  // cp866
  bool Written = true;                // false when a picture could not be written
};
TMediaWrite WriteMediaPictures(const platform::TDataFolder& folder, TExportedTest& exported,
                               const std::filesystem::path& media);

struct TMediaPicture {
  std::string Bytes;    // a picture that decodes, within the ceilings
  std::string Problem;  // cp866: why not; empty when it does
};
// The picture the source `src` of an <img> (UTF-8) names in `media`. A
// Moodle source ("@@PLUGINFILE@@/name.png") is taken by its name, and
// "%20" and the like are decoded.
TMediaPicture ReadMediaPicture(const std::filesystem::path& media, std::string_view src);

}  // namespace datatool
