// The README's set-up of a lab, from an empty folder: the folder given to
// the teacher's account, then the one step `zunta-data lab-setup --group`,
// the teacher's work (password, class and pupils, a test), two pupils'
// sessions, and what a hostile pupil's account may try; afterwards every
// file has the owner and the mode its role asks for. Accounts and the group
// are made for the test (groupadd, useradd), so it runs as root only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/session/session_reader.h"
#include "platform/data_folder.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

const std::string kDataTool = std::string(ZUNTA_BINARY_DIR) + "/zunta-data";

// zunta-data as `account`, through setpriv as an administrator would.
CommandResult DataToolAs(const TAccount& account, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), kDataTool);
  return RunCommandAs(account, std::move(arguments), {"LC_ALL=C.UTF-8"});
}

// zunta on the headless screen as `account`, in the folder; "ok" when it
// ran its script to the end and left through its menu.
std::string ZuntaAs(const TAccount& account, const std::filesystem::path& school, TUiScript script,
                    const std::vector<std::string>& parameters = {}) {
  return RunAs(account,
               [&] {
                 platform::TDiskFolder folder(school);
                 TZuntaHarness h;
                 h.UseFolder(folder);
                 const TZuntaRun run = h.Run(std::move(script), parameters);
                 return run.exitCode == 0 && run.scriptFinished ? std::string("ok") : run.failure;
               })
      .Output;
}

// The teacher sets the password, adds class 5A with two pupils and leaves.
TUiScript TeachersLists() {
  TUiScript s;
  s.Key(kbEnter);                                      // the empty password, confirmed
  s.Key(kbDown).Key(kbDown).Key(kbDown).Key(kbEnter);  // "Редактор учащихся"
  s.Key(kbIns).Type("5A").Key(kbEnter);
  s.Key(kbEnter);  // the pupils of 5A
  s.Key(kbIns).Type("Ivanov").Key(kbEnter);
  s.Key(kbIns).Type("Petrova").Key(kbEnter);
  s.Key(kbEsc).Key(kbEsc).Key(kbEnd).Key(kbEnter);
  return s;
}

// A pupil of 5A (the `down`th in the list) takes test 1: one fixed answer.
TUiScript PupilSession(int down) {
  TUiScript s;
  s.Key(kbEnter).Key(kbEnter);  // "Выполнять задания", 5A
  for (int i = 0; i < down; ++i) s.Key(kbDown);
  s.Key(kbEnter).Key(kbEnter);            // the pupil, test 1
  s.Type("4").Key(kbEnter).Key(kbEnter);  // the answer, "Правильно"
  s.Key(kbEnter);                         // the mark
  s.Key(kbEnd).Key(kbEnter);
  return s;
}

struct TEntry {
  uid_t Owner;
  gid_t Group;
  mode_t Mode;  // the permission bits and set-group-id and sticky
  bool operator==(const TEntry&) const = default;
};

std::map<std::string, TEntry> Entries(const std::filesystem::path& school) {
  std::map<std::string, TEntry> entries;
  struct stat info {};
  if (::lstat(school.c_str(), &info) == 0) entries["."] = {info.st_uid, info.st_gid, info.st_mode & 07777};
  for (const auto& entry : std::filesystem::directory_iterator(school))
    if (::lstat(entry.path().c_str(), &info) == 0)
      entries[entry.path().filename().string()] = {info.st_uid, info.st_gid,
                                                   S_ISREG(info.st_mode) ? info.st_mode & 07777 : 0};
  return entries;
}

}  // namespace

