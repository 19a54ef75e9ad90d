#include "printers/printer_target_guard.h"

#include <sys/stat.h>

#include <system_error>

namespace platform {
namespace {

struct TFileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const TFileId&) const = default;
};

// The entry `path` leads to, following links; nothing when there is none.
std::optional<TFileId> IdOf(const std::filesystem::path& path, bool* isFolder = nullptr) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  if (isFolder) *isFolder = S_ISDIR(info.st_mode);
  return TFileId{info.st_dev, info.st_ino};
}

std::string Refusal(const std::filesystem::path& target, std::string_view dataFile) {
  return target.string() + " - это файл данных zunta " + std::string(dataFile) +
         "; отчёт испортил бы его, поэтому принтер не печатает (укажите в ZUNTA_PRINTER другой файл)";
}

}  // namespace

std::optional<std::string> WhyTargetIsADataFile(const std::filesystem::path& target, const TDataFolderFiles& files) {
  if (!files.IsDataFile || target.empty()) return std::nullopt;
  const std::optional<TFileId> folder = IdOf(files.Folder);
  if (!folder) return std::nullopt;
  bool isFolder = false;
  const std::optional<TFileId> existing = IdOf(target, &isFolder);
  if (existing && isFolder) return std::nullopt;

  // By name: the path as written and the path its links lead to, each a
  // data file's name in the data folder (the file need not be there yet).
  std::error_code error;
  const std::filesystem::path written = std::filesystem::absolute(target, error).lexically_normal();
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  for (const std::filesystem::path& path : {written, resolved}) {
    if (path.empty() || !path.has_filename()) continue;
    const std::string name = path.filename().string();
    if (files.IsDataFile(name) && IdOf(path.parent_path()) == folder) return Refusal(target, name);
  }

  // By the file: a hard link elsewhere to a data file of the folder.
  if (!existing) return std::nullopt;
  std::filesystem::directory_iterator entries(files.Folder, error);
  for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    struct stat info {};
    if (files.IsDataFile(name) && ::lstat(entries->path().c_str(), &info) == 0 &&
        TFileId{info.st_dev, info.st_ino} == *existing)
      return Refusal(target, name);
  }
  return std::nullopt;
}

}  // namespace platform
