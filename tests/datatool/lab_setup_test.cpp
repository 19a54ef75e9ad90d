// `zunta-data lab-setup`: what it refuses (changing nothing), what it does
// with files other accounts own, and that a second run changes nothing.
// Most cases need a teacher's and a pupil's account, made for the test, and
// run as root only.
#include "datatool/lab_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/teacher_password.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "support/test_accounts.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;

const std::string kDataTool = std::string(ZUNTA_BINARY_DIR) + "/zunta-data";

CommandResult DataToolAs(const TAccount& account, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), kDataTool);
  return RunCommandAs(account, std::move(arguments), {"LC_ALL=C.UTF-8"});
}

// Each entry of the folder (and the folder as "."): owner, group, mode and content.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  std::map<std::string, std::string> entries;
  const auto describe = [](const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::string("gone");
    std::string text =
        std::to_string(info.st_uid) + ":" + std::to_string(info.st_gid) + " " + std::to_string(info.st_mode & 07777);
    if (S_ISREG(info.st_mode)) {
      std::error_code error;
      text += " " + std::to_string(std::filesystem::file_size(path, error));
    }
    return text;
  };
  entries["."] = describe(folder);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    entries[entry.path().filename().string()] = describe(entry.path());
  return entries;
}

// A lab's accounts: the teacher and a pupil in the group, and a group the
// teacher is not in; and the teacher's folder.
class LabSetupAsAccounts : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "Skipped: only root can make a lab's accounts (groupadd, useradd)";
    const std::optional<gid_t> pupils = Accounts.AddGroup("pupils");
    ASSERT_TRUE(pupils && Accounts.AddGroup("others")) << Accounts.Error();
    PupilsGroup = *pupils;
    auto teacher = Accounts.AddUser("teacher", {"pupils"});
    auto pupil = Accounts.AddUser("pupil", {"pupils"});
    ASSERT_TRUE(teacher && pupil) << Accounts.Error();
    Teacher = *teacher;
    Pupil = *pupil;
    ASSERT_EQ(::chmod(Top.Path().c_str(), 0755), 0);
    std::filesystem::create_directory(School);
    ASSERT_EQ(::chown(School.c_str(), Teacher.Uid, Teacher.Gid), 0);
  }
  // Writes a file of the school owned by `owner` with `mode`.
  void Put(const std::string& name, const std::string& bytes, const TAccount& owner, mode_t mode) const {
    Top.Write("school/" + name, bytes);
    ::chown((School / name).c_str(), owner.Uid, owner.Gid);
    ::chmod((School / name).c_str(), mode);
  }
  CommandResult Setup(const TAccount& account, const std::string& group) const {
    return DataToolAs(account, {"--dir", School.string(), "lab-setup", "--group", group});
  }

  TTestAccounts Accounts;
  TAccount Teacher, Pupil;
  gid_t PupilsGroup = 0;
  TempFolder Top;
  std::filesystem::path School = Top / "school";
};

TEST_F(LabSetupAsAccounts, RefusesWhatItCannotDoAndChangesNothing) {
  const std::string pupils = Accounts.NameOf("pupils");
  struct {
    const char* Description;
    std::function<void()> Arrange;
    bool ByThePupil;
    std::string Group;
    std::string Message;
  } const cases[] = {
      {"another account's folder", [] {}, true, pupils,
       "zunta-data: папка " + School.string() + " принадлежит пользователю " + Teacher.Name +
           ": подготовить её может только её владелец (учитель); папка не изменена\n"},
      {"a group the system does not know", [] {}, false, "zunta-no-such-group",
       "zunta-data: группы zunta-no-such-group нет (её создаёт администратор: sudo groupadd zunta-no-such-group); "
       "папка не изменена\n"},
      {"a group the teacher is not in", [] {}, false, Accounts.NameOf("others"),
       "zunta-data: учётная запись " + Teacher.Name + " не входит в группу " + Accounts.NameOf("others") +
           ": добавьте её (sudo usermod -aG " + Accounts.NameOf("others") + " " + Teacher.Name +
           ") и войдите в систему снова; папка не изменена\n"},
      {"a link in the log's place", [&] { std::filesystem::create_symlink("/etc/passwd", School / "Statist.prn"); },
       false, pupils,
       "zunta-data: Statist.prn: на месте файла папка, ссылка или устройство; уберите это и запустите команду "
       "снова; папка не изменена\n"},
      {"a pupil's file the teacher cannot read", [&] { Put("Class.dat", "x", Pupil, 0600); }, false, pupils,
       "zunta-data: Class.dat принадлежит пользователю " + Pupil.Name +
           ", и прочитать его нельзя: попросите администратора отдать его учителю (sudo chown " + Teacher.Name +
           " Class.dat); папка не изменена\n"},
      {"a pupil's lock file the group cannot use", [&] { Put(".zunta.lock", "", Pupil, 0644); }, false, pupils,
       "zunta-data: .zunta.lock принадлежит пользователю " + Pupil.Name +
           ", и группа не может им пользоваться: удалите его, когда zunta не запущена ни на одном компьютере, и "
           "запустите команду снова; папка не изменена\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    for (const auto& entry : std::filesystem::directory_iterator(School)) std::filesystem::remove(entry.path());
    Put("Indexes.Dat", std::string(19, '\x01'), Teacher, 0664);
    c.Arrange();
    const auto before = Snapshot(School);
    const CommandResult run = Setup(c.ByThePupil ? Pupil : Teacher, c.Group);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, c.Message);
    EXPECT_EQ(Snapshot(School), before);
  }
}

