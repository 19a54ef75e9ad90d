#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/temp_folder.h"

using platform::DiskFolder;
using testing_support::TempFolder;

TEST(DataFolder, FindsNamesWhateverTheirCapitalisation) {
  TempFolder dir;
  dir.Write("INDEXES.DAT", "abc");
  DiskFolder folder(dir.Path());
  EXPECT_EQ(folder.ReadAll("Indexes.Dat"), "abc");
  EXPECT_EQ(folder.SizeOf("indexes.dat"), 3u);
  ASSERT_TRUE(folder.Replace("Indexes.Dat", "xyz"));
  EXPECT_EQ(dir.Read("INDEXES.DAT"), "xyz");  // the name on disk is kept
  EXPECT_FALSE(dir.Has("Indexes.Dat"));
}

TEST(DataFolder, MissingFilesReadAsNothing) {
  TempFolder dir;
  DiskFolder folder(dir.Path());
  EXPECT_FALSE(folder.ReadAll("Class.dat"));
  EXPECT_FALSE(folder.ReadAt("Class.dat", 0, 4));
  EXPECT_FALSE(folder.Exists("Class.dat"));
  EXPECT_TRUE(folder.Remove("Class.dat"));
}

TEST(DataFolder, ReadAtStopsAtTheEndOfTheFile) {
  TempFolder dir;
  dir.Write("VOData.Dat", "0123456789");
  DiskFolder folder(dir.Path());
  EXPECT_EQ(folder.ReadAt("VOData.Dat", 8, 5), "89");
  EXPECT_EQ(folder.ReadAt("VOData.Dat", 20, 5), "");
}

TEST(DataFolder, AppendCreatesAndExtends) {
  TempFolder dir;
  DiskFolder folder(dir.Path());
  ASSERT_TRUE(folder.Append("Statist.prn", "\x01\x01"));
  ASSERT_TRUE(folder.Append("Statist.prn", "\x02\x02x"));
  EXPECT_EQ(dir.Read("Statist.prn"), "\x01\x01\x02\x02x");
}

TEST(DataFolder, ReplaceLeavesNoTemporaryFileAndCanBeOwnerOnly) {
  TempFolder dir;
  DiskFolder folder(dir.Path());
  ASSERT_TRUE(folder.Replace("secret", "x", true));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
  const auto perms = std::filesystem::status(dir / "secret").permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(DataFolder, FailedReplaceIsReportedAndLeavesNoTrace) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "Class.dat");  // nothing can be renamed over it
  dir.Write("Class.dat/inside", "old");
  DiskFolder folder(dir.Path());
  EXPECT_FALSE(folder.Replace("Class.dat", "new"));
  EXPECT_EQ(dir.Read("Class.dat/inside"), "old");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(DataFolder, RefusesNamesOutsideTheFolder) {
  TempFolder dir;
  DiskFolder folder(dir.Path());
  EXPECT_FALSE(folder.Replace("../escape", "x"));
  EXPECT_FALSE(folder.Append("sub/x", "x"));
  EXPECT_FALSE(folder.ReadAll(".."));
}

TEST(DataFolder, RemoveTakesEverySpellingAndRenameReplaces) {
  TempFolder dir;
  dir.Write("Clas5.dat", "a");
  dir.Write("CLAS5.DAT", "b");
  DiskFolder folder(dir.Path());
  ASSERT_TRUE(folder.Remove("Clas5.dat"));
  EXPECT_FALSE(folder.ReadAll("Clas5.dat"));
  dir.Write("VOData.$$$", "new");
  dir.Write("vodata.dat", "old");
  ASSERT_TRUE(folder.Rename("VOData.$$$", "VOData.Dat"));
  EXPECT_EQ(folder.ReadAll("VOData.Dat"), "new");
  EXPECT_FALSE(folder.Exists("VOData.$$$"));
}

TEST(DataFolder, AFolderOfTheExactNameDoesNotHideTheFile) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "Class.dat");
  dir.Write("CLASS.DAT", "x");
  DiskFolder folder(dir.Path());
  EXPECT_EQ(folder.ReadAll("Class.dat"), "x");
}

TEST(DataFolder, AFailedAppendLeavesTheFileAsItWas) {
  // A file-size limit makes the write stop part-way, as a full disk would.
  TempFolder dir;
  dir.Write("Statist.prn", std::string(1000, 'a'));
  DiskFolder folder(dir.Path());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1500, 1500};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool grown = folder.Append("Statist.prn", std::string(1000, 'b'));
    const bool created = folder.Append("New.prn", std::string(2000, 'c'));
    _exit(!grown && !created ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the appends should have failed";
  EXPECT_EQ(dir.Read("Statist.prn"), std::string(1000, 'a'));
  EXPECT_FALSE(dir.Has("New.prn"));
}
