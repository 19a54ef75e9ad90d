#include "datatool/bank_write_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/bank/bank_creation.h"
#include "data/bank/bank_files.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {

std::optional<std::string> WhyBankIsNotWritable(const platform::TDiskFolder& folder) {
  struct stat directory {};
  if (::stat(folder.Directory().c_str(), &directory) != 0) return std::nullopt;  // said by what follows
  // The text file is appended to, the index replaced by a new file.
  for (const std::string_view name : {bank::kTextFileName, bank::CurrentIndexFileName(folder)}) {
    const bool replaced = name != bank::kTextFileName;
    struct stat info {};
    const std::filesystem::path path = folder.Resolve(name);
    if (::lstat(path.c_str(), &info) != 0) {
      if (!bank::MayCreateBankFile(folder, name))
        return Join(name, ": в общей папке этот файл создаёт только её владелец (учитель)"_cp);
      continue;
    }
    if (!S_ISREG(info.st_mode)) continue;  // refused by the writing itself, with its own message
    const bool mayReplace =
        (directory.st_mode & S_ISVTX) == 0 || info.st_uid == ::geteuid() || directory.st_uid == ::geteuid();
    if (replaced ? !mayReplace || ::faccessat(AT_FDCWD, folder.Directory().c_str(), W_OK, AT_EACCESS) != 0
                 : ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      return Join(name, ": менять этот файл может только его владелец (учитель), а не эта учётная запись"_cp);
  }
  return std::nullopt;
}

}  // namespace datatool
