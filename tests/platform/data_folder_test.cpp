/*
 * Drives TDiskFolder against real files and checks the outcome on disk, mostly through TempFolder
 * or direct system calls, so that a wrong write cannot be hidden by an equally wrong read. The
 * tests cover name lookup that ignores case, writes and copies that either complete or leave the
 * old bytes, the refusal of links and FIFOs, and the clean-up of temporaries. Two tests do their
 * work in a forked child, because a changed account or file-size limit would otherwise stay with
 * the whole test process.
 */
#include "platform/data_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>

#include "support/temp_folder.h"

using platform::TDiskFolder;
using platform::TReadStatus;
using testing_support::TempFolder;

namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  // lstat reports on a link itself, not on its target. The mask drops the file type and keeps the
  // permission, set-id and sticky bits.
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Runs `check` in a child process under another account (nobody), as a pupil's
// account on a shared folder would run; false when that cannot be done here.
bool RunAsAnotherAccount(const std::function<bool()>& check, bool& passed) {
  if (::geteuid() != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The group changes first: once setuid has given up root, setgid would be refused. Exit code 2
    // keeps "could not switch" apart from a failed check, which is 1.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // runner.
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal also counts as "could not be done"; `passed` is then left untouched.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) return false;
  passed = WEXITSTATUS(status) == 0;
  return true;
}

}  // namespace

TEST(DataFolder, FindsNamesWhateverTheirCapitalisation) {
  TempFolder dir;
  dir.Write("INDEXES.DAT", "abc");
  TDiskFolder folder(dir.Path());
  EXPECT_EQ(folder.ReadAll("Indexes.Dat"), "abc");
  EXPECT_EQ(folder.SizeOf("indexes.dat"), 3u);
  ASSERT_TRUE(folder.Replace("Indexes.Dat", "xyz"));
  EXPECT_EQ(dir.Read("INDEXES.DAT"), "xyz");  // the name on disk is kept
  EXPECT_FALSE(dir.Has("Indexes.Dat"));
}

TEST(DataFolder, MissingFilesReadAsNothing) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  EXPECT_FALSE(folder.ReadAll("Class.dat"));
  EXPECT_FALSE(folder.ReadAt("Class.dat", 0, 4));
  EXPECT_FALSE(folder.Exists("Class.dat"));
  // Removing a file that is not there succeeds, since the wanted state already holds.
  EXPECT_TRUE(folder.Remove("Class.dat"));
}

TEST(DataFolder, ReadAtStopsAtTheEndOfTheFile) {
  TempFolder dir;
  dir.Write("VOData.Dat", "0123456789");
  TDiskFolder folder(dir.Path());
  // Of the five bytes asked for at offset 8, only two exist. An offset past the end gives an empty
  // string, which differs from the missing file above, where there is no value at all.
  EXPECT_EQ(folder.ReadAt("VOData.Dat", 8, 5), "89");
  EXPECT_EQ(folder.ReadAt("VOData.Dat", 20, 5), "");
}

TEST(DataFolder, AppendCreatesAndExtends) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  ASSERT_TRUE(folder.Append("Statist.prn", "\x01\x01"));
  ASSERT_TRUE(folder.Append("Statist.prn", "\x02\x02x"));
  EXPECT_EQ(dir.Read("Statist.prn"), "\x01\x01\x02\x02x");
}

// Discard removes the one name it is given; a missing file counts as gone.
TEST(DataFolder, DiscardTakesTheExactNameOnly) {
  TempFolder dir;
  // The two names differ only in case, so a lookup like the one ReadAll uses could take the wrong
  // file. The test needs a case-sensitive file system.
  dir.Write(".Statist.pc1.1.a.jnl", "a");
  dir.Write(".STATIST.PC1.1.A.JNL", "b");
  TDiskFolder folder(dir.Path());
  ASSERT_TRUE(folder.Discard(".Statist.pc1.1.a.jnl"));
  EXPECT_FALSE(dir.Has(".Statist.pc1.1.a.jnl"));
  EXPECT_EQ(dir.Read(".STATIST.PC1.1.A.JNL"), "b");
  EXPECT_TRUE(folder.Discard(".Statist.pc1.1.a.jnl"));
  EXPECT_FALSE(folder.Discard("../x"));
}