// The first pupil's session made the log, a pupil's import the item text
// file: each becomes the teacher's copy, its content kept; the teacher's
// own files get the group and their mode. Then a second run changes nothing.
TEST_F(LabSetupAsAccounts, TakesOverThePupilsFilesAndASecondRunChangesNothing) {
  const std::string group = Accounts.NameOf("pupils");
  const std::string log = StartRecord("Ivanov", "5A", 1, LogStamp(1, 2, 2024, 8, 0, 0)) + RightRecord() +
                          MarkRecord("5", LogStamp(1, 2, 2024, 8, 5, 0));
  Put("Statist.prn", log, Pupil, 0644);
  Put("VOData.Dat", TextBlock("Hello"), Pupil, 0644);
  Put("Indexes.Dat", IndexRecord(1, 0, 0, 0, 0), Teacher, 0666);
  platform::TDiskFolder folder(School);
  ASSERT_TRUE(shell::TTeacherPassword::SetTeacherPassword(folder, "SECRET"));
  ASSERT_EQ(::chown((School / "Teacher.pwd").c_str(), Teacher.Uid, Teacher.Gid), 0);
  ASSERT_EQ(::chmod((School / "Teacher.pwd").c_str(), 0600), 0);
  std::filesystem::remove(School / ".zunta.lock");  // made by the writing above, as root

  const CommandResult first = Setup(Teacher, group);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  const std::string inGroup = ": группа " + group + ", права ";
  const std::string copied = ": заменён копией учителя, группа " + group + ", права ";
  // The lock file comes with the copies' lock, as any program on the folder makes it.
  const std::vector<std::string> lines = {
      "папка " + School.string() + inGroup + "3775 (set-group-id, sticky)",
      "Indexes.Dat" + inGroup + "644 (было: группа " + Teacher.Name + ", права 666)",
      "Statist.prn принадлежал пользователю " + Pupil.Name + copied + "664",
      "Teacher.pwd" + inGroup + "644 (было: группа " + Teacher.Name + ", права 600)",
      "VOData.Dat принадлежал пользователю " + Pupil.Name + copied + "644",
      "Class.dat: создан, группа " + group + ", права 644",
      ".zunta.bank-owner: создан, группа " + group + ", права 644",
      "Statist.jsl: создан, группа " + group + ", права 664",
      "Папка подготовлена для группы " + group + ".",
  };
  std::string expected;
  for (const std::string& line : lines) expected += line + "\n";
  EXPECT_EQ(first.output, expected);
  EXPECT_EQ(Top.Read("school/Statist.prn"), log);
  EXPECT_EQ(Top.Read("school/VOData.Dat"), TextBlock("Hello"));
  const auto prepared = Snapshot(School);
  const std::string owned = std::to_string(Teacher.Uid) + ":" + std::to_string(PupilsGroup) + " ";
  for (const auto& [name, described] : prepared) EXPECT_EQ(described.rfind(owned, 0), 0u) << name << " " << described;

  const CommandResult second = Setup(Teacher, group);
  EXPECT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(second.output, "Папка уже подготовлена для группы " + group + ": ничего не изменено.\n");
  EXPECT_EQ(Snapshot(School), prepared);
  // And the check finds nothing to say.
  const CommandResult check = DataToolAs(Teacher, {"--dir", School.string(), "check"});
  EXPECT_EQ(check.output, "Неполадок не найдено.\n");
}

}  // namespace

// Without a group named, and with one the system does not know: refused on
// any account.
TEST(LabSetup, NeedsAGroupTheSystemKnows) {
  TempFolder temp;
  const TRun bare = RunTool({"--dir", temp.Path().string(), "lab-setup"});
  EXPECT_EQ(bare.code, kExitUsage);
  EXPECT_EQ(bare.err, "zunta-data: укажите --group ГРУППА (группу учеников)\nСправка: zunta-data lab-setup --help\n");
  const TRun unknown = RunTool({"--dir", temp.Path().string(), "lab-setup", "--group", "zunta-no-such-group"});
  EXPECT_EQ(unknown.code, kExitFailed);
  EXPECT_EQ(unknown.err,
            "zunta-data: группы zunta-no-such-group нет (её создаёт администратор: sudo groupadd "
            "zunta-no-such-group); папка не изменена\n");
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));
}

}  // namespace datatool
