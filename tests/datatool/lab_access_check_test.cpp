// The owners and modes the check looks at on a folder that others share:
// each fault a pupil's account could use or that keeps the pupils out, in a
// table over a folder prepared as lab-setup leaves it.
#include "datatool/lab_access_check.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/teacher_password.h"
#include "datatool/account_names.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "support/temp_folder.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using testing_support::TempFolder;

// Ends each expected finding that lab-setup can put right. The missing password has advice of its
// own instead. The text is UTF-8, as findings are converted before they are compared.
const std::string kCure = " (исправляет zunta-data lab-setup)";

// The folder as lab-setup leaves it, in this account's group, with a password set.
void Prepare(const TempFolder& temp) {
  // The teacher's files are writable by their owner alone, the logs by the group too, and the lock
  // file by everyone. Modes are set by chmod after the write, because the umask could take bits
  // away when a file is created.
  for (const auto& [name, mode] : std::vector<std::pair<std::string, mode_t>>{{"Indexes.Dat", 0644},
                                                                              {"VOData.Dat", 0644},
                                                                              {"Class.dat", 0644},
                                                                              {".zunta.bank-owner", 0644},
                                                                              {"Statist.prn", 0664},
                                                                              {"Statist.jsl", 0664},
                                                                              {".zunta.lock", 0666}}) {
    temp.Write(name, "");
    ::chmod(temp.PathOf(name).c_str(), mode);
  }
  platform::TDiskFolder folder(temp.Path());
  // The password file has to exist before its mode can be set. A failed ASSERT leaves only this
  // function, not the test that called it, and needs the function to return void.
  ASSERT_TRUE(shell::TTeacherPassword::SetTeacherPassword(folder, "SECRET"));
  ::chmod(temp.PathOf("Teacher.pwd").c_str(), 0644);
  ::chmod(temp.Path().c_str(), 03775);
}

std::vector<std::string> AccessFindings(const TempFolder& temp) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
    names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted to give the findings of
  // several files an order that can be compared.
  std::sort(names.begin(), names.end());
  std::vector<std::string> lines;
  for (const std::string& finding : CheckLabAccess(platform::TDiskFolder(temp.Path()), names))
    lines.push_back(cp866::ToUtf8(finding));
  return lines;
}

// The expected texts name the group, so it is looked up on the machine that runs the test. A group
// without an entry in the database gives a null pointer, and its number is used instead.
std::string ThisGroup() {
  const group* found = ::getgrgid(::getegid());
  return found ? found->gr_name : std::to_string(::getegid());
}

}  // namespace

TEST(LabAccessCheck, AFolderAsLabSetupLeavesItIsClean) {
  TempFolder temp;
  Prepare(temp);
  EXPECT_EQ(Findings(temp), std::vector<std::string>{});
  ::chmod(temp.Path().c_str(), 0700);
}

