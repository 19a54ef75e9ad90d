/*
 * Compares the owners and modes of a shared data folder and its entries with the roles of
 * lab_roles.h, and changes nothing. Run reads the folder's owner and group first, as the later
 * checks measure against them: the owner stands for the teacher, the group for the pupils.
 * Findings come in a fixed order: the folder, its entries as listed, then the files not there yet.
 */
#include "datatool/lab_access_check.h"

#include <sys/stat.h>

#include <algorithm>

#include "data/session/session_log.h"
#include "data/side/side_file_names.h"
#include "data/teacher_password.h"
#include "datatool/account_names.h"
#include "datatool/join.h"
#include "datatool/lab_roles.h"
#include "platform/ascii_case.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// The default ending of a finding. The one about the password brings its own, since lab-setup does
// not make that file.
constexpr std::string_view kCure = " (исправляет zunta-data lab-setup)"_cp;

class TLabAccessCheck {
 public:
  TLabAccessCheck(const platform::TDiskFolder& folder, const std::vector<std::string>& names)
      : folder_(folder), names_(names) {}

  std::vector<std::string> Run() {
    if (::stat(folder_.Directory().c_str(), &folderInfo_) != 0) return {};
    const bool othersWrite = (folderInfo_.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    // A set-group-id or sticky bit marks a folder as shared even if only its owner may write: 0755
    // is passed over, 03755 is checked and reported as closed to the group.
    if (!othersWrite && (folderInfo_.st_mode & (S_ISGID | S_ISVTX)) == 0) return {};
    group_ = GroupName(folderInfo_.st_gid);
    CheckFolder(othersWrite);
    for (const std::string& name : names_)
      if (const std::optional<TLabRole> role = LabRoleOf(name)) CheckFile(name, *role);
    if (othersWrite) CheckMissing();
    return std::move(findings_);
  }

 private:
  void Find(std::string_view name, std::string_view what, std::string_view cure = kCure) {
    findings_.push_back(Join(name, ": ", what, cure));
  }

  // The group bit counts only if the file's group is the folder's: 0664 with another group leaves
  // the pupils out.
  bool GroupWrites(const struct stat& info) const {
    return (info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && info.st_gid == folderInfo_.st_gid);
  }

  // A folder closed to others gets the first finding alone; 0777 gets the other two, no sticky bit
  // and open to everyone.
  void CheckFolder(bool othersWrite) {
    const std::string name = Join("папка "_cp, cp866::FromUtf8(folder_.Directory().string()));
    if (!othersWrite)
      Find(name, Join("группа "_cp, group_,
                      " не может создавать в ней файлы: сеансы учеников пишутся в Statist.prn без своих журналов"_cp));
    if (othersWrite && (folderInfo_.st_mode & S_ISVTX) == 0)
      Find(name,
           "нет бита sticky: ученики могут удалить или подменить файлы учителя (Indexes.Dat, Teacher.pwd и другие)"_cp);
    if ((folderInfo_.st_mode & S_IWOTH) != 0)
      Find(name, Join("создавать файлы в ней может любой пользователь, а не только группа "_cp, group_));
  }

  void CheckFile(const std::string& entry, TLabRole role) {
    struct stat info {};
    // lstat, so that a link is seen as a link and not as its target; what is no plain file, or is
    // gone by now, is passed over.
    if (::lstat((folder_.Directory() / entry).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const std::string name = cp866::FromUtf8(entry);
    const bool teachers = info.st_uid == folderInfo_.st_uid;
    switch (role) {
      case TLabRole::kTeacherOnly:
        // One finding at most, the owner first: an owner can change the mode at will, so under a
        // foreign owner the present bits matter less.
        if (!teachers)
          Find(name, Join("владелец - пользователь "_cp, UserName(info.st_uid), ", а не учитель (владелец папки "_cp,
                          UserName(folderInfo_.st_uid), "): менять файл может он, а не учитель"_cp));
        else if ((info.st_mode & S_IWOTH) != 0)
          Find(name, "менять файл может любой пользователь, а не только учитель"_cp);
        else if ((info.st_mode & S_IWGRP) != 0)
          Find(name, Join("менять файл может группа "_cp, GroupName(info.st_gid), ", а не только учитель"_cp));
        break;
      case TLabRole::kPupilsAppend:
        // Owner and mode are judged apart here, so a pupil's own log with mode 0644 gives two
        // findings.
        if (!teachers)
          Find(name, Join("владелец - пользователь "_cp, UserName(info.st_uid),
                          ", а не учитель: он может лишить остальных права дописывать в файл"_cp));
        if (!GroupWrites(info))
          Find(name, Join("ученики группы "_cp, group_, " не могут дописывать в файл: их сеансы в него не попадут"_cp));
        break;
      case TLabRole::kLock:
        // The owner is not looked at: lab-setup too leaves another account's lock file in place if
        // the group can use it.
        if (!GroupWrites(info))
          Find(name, Join("ученики группы "_cp, group_,
                          " не могут открыть файл для блокировок: их программы не запишут сеансы"_cp));
        break;
    }
  }

  bool Listed(std::string_view name) const {
    return std::any_of(names_.begin(), names_.end(),
                       [name](const std::string& entry) { return platform::SameIgnoringAsciiCase(entry, name); });
  }

  // Files that the first pupil's program would make its own.
  void CheckMissing() {
    for (const std::string_view log : {session::kSessionLogName, side::kSideLogName})
      if (!Listed(log))
        Find(log, "файла нет: его создаст первый сеанс ученика, и дописывать в него сможет только этот ученик"_cp);
    if (!Listed(shell::TTeacherPassword::kFileName))
      Find(shell::TTeacherPassword::kFileName,
           "пароль учителя не задан: любой ученик может открыть режим учителя и задать свой пароль"_cp,
           " (задайте пароль: zunta /T:ПАРОЛЬ)"_cp);
  }

  const platform::TDiskFolder& folder_;
  const std::vector<std::string>& names_;
  struct stat folderInfo_ {};
  std::string group_;
  std::vector<std::string> findings_;
};

}  // namespace

std::vector<std::string> CheckLabAccess(const platform::TDiskFolder& folder, const std::vector<std::string>& names) {
  return TLabAccessCheck(folder, names).Run();
}

}  // namespace datatool
