#include "data/data_file_names.h"

#include "data/bank/bank_editing.h"
#include "data/bank/bank_files.h"
#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "data/session/session_log_reset.h"
#include "data/side/item_picture.h"
#include "data/side/side_file_names.h"
#include "data/teacher_password.h"
#include "platform/ascii_case.h"
#include "platform/data_folder.h"

bool IsDataFileName(std::string_view name) {
  for (const std::string_view known : {bank::kIndexFileName, bank::kTextFileName, bank::kNewIndexFileName,
                                       bank::kNewTextFileName, people::kClassFileName, session::kSessionLogName,
                                       session::kSessionLogBackupName, shell::TTeacherPassword::kFileName})
    if (platform::SameIgnoringAsciiCase(name, known)) return true;
  if (side::IsSideFileName(name) || side::ParsePictureFileName(name)) return true;
  return people::PupilFileNumber(name).has_value();
}

bool IsZuntaFileName(std::string_view name) {
  if (IsDataFileName(name)) return true;
  for (const std::string_view known : {platform::TDiskFolder::kLockFileName, bank::kBankOwnerFileName})
    if (platform::SameIgnoringAsciiCase(name, known)) return true;
  if (!platform::StartsIgnoringAsciiCase(name, session::kJournalPrefix)) return false;
  for (const std::string_view suffix :
       {session::kJournalSuffix, side::kSideJournalSuffix, session::kLoggedNoteSuffix, session::kRejectedSuffix})
    if (platform::EndsIgnoringAsciiCase(name, suffix)) return true;
  return false;
}
