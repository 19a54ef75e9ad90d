#include "data/bank/bank_creation.h"

#include <sys/stat.h>
#include <unistd.h>

namespace bank {

bool MayCreateBankFile(const platform::TDataFolder& folder, std::string_view name) {
  if (folder.Exists(name)) return true;
  // Only a folder on disk has owners; the folders of tests in memory have none.
  const auto* disk = dynamic_cast<const platform::TDiskFolder*>(&folder);
  if (!disk) return true;
  struct stat info {};
  if (::stat(disk->Directory().c_str(), &info) != 0) return true;  // then nothing can be made anyway
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0) return true;
  return info.st_uid == ::geteuid();
}

}  // namespace bank
