#include "datatool/lab_roles.h"

#include <sys/stat.h>

#include "data/bank/bank_editing.h"
#include "data/bank/bank_files.h"
#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "data/session/session_log.h"
#include "data/side/side_file_names.h"
#include "data/teacher_password.h"
#include "platform/ascii_case.h"
#include "platform/data_folder.h"

namespace datatool {
namespace {

constexpr TLabFile kMadeAhead[] = {
    {bank::kIndexFileName, TLabRole::kTeacherOnly},          {bank::kTextFileName, TLabRole::kTeacherOnly},
    {people::kClassFileName, TLabRole::kTeacherOnly},        {bank::kBankOwnerFileName, TLabRole::kTeacherOnly},
    {session::kSessionLogName, TLabRole::kPupilsAppend},     {side::kSideLogName, TLabRole::kPupilsAppend},
    {platform::TDiskFolder::kLockFileName, TLabRole::kLock},
};

// The files of a role that are not made ahead: they come when the teacher
// makes them (or a packing leaves them).
constexpr TLabFile kOthers[] = {
    {bank::kNewIndexFileName, TLabRole::kTeacherOnly},
    {bank::kNewTextFileName, TLabRole::kTeacherOnly},
    {shell::TTeacherPassword::kFileName, TLabRole::kTeacherOnly},
};

}  // namespace

mode_t LabModeOf(TLabRole role) {
  switch (role) {
    case TLabRole::kTeacherOnly: return 0644;
    case TLabRole::kPupilsAppend: return 0664;
    // As zunta makes it itself: it holds no data, and anyone who may read it
    // can lock its bytes anyway.
    case TLabRole::kLock: return 0666;
  }
  return 0644;
}

std::span<const TLabFile> LabFilesMadeAhead() { return kMadeAhead; }

std::optional<TLabRole> LabRoleOf(std::string_view name) {
  for (const std::span<const TLabFile> table :
       {std::span<const TLabFile>(kMadeAhead), std::span<const TLabFile>(kOthers)})
    for (const TLabFile& file : table)
      if (platform::SameIgnoringAsciiCase(name, file.Name)) return file.Role;
  if (people::PupilFileNumber(name) || side::TestOfSideFileName(name)) return TLabRole::kTeacherOnly;
  return std::nullopt;
}

}  // namespace datatool
