/*
 * Works out which folder the workbooks go to and writes one there as a new file. The folder is
 * computed without being created; saving creates it, and reports a failure as text in Why with
 * Path left empty.
 */
#include "results/workbook_saving.h"

#include <system_error>

#include "platform/atomic_file.h"

namespace stats {

std::filesystem::path WorkbookFolderOf(const std::filesystem::path& dataFolder, const side::TFolderSettings& settings) {
  const std::filesystem::path named(settings.WorkbookFolder);
  std::filesystem::path folder = named.is_absolute() ? named : dataFolder / named;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  // Normalising works on the text alone: "/data/../books" becomes "/books". If no absolute path
  // can be had, the joined one is used.
  return (ec ? folder : absolute).lexically_normal();
}

TWorkbookSaving SaveWorkbookIn(const std::filesystem::path& folder, const std::string& stem, std::string_view bytes) {
  TWorkbookSaving saving;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder)) {
    saving.Why = "не удалось создать папку " + folder.string() + (ec ? ": " + ec.message() : std::string());
    return saving;
  }
  std::string why;
  saving.Path = platform::CreateFileAtomically(folder, stem, ".xlsx", bytes, &why);
  if (!saving.Path) saving.Why = "не удалось записать файл в папку " + folder.string() + ": " + why;
  return saving;
}

}  // namespace stats
