// The folder on this PC where zunta keeps the journals of sessions that a
// data folder cannot hold (its locks do not work, or this account may not
// make files there), one for each data folder:
// $XDG_STATE_HOME/zunta/journals/HHHHHHHHHHHHHHHH, or
// ~/.local/state/zunta/journals/HHHHHHHHHHHHHHHH without XDG_STATE_HOME, the
// H the hexadecimal digits of a hash of the data folder's full path. Only the
// account itself can read it.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The folder for `dataFolder`, made when missing; nothing when no home is
// known or the folder cannot be made.
std::optional<std::filesystem::path> LocalJournalFolder(const std::filesystem::path& dataFolder);

}  // namespace platform