TEST(DataFolder, ReplaceLeavesNoTemporaryFileAndKeepsTheMode) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  // umask belongs to the whole process, hence the saved value. Setting 022 makes the 0644 expected
  // below independent of the account's own mask.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(folder.Replace("Class.dat", "x"));
  // The lock file may lie beside the data and is not counted; a second entry would be a leftover
  // temporary.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename() != TDiskFolder::kLockFileName) ++entries;
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(ModeOf(dir / "Class.dat"), 0644u) << "a new file is readable by every account";
  // A file shared by a group, or by every account, stays so through rewrites.
  for (const mode_t mode : {0666u, 0660u, 0640u, 0600u}) {
    // 0666 and 0660 hold write bits that the mask 022 strips when a file is created: they would
    // come out as 0644 and 0640. Passing the old mode at creation is therefore not enough to keep
    // it.
    ASSERT_EQ(::chmod((dir / "Class.dat").c_str(), mode), 0);
    ASSERT_TRUE(folder.Replace("Class.dat", "y"));
    EXPECT_EQ(ModeOf(dir / "Class.dat"), mode);
  }
  ::umask(mask);
}

TEST(DataFolder, FailedReplaceIsReportedAndLeavesNoTrace) {
  TempFolder dir;
  // A folder blocks the rename even for root, whom a read-only mode would not stop.
  std::filesystem::create_directory(dir / "Class.dat");  // nothing can be renamed over it
  dir.Write("Class.dat/inside", "old");
  TDiskFolder folder(dir.Path());
  EXPECT_FALSE(folder.Replace("Class.dat", "new"));
  EXPECT_EQ(dir.Read("Class.dat/inside"), "old");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename() != TDiskFolder::kLockFileName) ++entries;
  // The one entry is the folder Class.dat itself.
  EXPECT_EQ(entries, 1);
}

TEST(DataFolder, RefusesNamesOutsideTheFolder) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  EXPECT_FALSE(folder.Replace("../escape", "x"));
  EXPECT_FALSE(folder.Append("sub/x", "x"));
  EXPECT_FALSE(folder.ReadAll(".."));
}

TEST(DataFolder, RemoveTakesEverySpellingAndRenameReplaces) {
  TempFolder dir;
  dir.Write("Clas5.dat", "a");
  dir.Write("CLAS5.DAT", "b");
  TDiskFolder folder(dir.Path());
  // If one spelling were left behind, the next lookup would find it and the removed data would
  // seem to come back.
  ASSERT_TRUE(folder.Remove("Clas5.dat"));
  EXPECT_FALSE(folder.ReadAll("Clas5.dat"));
  dir.Write("VOData.$$$", "new");
  dir.Write("vodata.dat", "old");
  // The old target is spelled vodata.dat, yet a read of VOData.Dat must give the new bytes
  // afterwards.
  ASSERT_TRUE(folder.Rename("VOData.$$$", "VOData.Dat"));
  EXPECT_EQ(folder.ReadAll("VOData.Dat"), "new");
  EXPECT_FALSE(folder.Exists("VOData.$$$"));
}

TEST(DataFolder, AFolderOfTheExactNameDoesNotHideTheFile) {
  TempFolder dir;
  // The lookup has to pass over the folder and go on to the other spelling. Where no other
  // spelling exists, the folder itself is reported as kNotAFile, as a later test shows.
  std::filesystem::create_directory(dir / "Class.dat");
  dir.Write("CLASS.DAT", "x");
  TDiskFolder folder(dir.Path());
  EXPECT_EQ(folder.ReadAll("Class.dat"), "x");
}

