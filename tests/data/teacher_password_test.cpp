/*
 * Exercises the teacher password's record on real files in temporary folders: a test writes the
 * record through SetTeacherPassword or puts bytes in its place by hand, then reads it back and
 * tries passwords on it. The rule behind most cases is that only a missing record means the empty
 * password. A record that is damaged, unreadable or not a plain file refuses everything, and
 * ExpectRefused holds that set of checks for the tests that share it.
 */
#include "data/teacher_password.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/cp866.h"
#include "support/failing_folder.h"
#include "support/temp_folder.h"

using shell::TTeacherPassword;
using testing_support::FailingFolder;
using testing_support::TempFolder;

TEST(TeacherPassword, FreshInstallationAcceptsOnlyTheEmptyText) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  const auto password = TTeacherPassword::Read(folder);
  EXPECT_FALSE(password.HasRecord());
  EXPECT_TRUE(password.CheckTeacherPassword(""));
  EXPECT_FALSE(password.CheckTeacherPassword("A"));
}

TEST(TeacherPassword, StoresADigestAndComparesExactly) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  const std::string secret = "ABCDEFGHIJ";
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, secret));
  const std::string record = dir.Read(TTeacherPassword::kFileName);
  EXPECT_EQ(record.find(secret), std::string::npos) << "the password itself must not be stored";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(record.rfind("$argon2id$", 0), 0u);
  // Readable by every account that runs zunta on the folder, writable by none but its owner.
  const auto perms = std::filesystem::status(dir / TTeacherPassword::kFileName).permissions();
  // The mask covers all group and other bits, so a stray write or execute bit fails the check too;
  // the owner's bits are left out of it.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::group_read | std::filesystem::perms::others_read);

  const auto password = TTeacherPassword::Read(folder);
  EXPECT_TRUE(password.CheckTeacherPassword(secret));
  EXPECT_FALSE(password.CheckTeacherPassword("abcdefghij"));
  EXPECT_FALSE(password.CheckTeacherPassword(""));
  EXPECT_FALSE(password.CheckTeacherPassword("ABCDEFGHI"));
}

TEST(TeacherPassword, EachRecordHasItsOwnSalt) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "X"));
  const std::string first = dir.Read(TTeacherPassword::kFileName);
  // The same password is stored twice, so the two records can differ only through the salt.
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "X"));
  EXPECT_NE(dir.Read(TTeacherPassword::kFileName), first);
}

TEST(TeacherPassword, CyrillicIsComparedByteForByte) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "ПАРОЛЬ"_cp));
  const auto password = TTeacherPassword::Read(folder);
  EXPECT_TRUE(password.CheckTeacherPassword("ПАРОЛЬ"_cp));
  EXPECT_FALSE(password.CheckTeacherPassword("пароль"_cp));
}

// A record that is there but cannot be used must never stand for the empty
// password: every password, the empty one included, is refused.
void ExpectRefused(const TTeacherPassword& password, TTeacherPassword::TState state) {
  // HasRecord is false here just as in a fresh folder, so it cannot tell the two apart; State and
  // Refused do, and the empty password must fail here although a fresh folder accepts it.
  EXPECT_EQ(password.State(), state);
  EXPECT_TRUE(password.Refused());
  EXPECT_FALSE(password.HasRecord());
  EXPECT_FALSE(password.CheckTeacherPassword(""));
  EXPECT_FALSE(password.CheckTeacherPassword("X"));
}

// A valid record with its cost field replaced.
std::string WithCost(std::string_view cost) {
  char hash[crypto_pwhash_STRBYTES];
  EXPECT_EQ(crypto_pwhash_str(hash, "X", 1, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
  std::string record(hash);
  // The search finds the dollar sign before the cost field and the 1 steps over it. The field runs
  // up to the next dollar sign, so version, salt and hash stay as libsodium wrote them.
  const std::size_t start = record.find("$m=") + 1;
  return record.replace(start, record.find('$', start) - start, cost);
}

TEST(TeacherPassword, ADamagedRecordRefusesEveryPassword) {
  // The row with a zero byte gives its length, 12, because a plain literal would end at that byte
  // and lose the x behind it.
  const std::string cases[] = {
      std::string(""),
      std::string("x"),
      std::string("garbage"),
      std::string("$argon2id$\0x", 12),
      std::string(300, 'x'),
      std::string(5000, 'x'),         // larger than any record
      WithCost("m=1048576,t=2,p=1"),  // a gigabyte per check
      WithCost("m=65536,t=100,p=1"),  // minutes per check
      WithCost("m=65536,t=2,p=4"),    // lanes this program never writes
      "$argon2i$v=19$m=65536,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$" + std::string(43, 'A'),  // another algorithm
  };
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(damaged.substr(0, 40));
    TempFolder dir;
    dir.Write(TTeacherPassword::kFileName, damaged);
    platform::TDiskFolder folder(dir.Path());
    ExpectRefused(TTeacherPassword::Read(folder), TTeacherPassword::TState::kDamaged);
  }
}

TEST(TeacherPassword, OtherEntriesInTheRecordsPlaceRefuseEveryPassword) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  std::filesystem::create_directory(dir / TTeacherPassword::kFileName);
  ExpectRefused(TTeacherPassword::Read(folder), TTeacherPassword::TState::kNotAFile);
  std::filesystem::remove(dir / TTeacherPassword::kFileName);
  // Opening a FIFO for reading normally waits until a writer opens it, and there is none here, so
  // a plain open would hang the test.
  ASSERT_EQ(::mkfifo((dir / TTeacherPassword::kFileName).c_str(), 0644), 0);  // must not block
  ExpectRefused(TTeacherPassword::Read(folder), TTeacherPassword::TState::kNotAFile);
  std::filesystem::remove(dir / TTeacherPassword::kFileName);
  // The link leads to a valid record, so the refusal can come only from the link itself and not
  // from damaged contents.
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "SECRET"));
  std::filesystem::rename(dir / TTeacherPassword::kFileName, dir / "elsewhere");
  std::filesystem::create_symlink(dir / "elsewhere", dir / TTeacherPassword::kFileName);
  ExpectRefused(TTeacherPassword::Read(folder), TTeacherPassword::TState::kNotAFile);
}

