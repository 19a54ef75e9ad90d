// Where the statistics save a workbook, and the saving: the folder the
// folder settings name (Zunta.jsn's "workbooks", data/side/folder_settings.h),
// made when it is missing, and in it a new file named as the PDF reports
// are (printers/report_file_stem.h), "5А_контрольная_03_2024-03-05.xlsx",
// with "_2" and on when that name is taken. A file already there is never
// replaced: the name of a data file, which never ends in ".xlsx", cannot
// come up at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/side/folder_settings.h"

namespace stats {

// The folder of the workbooks of the data folder `dataFolder`: the
// settings' folder, relative to it unless absolute.
std::filesystem::path WorkbookFolderOf(const std::filesystem::path& dataFolder, const side::TFolderSettings& settings);

struct TWorkbookSaving {
  std::optional<std::filesystem::path> Path;  // the file written
  std::string Why;                            // UTF-8: why nothing was written
};

// Writes `bytes` as a new file `stem`.xlsx (or the next free name) in
// `folder`, made first when missing; the file appears whole or not at all.
TWorkbookSaving SaveWorkbookIn(const std::filesystem::path& folder, const std::string& stem, std::string_view bytes);

}  // namespace stats