TEST(DataFolder, AFailedAppendLeavesTheFileAsItWas) {
  // A file-size limit makes the write stop part-way, as a full disk would.
  TempFolder dir;
  dir.Write("Statist.prn", std::string(1000, 'a'));
  TDiskFolder folder(dir.Path());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // At the limit the kernel would end the child with SIGXFSZ; with the signal ignored, the write
    // fails with an error that Append can handle.
    signal(SIGXFSZ, SIG_IGN);
    // Statist.prn already holds 1000 bytes, so only 500 of the next 1000 fit under 1500, and
    // New.prn can take 1500 of its 2000. Both appends can thus get bytes onto the disk before they
    // fail, and must cut the file back to 1000 bytes or delete the one they created.
    const rlimit limit{1500, 1500};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool grown = folder.Append("Statist.prn", std::string(1000, 'b'));
    const bool created = folder.Append("New.prn", std::string(2000, 'c'));
    // A failed expectation in the child would not reach the parent's test results, so the exit
    // code carries the answer.
    _exit(!grown && !created ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the appends should have failed";
  EXPECT_EQ(dir.Read("Statist.prn"), std::string(1000, 'a'));
  EXPECT_FALSE(dir.Has("New.prn"));
}

// What a whole-file read says of each kind of entry in the file's place; no
// kind may block (a FIFO) or exhaust memory (a huge sparse file).
TEST(DataFolder, ReadTellsMissingFromEveryOtherFailure) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  dir.Write("Plain.dat", "abc");
  std::filesystem::create_directory(dir / "Folder.dat");
  // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo((dir / "Fifo.dat").c_str(), 0644), 0);
  // Link.dat leads to a readable file and Dangling.dat to nothing, yet both must give kNotAFile:
  // the link is judged, not the place it leads to.
  std::filesystem::create_symlink(dir / "Plain.dat", dir / "Link.dat");
  std::filesystem::create_symlink(dir / "nowhere", dir / "Dangling.dat");
  {
    const int fd = ::open((dir / "Huge.dat").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{100} << 30), 0);  // 100 GiB, sparse
    ::close(fd);
  }
  const struct {
    const char* name;
    TReadStatus status;
  } cases[] = {
      {"Plain.dat", TReadStatus::kRead},      {"Missing.dat", TReadStatus::kMissing},
      {"Folder.dat", TReadStatus::kNotAFile}, {"Fifo.dat", TReadStatus::kNotAFile},
      {"Link.dat", TReadStatus::kNotAFile},   {"Dangling.dat", TReadStatus::kNotAFile},
      {"Huge.dat", TReadStatus::kTooLarge},
  };
  for (const auto& c : cases) {
    const platform::TFileRead read = folder.ReadAll(c.name);
    EXPECT_EQ(read.Status, c.status) << c.name;
    // A missing file is usable because its content is known to be nothing; the other failures
    // leave the content unknown.
    EXPECT_EQ(read.Usable(), c.status == TReadStatus::kRead || c.status == TReadStatus::kMissing) << c.name;
  }
  EXPECT_EQ(folder.ReadAll("Plain.dat").Bytes, "abc");
  // The second argument is a limit in bytes. Three bytes against a limit of two are refused, not
  // cut short.
  EXPECT_EQ(folder.ReadAll("Plain.dat", 2).Status, TReadStatus::kTooLarge);
  EXPECT_FALSE(folder.ReadAt("Fifo.dat", 0, 4));
  EXPECT_FALSE(folder.ReadAt("Link.dat", 0, 4));
  // A read of a few bytes is not held to the whole-file limit; the hole in the sparse file reads
  // as zeros.
  EXPECT_EQ(folder.ReadAt("Huge.dat", 0, 4), std::string(4, '\0'));
}

TEST(DataFolder, AFileOfAnotherAccountThatCannotBeReadIsNotMissing) {
  TempFolder dir;
  dir.Write("Class.dat", "x");
  ASSERT_EQ(::chmod((dir / "Class.dat").c_str(), 0600), 0);
  // The folder is open to everyone, so that the file's own mode, 0600, is what stops the other
  // account.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  TDiskFolder folder(dir.Path());
  bool passed = false;
  if (!RunAsAnotherAccount([&] { return folder.ReadAll("Class.dat").Status == TReadStatus::kUnreadable; }, passed))
    GTEST_SKIP() << "needs root to run a check as another account";
  EXPECT_TRUE(passed) << "an unreadable file must read as unreadable, not as missing";
}

// A link in a data file's place, even a dangling one, is never written
// through: the bytes of a pupil's session must not land in another file.
TEST(DataFolder, WritesNeverFollowALink) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  dir.Write("victim", "keep");
  // The two links fail in different ways if followed: the first would change victim, the second
  // would create a new file.
  std::filesystem::create_symlink(dir / "victim", dir / "Statist.prn");
  std::filesystem::create_symlink(dir / "created-by-link", dir / "Class.dat");
  EXPECT_FALSE(folder.Append("Statist.prn", "x"));
  EXPECT_FALSE(folder.Replace("Statist.prn", "x"));
  EXPECT_FALSE(folder.Append("Class.dat", "x"));
  EXPECT_FALSE(folder.Replace("Class.dat", "x"));
  EXPECT_EQ(dir.Read("victim"), "keep");
  EXPECT_FALSE(dir.Has("created-by-link"));
  // A rename over the link would spare victim but put a plain file in the link's place, so the
  // link itself is checked too.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "Statist.prn"));
  ASSERT_EQ(::mkfifo((dir / "Fifo.prn").c_str(), 0644), 0);
  EXPECT_FALSE(folder.Append("Fifo.prn", "x")) << "and a FIFO is not a log";
}

