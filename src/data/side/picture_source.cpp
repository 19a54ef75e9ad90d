/*
 * Lists the picture files of a folder and reads a chosen file, returning either its bytes or a
 * message that says why not. Listing goes by the suffix alone; what the bytes hold is not looked
 * at here.
 */
#include "data/side/picture_source.h"

#include <algorithm>
#include <system_error>

#include "data/side/picture_attach.h"
#include "picture/picture_decoder.h"
#include "platform/ascii_case.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"

namespace side {
namespace {

bool HasPictureSuffix(std::string_view name) {
  // The name must be longer than the suffix: a.PNG counts, a bare .png does not.
  for (const std::string_view suffix : {std::string_view(".png"), std::string_view(".jpg"), std::string_view(".jpeg")})
    if (name.size() > suffix.size() &&
        platform::SameIgnoringAsciiCase(name.substr(name.size() - suffix.size()), suffix))
      return true;
  return false;
}

}  // namespace

std::vector<std::string> PictureFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (std::string& name : platform::TDiskFolder(folder).NamesStartingWith({}))
    if (HasPictureSuffix(name)) names.push_back(std::move(name));
  std::sort(names.begin(), names.end());
  return names;
}

TPictureSource ReadPictureSource(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // A path that ends in a slash has an empty file name, and . or .. name folders, so these are
  // refused before the disk is touched.
  if (!IsPlainFileName(name)) return {{}, std::string("это папка, а не файл рисунка"_cp)};
  // A bare name such as a.png has no parent, so the current folder stands in.
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  platform::TFileRead read = platform::TDiskFolder(parent).ReadAll(name, picture::kMaxPictureBytes);
  switch (read.Status) {
    case platform::TReadStatus::kRead: return {std::move(read.Bytes), {}};
    case platform::TReadStatus::kMissing: return {{}, std::string("такого файла нет"_cp)};
    case platform::TReadStatus::kUnreadable: return {{}, std::string("файл не удалось прочитать"_cp)};
    case platform::TReadStatus::kNotAFile:
      return {{}, std::string("это не обычный файл (папка, ссылка или устройство)"_cp)};
    case platform::TReadStatus::kTooLarge: break;
  }
  // A file over the reader's limit gets the same text as one the decoder finds too large.
  return {{}, PictureProblem(picture::TDecodeState::kTooManyBytes)};
}

bool IsPlainFileName(std::string_view name) {
  // The length 3 is spelled out because the zero byte would otherwise end the set.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace side
