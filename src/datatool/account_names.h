// The names of accounts and groups for messages (cp866), or their numbers
// where the system knows no name.
#pragma once

#include <sys/types.h>

#include <string>

namespace datatool {

std::string UserName(uid_t user);
std::string GroupName(gid_t group);
// The permission bits as chmod takes them: "644", "3775".
std::string ModeText(mode_t mode);

}  // namespace datatool