TEST(DataFolder, StaleTemporariesOfOurFilesAreRemoved) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  // The time is set after the write, because writing would move it to the present again.
  const auto age = [&](std::string_view name, std::chrono::minutes by) {
    dir.Write(name, "t");
    std::filesystem::last_write_time(dir / name, std::filesystem::file_time_type::clock::now() - by);
  };
  age(".Indexes.Dat.123456.tmp", std::chrono::minutes(5));  // ours, left by a crash
  age(".Clas7.dat.99.tmp", std::chrono::minutes(5));        // ours
  age(".Class.dat.42.tmp", std::chrono::minutes(0));        // ours, but a rewrite may be under way
  age(".notes.txt.1.tmp", std::chrono::minutes(5));         // not a data file
  age(".Class.dat.x1.tmp", std::chrono::minutes(5));        // not our pattern
  age("Class.dat.1.tmp", std::chrono::minutes(5));          // not hidden
  // The predicate is asked about the name inside the temporary's name: for .notes.txt.1.tmp it
  // sees notes.txt and declines. It accepts everything else, so the other three files are kept for
  // their age, their pattern or their missing dot.
  const auto isDataFile = [](std::string_view name) { return name != "notes.txt"; };
  // The plus turns the lambda, which captures nothing, into a plain function pointer.
  EXPECT_EQ(folder.RemoveStaleTemporaries(+isDataFile), 2u);
  EXPECT_FALSE(dir.Has(".Indexes.Dat.123456.tmp"));
  EXPECT_FALSE(dir.Has(".Clas7.dat.99.tmp"));
  for (const char* kept : {".Class.dat.42.tmp", ".notes.txt.1.tmp", ".Class.dat.x1.tmp", "Class.dat.1.tmp"})
    EXPECT_TRUE(dir.Has(kept)) << kept;
}

TEST(DataFolder, CopyTakesTheBytesAndModeOfTheSourceAndReplacesTheTarget) {
  TempFolder dir;
  TDiskFolder folder(dir.Path());
  // Larger than one read of the copy loop, with every byte value.
  std::string log;
  // 7 and 256 share no factor, so the values 0, 7, 14 and so on pass through all 256 bytes before
  // they repeat.
  for (int i = 0; i < 200000; ++i) log += static_cast<char>(i * 7 % 256);
  dir.Write("statist.prn", log);
  dir.Write("Statist.bak", "older copy");
  // 0600 differs from every mode tried below, so a copy that kept the target's mode would show at
  // once.
  ASSERT_EQ(::chmod((dir / "Statist.bak").c_str(), 0600), 0);
  for (const mode_t mode : {0660u, 0644u, 0640u}) {
    ASSERT_EQ(::chmod((dir / "statist.prn").c_str(), mode), 0);
    ASSERT_TRUE(folder.Copy("Statist.prn", "Statist.bak")) << std::oct << mode;
    EXPECT_EQ(dir.Read("Statist.bak"), log);
    EXPECT_EQ(ModeOf(dir / "Statist.bak"), mode) << "the copy has the source's mode, not the replaced file's";
    EXPECT_EQ(dir.Read("statist.prn"), log) << "the source stays";
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << "no temporary file is left";
}

TEST(DataFolder, ACopyThatCannotBeMadeLeavesTheTargetAsItWas) {
  struct Case {
    const char* name;
    std::function<void(TempFolder&)> prepare;
  };
  const Case cases[] = {
      {"no source", [](TempFolder&) {}},
      {"a folder as the source", [](TempFolder& dir) { std::filesystem::create_directory(dir / "Statist.prn"); }},
      {"a link as the source",
       [](TempFolder& dir) {
         dir.Write("elsewhere", "x");
         std::filesystem::create_symlink(dir / "elsewhere", dir / "Statist.prn");
       }},
      {"a link as the target",
       [](TempFolder& dir) {
         dir.Write("Statist.prn", "log");
         std::filesystem::create_symlink(dir / "victim", dir / "Statist.bak");
       }},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    TDiskFolder folder(dir.Path());
    dir.Write("victim", "keep");
    c.prepare(dir);
    // When the case has made Statist.bak a link to victim, the older copy is not written, as it
    // could land in victim and spoil the check.
    const bool linkTarget = std::filesystem::is_symlink(dir / "Statist.bak");
    if (!linkTarget) dir.Write("Statist.bak", "older copy");
    EXPECT_FALSE(folder.Copy("Statist.prn", "Statist.bak")) << c.name;
    EXPECT_EQ(dir.Read("victim"), "keep") << c.name;
    if (linkTarget) {
      EXPECT_TRUE(std::filesystem::is_symlink(dir / "Statist.bak")) << c.name;
    } else {
      EXPECT_EQ(dir.Read("Statist.bak"), "older copy") << c.name;
    }
  }
}
