/*
 * Gives a data folder and its shared files the owner, group and modes of lab_roles.h. Prepared
 * makes its checks and lists the files in entries_ before anything is changed; then come the
 * folder, the files found and those to be made. A refusal leaves the folder as it was, while a
 * later failure is noted and the remaining steps still run. What is already right is left alone,
 * so a repeated run can report that nothing changed. Messages and the exit code gather in run_.
 */
#include "datatool/lab_setup.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "data/teacher_password.h"
#include "datatool/account_names.h"
#include "datatool/data_tool.h"
#include "datatool/join.h"
#include "datatool/lab_roles.h"
#include "platform/ascii_case.h"
#include "platform/atomic_file.h"
#include "platform/cp866.h"
#include "platform/file_descriptor.h"

namespace datatool {
namespace {

// Reads errno, so it has to run before another call can overwrite it.
std::string SystemError() { return cp866::FromUtf8(std::strerror(errno)); }

// The effective group is compared apart, as getgroups need not list it. A failure of either call
// counts as not being a member. Membership matters because an ordinary owner may give a file only
// to a group it belongs to.
bool InGroup(gid_t group) {
  if (::getegid() == group) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// One shared file of the folder, as found before anything is changed.
struct TSharedEntry {
  std::string Name;  // as on disk
  TLabRole Role;
};

class TLabSetup {
 public:
  TLabSetup(const platform::TDiskFolder& folder, const std::string& group, const std::string& shownGroup)
      : folder_(folder),
        group_(group),
        shownGroup_(shownGroup),
        dir_(::open(folder.Directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

  TLabSetupRun Run() {
    if (!Prepared()) return std::move(run_);
    // The folder comes first: once it is sticky, other pupils' accounts can no longer replace the
    // teacher's files while these are being fixed.
    PrepareFolder();
    for (const TSharedEntry& entry : entries_) Fix(entry.Name, entry.Role);
    for (const TLabFile& file : LabFilesMadeAhead())
      if (std::none_of(entries_.begin(), entries_.end(), [&](const TSharedEntry& entry) {
            // Without regard to case, as in LabRoleOf: a file found under another capitalisation
            // is not made a second time.
            return platform::SameIgnoringAsciiCase(entry.Name, file.Name);
          }))
        Make(std::string(file.Name), file.Role);
    ::fsync(dir_.Get());
    // The lines about changes already made stay in Out; only the closing ones are left out.
    if (run_.ExitCode != kExitOk) return std::move(run_);
    Say(changed_ ? Join("Папка подготовлена для группы "_cp, shownGroup_, ".")
                 : Join("Папка уже подготовлена для группы "_cp, shownGroup_, ": ничего не изменено."_cp));
    if (!folder_.Exists(shell::TTeacherPassword::kFileName))
      Say("Пароль учителя ещё не задан: задайте его сейчас (zunta /T:ПАРОЛЬ), иначе режим учителя откроет "
          "любой ученик."_cp);
    return std::move(run_);
  }

 private:
  void Say(std::string_view line) { run_.Out.emplace_back(line); }
  // For use before the first change only, as its text says that the folder is unchanged. Returns
  // false so that a check can end with it.
  bool Refuse(const std::string& why) {
    run_.Err.push_back(Join(why, "; папка не изменена"_cp));
    run_.ExitCode = kExitFailed;
    return false;
  }
  // Takes the cause from errno and lets the run go on; the exit code stays failed.
  void Fail(std::string_view name, std::string_view what) {
    run_.Err.push_back(Join(name, ": ", what, ": ", SystemError()));
    run_.ExitCode = kExitFailed;
  }

  // Measured against the group asked for, not the folder's present one, which PrepareFolder may
  // yet change.
  bool WritableByTheGroup(const struct stat& info) const {
    return (info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && info.st_gid == gid_);
  }

  std::string Shown() const { return cp866::FromUtf8(folder_.Directory().string()); }

  // The checks before anything changes, and the survey of the shared files.
  bool Prepared() {
    if (!dir_.Ok() || ::fstat(dir_.Get(), &folderInfo_) != 0)
      return Refuse(Join("папку данных "_cp, Shown(), " нельзя открыть: "_cp, SystemError()));
    // Only the owner or root may change a folder's mode. The effective user has to be the owner
    // itself, so root is refused as well on a teacher's folder.
    if (folderInfo_.st_uid != ::geteuid())
      return Refuse(Join("папка "_cp, Shown(), " принадлежит пользователю "_cp, UserName(folderInfo_.st_uid),
                         ": подготовить её может только её владелец (учитель)"_cp));
    const struct group* found = ::getgrnam(group_.c_str());
    if (!found)
      return Refuse(
          Join("группы "_cp, shownGroup_, " нет (её создаёт администратор: sudo groupadd "_cp, shownGroup_, ")"));
    // Copied at once, as a later lookup may overwrite the record getgrnam returns.
    gid_ = found->gr_gid;
    if (!InGroup(gid_))
      return Refuse(Join("учётная запись "_cp, UserName(::geteuid()), " не входит в группу "_cp, shownGroup_,
                         ": добавьте её (sudo usermod -aG "_cp, shownGroup_, " ", UserName(::geteuid()),
                         ") и войдите в систему снова"_cp));
    return Surveyed();
  }

  bool Surveyed() {
    // closedir closes the descriptor it was given, so the listing gets a duplicate and dir_ stays
    // open for the changes.
    DIR* listing = ::fdopendir(::dup(dir_.Get()));
    if (!listing) return Refuse(Join("папку данных "_cp, Shown(), " нельзя прочитать: "_cp, SystemError()));
    bool fine = true;
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      const std::optional<TLabRole> role = LabRoleOf(name);
      if (!role) continue;
      struct stat info {};
      if (::fstatat(dir_.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
      const std::string shown = cp866::FromUtf8(name);
      if (!S_ISREG(info.st_mode)) {
        fine = Refuse(Join(shown,
                           ": на месте файла папка, ссылка или устройство; уберите это и запустите "
                           "команду снова"_cp));
      } else if (info.st_uid != ::geteuid() && *role == TLabRole::kLock && !WritableByTheGroup(info)) {
        // Replacing it would part the programs that hold the old file's locks from the rest.
        fine = Refuse(Join(shown, " принадлежит пользователю "_cp, UserName(info.st_uid),
                           ", и группа не может им пользоваться: удалите его, когда zunta не запущена ни на одном "
                           "компьютере, и запустите команду снова"_cp));
      } else if (info.st_uid != ::geteuid() && ::faccessat(dir_.Get(), name.c_str(), R_OK, AT_EACCESS) != 0) {
        // Found out now because TakeOver has to read the file to copy it, and by then other files
        // may have been changed.
        fine = Refuse(Join(shown, " принадлежит пользователю "_cp, UserName(info.st_uid),
                           ", и прочитать его нельзя: попросите администратора отдать его учителю (sudo chown "_cp,
                           UserName(::geteuid()), " ", shown, ")"));
      } else {
        entries_.push_back({name, *role});
      }
      if (!fine) break;
    }
    ::closedir(listing);
    // readdir promises no order; sorting keeps the order of the messages alike from run to run.
    std::sort(entries_.begin(), entries_.end(),
              [](const TSharedEntry& a, const TSharedEntry& b) { return a.Name < b.Name; });
    return fine;
  }

  void PrepareFolder() {
    const bool regroup = folderInfo_.st_gid != gid_;
    // The mask drops the file type but keeps the set-group-id and sticky bits, which are part of
    // the wanted mode.
    const bool remode = (folderInfo_.st_mode & 07777) != kLabFolderMode;
    if (!regroup && !remode) return;
    // The group first: the set-group-id bit stays only on a folder of one of
    // its owner's groups.
    if ((regroup && ::fchown(dir_.Get(), static_cast<uid_t>(-1), gid_) != 0) ||
        ::fchmod(dir_.Get(), kLabFolderMode) != 0) {
      Fail(Shown(), "не удалось изменить группу или права папки"_cp);
      return;
    }
    changed_ = true;
    Say(Join("папка "_cp, Shown(), ": группа "_cp, shownGroup_, ", права "_cp, ModeText(kLabFolderMode),
             " (set-group-id, sticky)"));
  }

  // Gives an existing file the teacher, the group and its role's mode.
  void Fix(const std::string& name, TLabRole role) {
    const std::string shown = cp866::FromUtf8(name);
    const mode_t mode = LabModeOf(role);
    struct stat info {};
    if (::fstatat(dir_.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) {
      Fail(shown, "файл пропал или стал не файлом"_cp);
      return;
    }
    if (info.st_uid != ::geteuid()) {
      // Another account's lock file that the group can use stays: programs
      // may hold locks on it now.
      if (role != TLabRole::kLock) TakeOver(name, role, info.st_uid);
      return;
    }
    if (info.st_gid == gid_ && (info.st_mode & 07777) == mode) return;
    // O_NOFOLLOW and O_NONBLOCK are for an entry swapped since the look above: a link is not
    // followed, and a pipe does not hold up the open.
    const platform::TFileDescriptor fd(
        ::openat(dir_.Get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    // The inode must be the one examined. The group comes before the mode, so that 0664 does not
    // give write access to the file's old group.
    if (!fd.Ok() || ::fstat(fd.Get(), &opened) != 0 || opened.st_ino != info.st_ino ||
        ::fchown(fd.Get(), static_cast<uid_t>(-1), gid_) != 0 || ::fchmod(fd.Get(), mode) != 0) {
      Fail(shown, "не удалось изменить группу или права"_cp);
      return;
    }
    changed_ = true;
    Say(Join(shown, ": группа "_cp, shownGroup_, ", права "_cp, ModeText(mode), " (было: группа "_cp,
             GroupName(info.st_gid), ", права "_cp, ModeText(info.st_mode), ")"));
  }

  // Another account's file: replaced by the teacher's copy of it, with no
  // append of another program in between.
  void TakeOver(const std::string& name, TLabRole role, uid_t owner) {
    const std::string shown = cp866::FromUtf8(name);
    // Held until the method returns, so it spans both the reading and the replacing; a session
    // appended between them would be lost with the old file.
    const auto locked = folder_.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
    const platform::TFileRead content = folder_.ReadAll(name);
    platform::TReplaceRules rules;
    rules.Access = platform::TFileAccess{LabModeOf(role), gid_};
    std::string why;
    if (!content.Read() || !platform::ReplaceFile(folder_.Directory() / name, content.Bytes, rules, &why)) {
      run_.Err.push_back(Join(shown, ": не удалось заменить копией учителя"_cp,
                              why.empty() ? std::string() : Join(": ", cp866::FromUtf8(why))));
      run_.ExitCode = kExitFailed;
      return;
    }
    changed_ = true;
    Say(Join(shown, " принадлежал пользователю "_cp, UserName(owner), ": заменён копией учителя, группа "_cp,
             shownGroup_, ", права "_cp, ModeText(LabModeOf(role))));
  }

  // Makes a missing file, empty, with the teacher, the group and its mode.
  void Make(const std::string& name, TLabRole role) {
    const std::string shown = cp866::FromUtf8(name);
    const mode_t mode = LabModeOf(role);
    // With O_EXCL a file made meanwhile is not opened here. Mode 0600 keeps others out until the
    // group is set, and fchmod then sets the role's mode whatever the umask.
    const platform::TFileDescriptor fd(
        ::openat(dir_.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.Ok() && errno == EEXIST) {  // made by another program meanwhile
      Fix(name, role);
      return;
    }
    if (!fd.Ok() || ::fchown(fd.Get(), static_cast<uid_t>(-1), gid_) != 0 || ::fchmod(fd.Get(), mode) != 0 ||
        ::fsync(fd.Get()) != 0) {
      // Comes before the unlink, which could overwrite the errno that Fail reads.
      Fail(shown, "не удалось создать файл"_cp);
      if (fd.Ok()) ::unlinkat(dir_.Get(), name.c_str(), 0);
      return;
    }
    changed_ = true;
    Say(Join(shown, ": создан, группа "_cp, shownGroup_, ", права "_cp, ModeText(mode)));
  }

  const platform::TDiskFolder& folder_;
  const std::string& group_;
  const std::string& shownGroup_;
  platform::TFileDescriptor dir_;
  struct stat folderInfo_ {};
  gid_t gid_ = 0;
  std::vector<TSharedEntry> entries_;
  bool changed_ = false;
  TLabSetupRun run_;
};

}  // namespace

TLabSetupRun SetUpLabFolder(const platform::TDiskFolder& folder, const std::string& group,
                            const std::string& shownGroup) {
  return TLabSetup(folder, group, shownGroup).Run();
}

}  // namespace datatool
