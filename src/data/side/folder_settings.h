// The settings of a whole data folder, in Zunta.jsn beside the other side
// files (UTF-8 JSON; the old program never opens it):
//
//   {"format": 1, "school": "МБОУ СОШ № 5", "workbooks": "Таблицы"}
//
// "school" heads the designed reports; "workbooks" is the folder the
// statistics save their workbooks in, relative to the data folder unless it
// is absolute. A missing file, or one that cannot be read or understood,
// gives the defaults: these settings only dress the reports, and a report is
// never refused for them. A field of another type is taken as absent.
#pragma once

#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace side {

inline constexpr std::string_view kFolderSettingsName = "Zunta.jsn";
inline constexpr std::string_view kDefaultWorkbookFolder = "Таблицы";

struct TFolderSettings {
  std::string School;                                  // UTF-8; empty: none
  std::string WorkbookFolder{kDefaultWorkbookFolder};  // UTF-8
  friend bool operator==(const TFolderSettings&, const TFolderSettings&) = default;
};

TFolderSettings ReadFolderSettings(const platform::TDataFolder& folder);
// The settings of the file's bytes.
TFolderSettings ParseFolderSettings(std::string_view bytes);

}  // namespace side
