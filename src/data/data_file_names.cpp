#include "data/data_file_names.h"

#include <algorithm>

#include "data/bank/bank_files.h"
#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "data/session/session_log.h"
#include "data/session/session_log_reset.h"
#include "data/side/side_file_names.h"
#include "data/teacher_password.h"

namespace {

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

bool IsDataFileName(std::string_view name) {
  for (const std::string_view known : {bank::kIndexFileName, bank::kTextFileName, bank::kNewIndexFileName,
                                       bank::kNewTextFileName, people::kClassFileName, session::kSessionLogName,
                                       session::kSessionLogBackupName, shell::TTeacherPassword::kFileName})
    if (SameIgnoringAsciiCase(name, known)) return true;
  if (side::IsSideFileName(name)) return true;
  // A pupil file: the prefix, a class number, the suffix.
  const std::size_t prefix = people::kPupilFilePrefix.size(), suffix = people::kPupilFileSuffix.size();
  if (name.size() <= prefix + suffix || !SameIgnoringAsciiCase(name.substr(0, prefix), people::kPupilFilePrefix) ||
      !SameIgnoringAsciiCase(name.substr(name.size() - suffix), people::kPupilFileSuffix))
    return false;
  const std::string_view number = name.substr(prefix, name.size() - prefix - suffix);
  return number.size() <= 5 && number.find_first_not_of("0123456789") == std::string_view::npos;
}
