// What each file of a lab's shared folder is for, which decides who may
// write it. The folder's owner is the teacher: only that account writes the
// bank, the class and pupil lists, the password record and the test
// settings; the pupils' group appends to the session log and the side log,
// and locks bytes of the lock file. The folder lets the group make files
// (the sessions' journals), gives every new file its group (set-group-id)
// and lets only a file's owner replace or delete it (sticky).
// `zunta-data lab-setup` gives the files these owners and modes; `check`
// reports a shared folder whose files differ.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <span>
#include <string_view>

namespace datatool {

enum class TLabRole {
  kTeacherOnly,   // written by the teacher alone
  kPupilsAppend,  // appended to by every pupil's session
  kLock,          // the lock file: written by no one, locked by all
};

// The permission bits of each role's files and of the folder.
mode_t LabModeOf(TLabRole role);
inline constexpr mode_t kLabFolderMode = S_ISGID | S_ISVTX | 0775;

struct TLabFile {
  std::string_view Name;
  TLabRole Role;
};

// The files lab-setup makes when they are missing: those that the first
// program to write them would otherwise make its own.
std::span<const TLabFile> LabFilesMadeAhead();

// The role of a folder entry (any capitalisation), or nothing for an entry
// that is none of these files: the journals of sessions (each its pupil's),
// temporary files, the copy of the log the statistics' deletion keeps, files
// of no program's.
std::optional<TLabRole> LabRoleOf(std::string_view name);

}  // namespace datatool
