// The data folder's files are no place for a report: a printer named by a
// path (ZUNTA_PRINTER=file:, pdf:, dev:) that is one of them would append
// the report to the session log or put a PDF in place of the item index.
// Such a target is found by its name in the data folder, in any
// capitalisation, after following links, and by the file itself (a hard
// link elsewhere to a data file).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The folder whose files no printer may write, and the names of its files.
struct TDataFolderFiles {
  std::filesystem::path Folder;
  // True for the name of one of the folder's files (any capitalisation);
  // without it, nothing is guarded.
  bool (*IsDataFile)(std::string_view name) = nullptr;
};

// Why printing to `target` (relative to the current folder) would write one
// of the folder's files, in UTF-8; nothing when it would not. A folder, in
// the data folder or not, is never one of its files.
std::optional<std::string> WhyTargetIsADataFile(const std::filesystem::path& target, const TDataFolderFiles& files);

// What OpenPrinter guards, and how the refused port says why: once, when a
// report first finds it not ready.
struct TPrinterTargetGuard {
  TDataFolderFiles Files;
  std::function<void(const std::string& why)> Complain;
};

}  // namespace platform
