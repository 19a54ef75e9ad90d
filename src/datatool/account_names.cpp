/*
 * Turns account ids, group ids and permission bits into text for messages, with the decimal id
 * standing in for an unknown name.
 */
#include "datatool/account_names.h"

#include <grp.h>
#include <pwd.h>

#include <cstdio>

#include "platform/cp866.h"

namespace datatool {

std::string UserName(uid_t user) {
  const passwd* found = ::getpwuid(user);
  return found ? cp866::FromUtf8(found->pw_name) : std::to_string(user);
}

std::string GroupName(gid_t group) {
  const struct group* found = ::getgrgid(group);
  return found ? cp866::FromUtf8(found->gr_name) : std::to_string(group);
}

std::string ModeText(mode_t mode) {
  // Four octal digits at most pass the mask.
  char text[8];
  std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace datatool