TEST(TeacherPassword, AnotherAccountReadsTheRecordAndCannotReadAnOwnerOnlyOne) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a check as another account";
  TempFolder dir;
  // The other account has to get into the folder first; without this the result would depend on
  // the folder's rights and not on the record's.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  platform::TDiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "SECRET"));
  // Runs the check in a child process, because giving up root cannot be undone in the test's own
  // process. Only the exit code comes back: 0 for the expected state with the empty password
  // refused, 1 for anything else, 2 if the change of account failed.
  const auto asNobody = [&](TTeacherPassword::TState expected) {
    const pid_t child = fork();
    if (child == 0) {
      // The group has to change first: once the user is no longer root, setgid would be refused.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
      const auto password = TTeacherPassword::Read(folder);
      // _exit ends the child without running the exit handlers or flushing the buffers it copied
      // from the test process.
      _exit(password.State() == expected && !password.CheckTeacherPassword("") ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code; -1 makes the comparison with 0 fail.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(asNobody(TTeacherPassword::TState::kInForce), 0) << "every account must see the record in force";
  // With 0600 only the owner, root here, may read the record.
  ASSERT_EQ(::chmod((dir / TTeacherPassword::kFileName).c_str(), 0600), 0);
  EXPECT_EQ(asNobody(TTeacherPassword::TState::kUnreadable), 0) << "an unreadable record must not mean no password";
}

TEST(TeacherPassword, ARecordWithOtherCostsWithinTheCeilingIsVerified) {
  char hash[crypto_pwhash_STRBYTES];
  // The record is made by libsodium directly, at its lowest costs, and not by SetTeacherPassword,
  // so checking it has to work with the costs the record itself names.
  ASSERT_EQ(crypto_pwhash_str(hash, "X", 1, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
  TempFolder dir;
  dir.Write(TTeacherPassword::kFileName, hash);
  platform::TDiskFolder folder(dir.Path());
  const auto password = TTeacherPassword::Read(folder);
  EXPECT_TRUE(password.HasRecord());
  EXPECT_TRUE(password.CheckTeacherPassword("X"));
  EXPECT_FALSE(password.CheckTeacherPassword(""));
}

TEST(TeacherPassword, FailedWriteKeepsTheOldPassword) {
  TempFolder dir;
  platform::TDiskFolder disk(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(disk, "OLD"));
  FailingFolder full(disk);
  // Only the wrapper refuses; the password is read back through the disk folder underneath, which
  // shows what really stands in the file.
  full.Refuse(FailingFolder::Operation::Replace);
  EXPECT_FALSE(TTeacherPassword::SetTeacherPassword(full, "NEW"));
  const auto password = TTeacherPassword::Read(disk);
  EXPECT_TRUE(password.CheckTeacherPassword("OLD"));
  EXPECT_FALSE(password.CheckTeacherPassword("NEW"));
}

TEST(TeacherPassword, ACutRecordCountsAsDamaged) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "SECRET"));
  std::string record = dir.Read(TTeacherPassword::kFileName);
  while (!record.empty() && record.back() == '\n') record.pop_back();
  // The last dollar sign stands before the hash and the one before it in front of the salt.
  const std::size_t salt = record.rfind('$', record.rfind('$') - 1);
  // The cuts shorten the hash by three characters and by one, leave it empty, leave four
  // characters of salt, and end inside the cost field.
  for (const std::size_t keep : {record.size() - 3, record.size() - 1, record.rfind('$') + 1, salt + 5, salt - 4}) {
    SCOPED_TRACE(keep);
    dir.Write(TTeacherPassword::kFileName, record.substr(0, keep));
    ExpectRefused(TTeacherPassword::Read(folder), TTeacherPassword::TState::kDamaged);
  }
  // The same record uncut is accepted with and without its line feed, so the refusals above come
  // from the cuts alone.
  dir.Write(TTeacherPassword::kFileName, record + "\n");
  EXPECT_TRUE(TTeacherPassword::Read(folder).CheckTeacherPassword("SECRET"));
  dir.Write(TTeacherPassword::kFileName, record);
  EXPECT_TRUE(TTeacherPassword::Read(folder).CheckTeacherPassword("SECRET"));
}

// The record ends in the one line feed it is written with, or in none; a
// carriage return or more line feeds make it one this program never wrote.
TEST(TeacherPassword, ARecordWithAnotherEndingCountsAsDamaged) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "SECRET"));
  std::string record = dir.Read(TTeacherPassword::kFileName);
  // Stops the test if the line feed is missing, since pop_back would then take a character of the
  // hash.
  ASSERT_TRUE(record.ends_with('\n'));
  record.pop_back();
  for (const std::string_view ending : {"\r\n", "\n\n", "\r", "\n\r\n", " \n"}) {
    // Printed in escaped form, since a bare carriage return or line feed would not show in the
    // trace.
    SCOPED_TRACE(testing::PrintToString(std::string(ending)));
    dir.Write(TTeacherPassword::kFileName, record + std::string(ending));
    ExpectRefused(TTeacherPassword::Read(folder), TTeacherPassword::TState::kDamaged);
  }
}
