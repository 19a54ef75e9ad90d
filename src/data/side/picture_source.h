// Picture files from outside the data folder, read to be attached to an
// item: the teacher's folder of pictures beside the data files
// (kPictureFolderName), a path the teacher typed, the media folder of an
// imported GIFT file. A source is read as the data folder reads its own
// files: a plain file only (never through a symbolic link), and not past the
// ceiling of a picture's bytes, so a huge file or a FIFO cannot hold the
// program up.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace side {

// The folder of the data folder, as the README names it, in which the
// teacher keeps the pictures the item editor lists (UTF-8, as on disk).
inline constexpr std::string_view kPictureFolderName = "Рисунки";

// The names (as on disk) of the plain files of `folder` whose names end in
// ".png", ".jpg" or ".jpeg" in any capitalisation, sorted; none when the
// folder is missing or cannot be read.
std::vector<std::string> PictureFilesIn(const std::filesystem::path& folder);

struct TPictureSource {
  std::string Bytes;    // the file's bytes, when read
  std::string Problem;  // cp866: why it was not read; empty when it was
  bool Read() const { return Problem.empty(); }
};
// Reads the file at `path` for attaching (see above).
TPictureSource ReadPictureSource(const std::filesystem::path& path);

// Whether `name` names a file right inside a folder: not empty, no folder
// part ('/' or '\'), not "." or "..", no NUL. A picture a GIFT file refers
// to must be named so, so that reading it never leaves the media folder.
bool IsPlainFileName(std::string_view name);

}  // namespace side
