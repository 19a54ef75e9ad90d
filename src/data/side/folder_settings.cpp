/*
 * Reads the folder's settings file and takes each field from its JSON on its own, so a bad field
 * leaves just that setting at its default.
 */
#include "data/side/folder_settings.h"

#include <nlohmann/json.hpp>

namespace side {
namespace {

// Far beyond two short texts.
constexpr std::uint64_t kMaxFolderSettingsSize = std::uint64_t{1} << 16;
constexpr std::size_t kMostSchoolBytes = 200;

}  // namespace

TFolderSettings ParseFolderSettings(std::string_view bytes) {
  TFolderSettings settings;
  // With exceptions off, unparsable bytes give a discarded value, which is no object and so ends
  // in the defaults.
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (!document.is_object()) return settings;
  const auto text = [&document](const char* key) -> const std::string* {
    const auto found = document.find(key);
    return found != document.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
  };
  if (const std::string* school = text("school")) settings.School = school->substr(0, kMostSchoolBytes);
  // An empty name or one with a NUL byte keeps the default folder.
  if (const std::string* folder = text("workbooks");
      folder && !folder->empty() && folder->find('\0') == std::string::npos)
    settings.WorkbookFolder = *folder;
  return settings;
}

TFolderSettings ReadFolderSettings(const platform::TDataFolder& folder) {
  const platform::TFileRead file = folder.ReadAll(kFolderSettingsName, kMaxFolderSettingsSize);
  return file.Read() ? ParseFolderSettings(file.Bytes) : TFolderSettings{};
}

}  // namespace side