TEST(LabAccessCheck, ReportsWhatLetsAPupilChangeTheTeachersFilesOrKeepsThePupilsOut) {
  const std::string group = ThisGroup();
  // Change spoils the prepared folder in one way, and Expected gives the whole list of findings.
  // It is a function because the path of the folder is known only when the case runs.
  struct {
    const char* Description;
    std::function<void(const TempFolder&)> Change;
    std::function<std::vector<std::string>(const std::string& folder)> Expected;
  } const cases[] = {
      {"no sticky bit", [](const TempFolder& t) { ::chmod(t.Path().c_str(), 02775); },
       [](const std::string& folder) {
         // Mode 02775 is the prepared 03775 without 01000. In a folder with that bit, only the
         // owner of a file or of the folder, or root, may remove or rename the file; without it,
         // write access to the folder is enough, whatever the mode of the file.
         return std::vector<std::string>{"папка " + folder +
                                         ": нет бита sticky: ученики могут удалить или подменить файлы учителя "
                                         "(Indexes.Dat, Teacher.pwd и другие)" +
                                         kCure};
       }},
      {"a folder everyone may write", [](const TempFolder& t) { ::chmod(t.Path().c_str(), 03777); },
       [&](const std::string& folder) {
         // Mode 03777 adds write access for others. The sticky bit is still there, so this is the
         // only finding.
         return std::vector<std::string>{"папка " + folder +
                                         ": создавать файлы в ней может любой пользователь, а не только группа " +
                                         group + kCure};
       }},
      {"a folder the group may not write", [](const TempFolder& t) { ::chmod(t.Path().c_str(), 03755); },
       [&](const std::string& folder) {
         // Mode 03755 takes write access from the group. The logs that exist can still be appended
         // to, so only the creation of new files is reported.
         return std::vector<std::string>{"папка " + folder + ": группа " + group +
                                         " не может создавать в ней файлы: сеансы учеников пишутся в Statist.prn без "
                                         "своих журналов" +
                                         kCure};
       }},
      {"the bank writable by the group", [](const TempFolder& t) { ::chmod(t.PathOf("Indexes.Dat").c_str(), 0664); },
       [&](const std::string&) {
         return std::vector<std::string>{"Indexes.Dat: менять файл может группа " + group + ", а не только учитель" +
                                         kCure};
       }},
      {"the password record writable by all",
       [](const TempFolder& t) { ::chmod(t.PathOf("Teacher.pwd").c_str(), 0646); },
       [](const std::string&) {
         // Mode 0646 opens the file to others but not to the group, and the finding speaks of any
         // user, not of the group.
         return std::vector<std::string>{"Teacher.pwd: менять файл может любой пользователь, а не только учитель" +
                                         kCure};
       }},
      {"pupil files and test settings writable by the group",
       [](const TempFolder& t) {
         // Prepare does not make these two files; they reach the check through the listing of the
         // folder. Each gets a finding of its own, in the sorted order of the names.
         t.Write("Clas1.dat", "");
         t.Write("Test005.jsn", "{}");
         ::chmod(t.PathOf("Clas1.dat").c_str(), 0664);
         ::chmod(t.PathOf("Test005.jsn").c_str(), 0664);
       },
       [&](const std::string&) {
         return std::vector<std::string>{
             "Clas1.dat: менять файл может группа " + group + ", а не только учитель" + kCure,
             "Test005.jsn: менять файл может группа " + group + ", а не только учитель" + kCure};
       }},
      {"a log the pupils cannot append to", [](const TempFolder& t) { ::chmod(t.PathOf("Statist.prn").c_str(), 0644); },
       [&](const std::string&) {
         // For a log the rule is reversed: here it is the missing write access of the group that
         // is reported. Statist.jsl keeps 0664 and gives no finding.
         return std::vector<std::string>{"Statist.prn: ученики группы " + group +
                                         " не могут дописывать в файл: их сеансы в него не попадут" + kCure};
       }},
      {"a lock file the pupils cannot open",
       [](const TempFolder& t) { ::chmod(t.PathOf(".zunta.lock").c_str(), 0644); },
       [&](const std::string&) {
         return std::vector<std::string>{".zunta.lock: ученики группы " + group +
                                         " не могут открыть файл для блокировок: их программы не запишут сеансы" +
                                         kCure};
       }},
      {"no logs and no password yet",
       [](const TempFolder& t) {
         for (const char* name : {"Statist.prn", "Statist.jsl", "Teacher.pwd"}) std::filesystem::remove(t / name);
       },
       [](const std::string&) {
         // A log made by a pupil's session belongs to that pupil, so the others could not append
         // to it. This is why the logs have to exist beforehand.
         const std::string missing =
             ": файла нет: его создаст первый сеанс ученика, и дописывать в него сможет только этот ученик";
         // Statist.prn comes before Statist.jsl, against the sorted order, so missing files are
         // reported in an order of their own and not in that of the listing.
         return std::vector<std::string>{
             "Statist.prn" + missing + kCure, "Statist.jsl" + missing + kCure,
             "Teacher.pwd: пароль учителя не задан: любой ученик может открыть режим учителя и задать свой пароль "
             "(задайте пароль: zunta /T:ПАРОЛЬ)"};
       }},
      {"a private folder is no lab's, whatever its files",
       [](const TempFolder& t) {
         ::chmod(t.Path().c_str(), 0700);
         ::chmod(t.PathOf("Indexes.Dat").c_str(), 0666);
         // With mode 0700 no other account gets into the folder, so neither the bank open to
         // everyone nor the missing log is reported.
         std::filesystem::remove(t / "Statist.prn");
       },
       [](const std::string&) { return std::vector<std::string>{}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    // Every case gets a fresh folder, so that the changes do not add up. Lists are compared whole,
    // and a finding too many fails the case just as a missing one does.
    TempFolder temp;
    Prepare(temp);
    c.Change(temp);
    EXPECT_EQ(AccessFindings(temp), c.Expected(temp.Path().string()));
    ::chmod(temp.Path().c_str(), 0700);
  }
}

// Files that another account owns: it may change them, or take the pupils'
// writing away, whatever their modes.
TEST(LabAccessCheck, ReportsFilesOfAnotherOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can give files to another user";
  TempFolder temp;
  Prepare(temp);
  // A group of -1 tells chown to leave the group as it is, so the owner is the only thing that
  // differs from the prepared folder.
  ASSERT_EQ(::chown(temp.PathOf("Class.dat").c_str(), 65534, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chown(temp.PathOf("Statist.prn").c_str(), 65534, static_cast<gid_t>(-1)), 0);
  // The name is asked for at run time, since systems may call this user differently.
  const std::string nobody = UserName(65534);
  // The two files get different reasons: the owner of Class.dat could change what only the teacher
  // should, while the owner of Statist.prn could take away the right to append. The folder belongs
  // to root because the test runs as root.
  EXPECT_EQ(
      AccessFindings(temp),
      (std::vector<std::string>{"Class.dat: владелец - пользователь " + nobody +
                                    ", а не учитель (владелец папки root): менять файл может он, а не учитель" + kCure,
                                "Statist.prn: владелец - пользователь " + nobody +
                                    ", а не учитель: он может лишить остальных права дописывать в файл" + kCure}));
  ::chmod(temp.Path().c_str(), 0700);
}

}  // namespace datatool
