/*
 * Exercises the teacher password as kept on disk: SetTeacherPassword writes a record to a folder,
 * Read takes it back into an object, and CheckTeacherPassword compares a typed text with it. A
 * missing or damaged record, or one with other costs, reads as no record, and then the empty text
 * is what passes. Each test works in its own temporary folder, so no record carries over to the
 * next.
 */
#include "shell/teacher_password.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include "platform/cp866.h"
#include "support/failing_folder.h"
#include "support/temp_folder.h"

using shell::TTeacherPassword;
using testing_support::FailingFolder;
using testing_support::TempFolder;

TEST(TeacherPassword, FreshInstallationAcceptsOnlyTheEmptyText) {
  TempFolder dir;
  platform::DiskFolder folder(dir.Path());
  const auto password = TTeacherPassword::Read(folder);
  EXPECT_FALSE(password.HasRecord());
  EXPECT_TRUE(password.CheckTeacherPassword(""));
  EXPECT_FALSE(password.CheckTeacherPassword("A"));
}

TEST(TeacherPassword, StoresADigestAndComparesExactly) {
  TempFolder dir;
  platform::DiskFolder folder(dir.Path());
  const std::string secret = "ABCDEFGHIJ";
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, secret));
  const std::string record = dir.Read(TTeacherPassword::kFileName);
  EXPECT_EQ(record.find(secret), std::string::npos) << "the password itself must not be stored";
  // Searching backwards from position 0 tests for a prefix: the record is libsodium's text form,
  // which carries salt and costs along with the hash.
  EXPECT_EQ(record.rfind("$argon2id$", 0), 0u);
  const auto perms = std::filesystem::status(dir / TTeacherPassword::kFileName).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);

  const auto password = TTeacherPassword::Read(folder);
  EXPECT_TRUE(password.CheckTeacherPassword(secret));
  // Nothing is folded or cut here, unlike in ParseCommandLine: lower case fails, and so do nine of
  // the ten letters.
  EXPECT_FALSE(password.CheckTeacherPassword("abcdefghij"));
  EXPECT_FALSE(password.CheckTeacherPassword(""));
  EXPECT_FALSE(password.CheckTeacherPassword("ABCDEFGHI"));
}

TEST(TeacherPassword, EachRecordHasItsOwnSalt) {
  TempFolder dir;
  platform::DiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "X"));
  const std::string first = dir.Read(TTeacherPassword::kFileName);
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "X"));
  EXPECT_NE(dir.Read(TTeacherPassword::kFileName), first);
}

TEST(TeacherPassword, CyrillicIsComparedByteForByte) {
  TempFolder dir;
  platform::DiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "ПАРОЛЬ"_cp));
  const auto password = TTeacherPassword::Read(folder);
  EXPECT_TRUE(password.CheckTeacherPassword("ПАРОЛЬ"_cp));
  EXPECT_FALSE(password.CheckTeacherPassword("пароль"_cp));
}

TEST(TeacherPassword, DamagedRecordMeansTheEmptyPassword) {
  // The explicit length 12 keeps the zero byte and the x behind it; without it the string would
  // end at the zero. The 300 bytes are more than the longest record libsodium writes.
  for (const std::string& damaged : {std::string(""), std::string("garbage"), std::string("$argon2id$\0x", 12),
                                    std::string(300, 'x')}) {
    TempFolder dir;
    dir.Write(TTeacherPassword::kFileName, damaged);
    platform::DiskFolder folder(dir.Path());
    const auto password = TTeacherPassword::Read(folder);
    EXPECT_FALSE(password.HasRecord());
    EXPECT_TRUE(password.CheckTeacherPassword(""));
  }
}

TEST(TeacherPassword, FailedWriteKeepsTheOldPassword) {
  TempFolder dir;
  platform::DiskFolder disk(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(disk, "OLD"));
  FailingFolder full(disk);
  // The replacing step fails, so the call returns false and the old record has to be what Read
  // finds in the real folder.
  full.Refuse(FailingFolder::Operation::Replace);
  EXPECT_FALSE(TTeacherPassword::SetTeacherPassword(full, "NEW"));
  const auto password = TTeacherPassword::Read(disk);
  EXPECT_TRUE(password.CheckTeacherPassword("OLD"));
  EXPECT_FALSE(password.CheckTeacherPassword("NEW"));
}

TEST(TeacherPassword, ACutRecordCountsAsDamagedAndLocksNobodyOut) {
  TempFolder dir;
  platform::DiskFolder folder(dir.Path());
  ASSERT_TRUE(TTeacherPassword::SetTeacherPassword(folder, "SECRET"));
  // Newlines go first, as some cuts below are counted from the end: with one left, size() - 1
  // would drop just that and leave a whole record.
  std::string record = dir.Read(TTeacherPassword::kFileName);
  while (!record.empty() && record.back() == '\n') record.pop_back();
  // The last $ stands before the hash, the one before it before the salt. The cuts thus fall
  // inside the hash (twice), right before it, four characters into the salt, and inside the cost
  // parameters.
  const std::size_t salt = record.rfind('$', record.rfind('$') - 1);
  for (const std::size_t keep : {record.size() - 3, record.size() - 1, record.rfind('$') + 1, salt + 5, salt - 4}) {
    SCOPED_TRACE(keep);
    dir.Write(TTeacherPassword::kFileName, record.substr(0, keep));
    const auto password = TTeacherPassword::Read(folder);
    EXPECT_FALSE(password.HasRecord());
    EXPECT_TRUE(password.CheckTeacherPassword(""));
  }
  dir.Write(TTeacherPassword::kFileName, record + "\n");
  EXPECT_TRUE(TTeacherPassword::Read(folder).CheckTeacherPassword("SECRET"));
}

TEST(TeacherPassword, ARecordAskingForOtherCostsCountsAsDamaged) {
  // A well-formed record, but not with the limits this program writes: a
  // check could be made to take minutes and gigabytes.
  char hash[crypto_pwhash_STRBYTES];
  // The lowest limits still make a valid record for "X", so what gets it turned down is its costs,
  // not its form; hence even the matching password fails below.
  ASSERT_EQ(crypto_pwhash_str(hash, "X", 1, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN), 0);
  TempFolder dir;
  dir.Write(TTeacherPassword::kFileName, hash);
  platform::DiskFolder folder(dir.Path());
  const auto password = TTeacherPassword::Read(folder);
  EXPECT_FALSE(password.HasRecord());
  EXPECT_TRUE(password.CheckTeacherPassword(""));
  EXPECT_FALSE(password.CheckTeacherPassword("X"));
}
