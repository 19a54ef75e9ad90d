/*
 * Exercises the replacing of files on a real temporary folder: contents, permissions, kinds of
 * entry and failures. A replacement writes a temporary file beside the target and puts it in the
 * target's place only once the writing has succeeded, so a failure leaves the old file untouched.
 * ReplaceFile takes ready content, while ReplaceFileWith hands a descriptor to a callback, which
 * lets a test look at the folder or fail in the middle. The folder is listed after many of the
 * cases to show that no temporary file stays behind.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

using platform::ReplaceFile;
using platform::ReplaceFileWith;
using platform::TReplaceRules;
using testing_support::TempFolder;

// Uses lstat, which describes a symbolic link itself; stat would follow it and hide whether the
// link was replaced by a plain file.
struct stat StatOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info;
}

// The entries of the folder but the lock file of a data folder.
std::vector<std::string> EntriesOf(const TempFolder& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (entry.path().filename() != platform::TDiskFolder::kLockFileName) names.push_back(entry.path().filename());
  // A directory is listed in no particular order, so the names are sorted to compare with fixed
  // lists.
  std::sort(names.begin(), names.end());
  return names;
}

// An empty content is written like any other: the empty file takes the
// place of the old one whole, with its permissions, through every way the
// program rewrites a file.
TEST(AtomicFile, AnEmptyContentReplacesTheFileLikeAnyOther) {
  TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  // Gives each target old content and a mode of 0640, so that both an unchanged file and a lost
  // mode would show. A failed ASSERT in here leaves only the lambda, not the test.
  const auto prepare = [&](std::string_view name) {
    dir.Write(name, "old content");
    ASSERT_EQ(::chmod(dir.PathOf(name).c_str(), 0640), 0);
  };
  prepare("Class.dat");
  EXPECT_TRUE(folder.Replace("Class.dat", ""));
  prepare("report.csv");
  std::string why;
  EXPECT_TRUE(ReplaceFile(dir / "report.csv", "", {}, &why)) << why;
  prepare("report.pdf");
  EXPECT_TRUE(platform::ReplaceFileAtomically(dir / "report.pdf", ""));
  prepare("Statist.bak");
  dir.Write("Statist.prn", "");
  ASSERT_EQ(::chmod(dir.PathOf("Statist.prn").c_str(), 0640), 0);
  EXPECT_TRUE(folder.Copy("Statist.prn", "Statist.bak"));
  for (const char* name : {"Class.dat", "report.csv", "Statist.bak"}) {
    EXPECT_EQ(dir.Read(name), "") << name;
    EXPECT_EQ(StatOf(dir / name).st_mode & 0777, 0640u) << name;
  }
  EXPECT_EQ(dir.Read("report.pdf"), "");
  EXPECT_EQ(EntriesOf(dir),
            (std::vector<std::string>{"Class.dat", "Statist.bak", "Statist.prn", "report.csv", "report.pdf"}));
}

TEST(AtomicFile, ANewFileTakesTheModeLessTheUmask) {
  TempFolder dir;
  // With this mask a new file asked for as 0666 ends as 0666 & ~027 = 0640. The mask belongs to
  // the whole process, so it is put back before the results are checked.
  const mode_t mask = ::umask(027);
  EXPECT_TRUE(ReplaceFile(dir / "data", "x"));
  EXPECT_TRUE(platform::ReplaceFileAtomically(dir / "report.pdf", "x"));
  ::umask(mask);
  EXPECT_EQ(StatOf(dir / "data").st_mode & 0777, 0640u);
  EXPECT_EQ(StatOf(dir / "report.pdf").st_mode & 0777, 0640u);
}

TEST(AtomicFile, TheReplacedFilesModeAndGroupStay) {
  TempFolder dir;
  dir.Write("shared", "old");
  ASSERT_EQ(::chmod(dir.PathOf("shared").c_str(), 0664), 0);
  // Only root may give a file a group it is not in.
  const bool otherGroup = ::geteuid() == 0;
  const gid_t group = otherGroup ? 4242 : ::getegid();
  // An owner of -1 tells chown to leave the owner alone and change just the group.
  ASSERT_EQ(::chown(dir.PathOf("shared").c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_TRUE(ReplaceFile(dir / "shared", "new"));
  EXPECT_EQ(dir.Read("shared"), "new");
  EXPECT_EQ(StatOf(dir / "shared").st_mode & 0777, 0664u);
  EXPECT_EQ(StatOf(dir / "shared").st_gid, group);
  // Skips only after the checks have run, so an ordinary account still tests the mode and its own
  // group, while the report shows that a foreign group was not tried.
  if (!otherGroup) GTEST_SKIP() << "the group kept was this account's own: needs root to try another";
}

TEST(AtomicFile, GivenPermissionsOverrideTheReplacedFiles) {
  TempFolder dir;
  dir.Write("copy", "old");
  // Starts from 0600, so a mode carried over from the old file could not pass for the 0644 asked
  // for.
  ASSERT_EQ(::chmod(dir.PathOf("copy").c_str(), 0600), 0);
  TReplaceRules rules;
  rules.Access = platform::TFileAccess{0644, static_cast<std::uint32_t>(::getegid())};
  ASSERT_TRUE(ReplaceFile(dir / "copy", "new", rules));
  EXPECT_EQ(StatOf(dir / "copy").st_mode & 0777, 0644u);
}

// Only a plain file is replaced unless the rules say otherwise; a folder
// never is. What stood there is left as it was, and nothing else remains.
TEST(AtomicFile, WhatIsNoPlainFileIsReplacedOnlyWhenAllowed) {
  // Each kind of entry is tried under both settings of the rule. The folder is the one that stays
  // in place even when other entries may be replaced.
  const struct {
    const char* name;
    bool anyEntry;
    bool replaced;
  } cases[] = {{"link", false, false}, {"dangling", false, false}, {"fifo", false, false}, {"folder", false, false},
               {"link", true, true},   {"dangling", true, true},   {"fifo", true, true},   {"folder", true, false}};
  for (const auto& c : cases) {
    TempFolder dir;
    dir.Write("victim", "keep");
    const std::string name = c.name;
    if (name == "link") std::filesystem::create_symlink(dir / "victim", dir / "target");
    // The link points at a name that does not exist. Writing through it would create that file,
    // which the check for created-by-link below would catch.
    if (name == "dangling") std::filesystem::create_symlink(dir / "created-by-link", dir / "target");
    if (name == "fifo") {
      ASSERT_EQ(::mkfifo(dir.PathOf("target").c_str(), 0644), 0);
    }
    if (name == "folder") std::filesystem::create_directory(dir / "target");
    TReplaceRules rules;
    rules.ReplacesAnyEntry = c.anyEntry;
    std::string why;
    EXPECT_EQ(ReplaceFile(dir / "target", "new", rules, &why), c.replaced) << name << c.anyEntry;
    // The victim is what the link points to: the link itself may be replaced, but its destination
    // must keep its content.
    EXPECT_EQ(dir.Read("victim"), "keep") << name;
    EXPECT_FALSE(dir.Has("created-by-link")) << name;
    const struct stat info = StatOf(dir / "target");
    if (c.replaced) {
      EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
      EXPECT_EQ(dir.Read("target"), "new") << name;
    } else {
      EXPECT_FALSE(S_ISREG(info.st_mode)) << name;
      EXPECT_EQ(why, "not a regular file") << name;
    }
    const std::vector<std::string> entries = EntriesOf(dir);
    EXPECT_EQ(entries, (std::vector<std::string>{"target", "victim"})) << name;
  }
}

// While the content is written, the temporary file is one that a data
// folder recognises as a rewrite of the target, so a crash there leaves
// nothing that the next start does not clear away.
TEST(AtomicFile, TheTemporaryFileNamesItsTarget) {
  TempFolder dir;
  dir.Write("Indexes.Dat", "old");
  std::vector<std::string> seen;
  // The callback runs while the temporary file exists, so it can record the folder as a crash at
  // that moment would leave it. Its result, here that of WriteFully, decides whether the target is
  // replaced.
  ASSERT_TRUE(ReplaceFileWith(dir / "Indexes.Dat", [&](int fd) {
    seen = EntriesOf(dir);
    return platform::WriteFully(fd, "new");
  }));
  // Just the old target and the temporary file; the target is still there during the write.
  ASSERT_EQ(seen.size(), 2u);
  const std::string temporary = seen[0] == "Indexes.Dat" ? seen[1] : seen[0];
  EXPECT_EQ(platform::TemporaryFileTarget(temporary), "Indexes.Dat") << temporary;
  EXPECT_EQ(dir.Read("Indexes.Dat"), "new");
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"Indexes.Dat"});
}

TEST(AtomicFile, TellsTheFileATemporaryWasToReplace) {
  // The form accepted is a dot, the target's name, a dot, digits and ".tmp" in small letters. The
  // name may hold dots itself: ".a.b.7.tmp" gives "a.b". A missing leading dot, an empty name, or
  // a number that is empty or not all digits gives no target.
  const struct {
    const char* entry;
    std::optional<std::string_view> target;
  } cases[] = {{".Class.dat.42.tmp", "Class.dat"},
               {".VOData.Dat.1.tmp", "VOData.Dat"},
               {".a.b.7.tmp", "a.b"},
               {"Class.dat.42.tmp", {}},
               {".Class.dat.x1.tmp", {}},
               {".Class.dat..tmp", {}},
               {"..42.tmp", {}},
               {".Class.dat.42.TMP", {}},
               {".tmp", {}}};
  for (const auto& c : cases) EXPECT_EQ(platform::TemporaryFileTarget(c.entry), c.target) << c.entry;
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  TempFolder dir;
  dir.Write("data", "old");
  std::string why;
  EXPECT_FALSE(ReplaceFileWith(
      dir / "data",
      [](int fd) {
        // Some bytes are written first, so the failure strikes a temporary file that already has
        // content.
        platform::WriteFully(fd, "half");
        // The reason reported is taken from errno, so the callback sets it last, after the write
        // that might change it.
        errno = ENOSPC;
        return false;
      },
      {}, &why));
  EXPECT_EQ(why, std::strerror(ENOSPC));
  EXPECT_EQ(dir.Read("data"), "old");
  EXPECT_EQ(EntriesOf(dir), std::vector<std::string>{"data"});
  // With no folder to hold the temporary file, the failure comes before any writing and is
  // reported through the same text.
  EXPECT_FALSE(ReplaceFile(dir / "no-such-folder" / "data", "x", {}, &why));
  EXPECT_EQ(why, std::strerror(ENOENT));
}

TEST(AtomicFile, WriteFullyOfNothingWritesNothing) {
  TempFolder dir;
  dir.Write("data", "");
  const int fd = ::open(dir.PathOf("data").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(platform::WriteFully(fd, ""));
  // Writing on the same descriptor shows that the empty write neither failed nor moved the
  // position: the file then holds exactly "abc".
  EXPECT_TRUE(platform::WriteFully(fd, "abc"));
  ::close(fd);
  EXPECT_EQ(dir.Read("data"), "abc");
  // -1 is never an open descriptor, so the system's refusal must come back as false.
  EXPECT_FALSE(platform::WriteFully(-1, "abc"));
}

}  // namespace