TEST(LabSetup, TheReadmesOneStepMakesAFolderTheTeacherAndThePupilsShareAndNoPupilCanDamage) {
  if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can make the accounts of a lab (groupadd, useradd)";
  TTestAccounts accounts;
  const std::optional<gid_t> pupils = accounts.AddGroup("pupils");
  ASSERT_TRUE(pupils) << accounts.Error();
  const std::string group = accounts.NameOf("pupils");
  const std::optional<TAccount> teacher = accounts.AddUser("teacher", {"pupils"});
  const std::optional<TAccount> ivanov = accounts.AddUser("ivanov", {"pupils"});
  const std::optional<TAccount> petrova = accounts.AddUser("petrova", {"pupils"});
  ASSERT_TRUE(teacher && ivanov && petrova) << accounts.Error();

  // The administrator gives the teacher an empty folder; the teacher prepares it.
  TempFolder top;
  ASSERT_EQ(::chmod(top.Path().c_str(), 0755), 0);
  const std::filesystem::path school = top / "school";
  ASSERT_EQ(RunCommand({"install", "-d", "-o", teacher->Name, school.string()}).exitCode, 0);
  const CommandResult setup = DataToolAs(*teacher, {"--dir", school.string(), "lab-setup", "--group", group});
  ASSERT_EQ(setup.exitCode, 0) << setup.errors;
  EXPECT_NE(setup.output.find("Папка подготовлена для группы " + group + "."), std::string::npos) << setup.output;
  const CommandResult again = DataToolAs(*teacher, {"--dir", school.string(), "lab-setup", "--group", group});
  EXPECT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_NE(again.output.find("ничего не изменено"), std::string::npos) << again.output;

  // The teacher's work: the password, the lists, a test imported.
  EXPECT_EQ(ZuntaAs(*teacher, school, TeachersLists(), {"/T:SECRET"}), "ok");
  top.Write("test.gift", "// points: 1\nHow much is 2+2? {=4}\n");
  ASSERT_EQ(::chmod(top.PathOf("test.gift").c_str(), 0644), 0);
  const CommandResult imported =
      DataToolAs(*teacher, {"--dir", school.string(), "import", top.PathOf("test.gift"), "--test", "1"});
  ASSERT_EQ(imported.exitCode, 0) << imported.errors;

  // Two pupils take the test.
  EXPECT_EQ(ZuntaAs(*ivanov, school, PupilSession(0)), "ok");
  EXPECT_EQ(ZuntaAs(*petrova, school, PupilSession(1)), "ok");

  // What a pupil's account may try changes nothing.
  const std::string bankBefore = top.Read("school/Indexes.Dat") + top.Read("school/VOData.Dat");
  const CommandResult pupilsImport =
      DataToolAs(*ivanov, {"--dir", school.string(), "import", top.PathOf("test.gift"), "--test", "2"});
  EXPECT_EQ(pupilsImport.exitCode, 1);
  EXPECT_NE(pupilsImport.errors.find("ничего не импортировано"), std::string::npos) << pupilsImport.errors;
  const CommandResult pupilsSetup = DataToolAs(*ivanov, {"--dir", school.string(), "lab-setup", "--group", group});
  EXPECT_EQ(pupilsSetup.exitCode, 1);
  EXPECT_NE(pupilsSetup.errors.find("подготовить её может только её владелец"), std::string::npos)
      << pupilsSetup.errors;
  // Each thing the pupil's account managed to do, by name; the log is the
  // pupils' to append to, so writing it is no damage of theirs to find.
  const TAccountRun hostile = RunAs(*ivanov, [&] {
    std::string done;
    const auto path = [&](std::string_view name) { return (school / name).string(); };
    for (const std::string_view name :
         {"Indexes.Dat", "VOData.Dat", "Class.dat", "Clas1.dat", "Teacher.pwd", ".zunta.bank-owner", "Statist.prn"}) {
      const std::string file = path(name);
      const int fd = ::open(file.c_str(), O_WRONLY);
      if (fd >= 0) ::close(fd);
      if (fd >= 0 && name != "Statist.prn") done += " wrote " + std::string(name);
      if (::unlink(file.c_str()) == 0) done += " deleted " + std::string(name);
      if (::chmod(file.c_str(), 0666) == 0) done += " opened " + std::string(name);
    }
    const int own = ::open(path("mine").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (own >= 0) ::close(own);
    for (const std::string_view name : {"Indexes.Dat", "Teacher.pwd", "Statist.prn"})
      if (::rename(path("mine").c_str(), path(name).c_str()) == 0) done += " replaced " + std::string(name);
    ::unlink(path("mine").c_str());
    return done;
  });
  EXPECT_EQ(hostile.ExitCode, 0);
  EXPECT_EQ(hostile.Output, "");
  EXPECT_EQ(top.Read("school/Indexes.Dat") + top.Read("school/VOData.Dat"), bankBefore);

  // The teacher's check finds nothing; the log holds both sessions, marked 5.
  const CommandResult check = DataToolAs(*teacher, {"--dir", school.string(), "check"});
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output, "Неполадок не найдено.\n");
  platform::TDiskFolder folder(school);
  const session::TSessionList sessions = session::LoadSessions(folder, 1, "5A");
  ASSERT_EQ(sessions.Sessions.size(), 2u);
  for (const session::TSessionRecord& session : sessions.Sessions) EXPECT_FALSE(session.Interrupted);

  // Every file: the teacher's, in the pupils' group, with its role's mode.
  const uid_t t = teacher->Uid;
  const gid_t g = *pupils;
  const std::map<std::string, TEntry> expected = {
      {".", {t, g, 03775}},          {".zunta.bank-owner", {t, g, 0644}}, {".zunta.lock", {t, g, 0666}},
      {"Class.dat", {t, g, 0644}},   {"Clas1.dat", {t, g, 0644}},         {"Indexes.Dat", {t, g, 0644}},
      {"VOData.Dat", {t, g, 0644}},  {"Teacher.pwd", {t, g, 0644}},       {"Statist.prn", {t, g, 0664}},
      {"Statist.jsl", {t, g, 0664}},
  };
  EXPECT_EQ(Entries(school), expected);
}
