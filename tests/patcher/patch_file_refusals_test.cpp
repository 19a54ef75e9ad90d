// PatchFile refusing a file (one it cannot open, its own executable) and
// failing on one: reads, writes and times refused, a file cut short
// meanwhile, no memory for the reads, an empty name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "patch_file_runs.h"
#include "patcher/disk_file.h"
#include "patcher/patch_file.h"
#include "patcher/patch_target.h"
#include "support/param_name.h"

namespace patcher {
namespace {

TEST(PatchFile, ShowsTheNameAsTypedInCapitals) {
  EXPECT_EQ(RunPatcher({"c:\\prog\\game.exe"}).Output, Reported("Error: File C:\\PROG\\GAME.EXE not found. "));
}

struct TUnopenableCase {
  std::string what;
  mode_t Mode;  // of the file made before the run; 0 for none
  bool Folder;
};

void PrintTo(const TUnopenableCase& c, std::ostream* os) { *os << c.what; }

class PatchFileUnopenableTest : public testing::TestWithParam<TUnopenableCase> {};

TEST_P(PatchFileUnopenableTest, ReportsNotFoundAndLeavesTheFile) {
  const TUnopenableCase& c = GetParam();
  TScratchFolder folder;
  const std::string path = folder.PathOf("game.exe");
  const std::string before = Content(200, {{50, kUnpatched}});
  if (c.Folder) {
    std::filesystem::create_directory(path);
  } else if (c.Mode != 0) {
    folder.Write("game.exe", before);
    ASSERT_EQ(chmod(path.c_str(), c.Mode), 0);
  }
  const TRun run = RunPatcher({path});
  EXPECT_EQ(run.Output, Reported(WithName(kNotFoundMessage, Capitals(path)))) << c.what;
  EXPECT_EQ(run.ExitCode, 0);
  if (c.Mode != 0) {
    EXPECT_TRUE(folder.Read("game.exe") == before) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchFileUnopenableTest,
                         testing::Values(TUnopenableCase{"missing file", 0, false},
                                         TUnopenableCase{"read-only file", 0444, false},
                                         TUnopenableCase{"read-only, executable file", 0555, false},
                                         TUnopenableCase{"a folder", 0, true}),
                         testing_support::NameFromWhat());

struct TGuardCase {
  std::string Parameter;
};

void PrintTo(const TGuardCase& c, std::ostream* os) { *os << c.Parameter; }

class PatchFileSelfGuardTest : public testing::TestWithParam<TGuardCase> {};

TEST_P(PatchFileSelfGuardTest, RefusesItsOwnNameInAnyFolderAndCase) {
  int opened = 0;
  const TPatchEnvironment watched{[&](const std::string& name) {
                                    ++opened;
                                    return OpenForPatching(name);
                                  },
                                  AllocateReadBuffer};
  const TRun run = RunPatcher({GetParam().Parameter}, watched);
  EXPECT_EQ(run.Output, Reported(kOwnMessage)) << GetParam().Parameter;
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchFileSelfGuardTest,
                         testing::Values(TGuardCase{"/opt/zunta/korvel"}, TGuardCase{"korvel"},
                                         TGuardCase{"/nowhere/at/all/KORVEL"}, TGuardCase{"../KorVel"},
                                         TGuardCase{"C:\\TOOLS\\KORVEL"}, TGuardCase{"C:KORVEL"}),
                         [](const testing::TestParamInfo<TGuardCase>& guard) {
                           return testing_support::ParamName(guard.param.Parameter);
                         });

TEST(PatchFile, SelfGuardHoldsForAnExistingCopyInAnotherFolder) {
  TScratchFolder folder;
  const std::string before = Content(200, {{50, kUnpatched}});
  folder.Write("Korvel", before);
  EXPECT_EQ(RunPatcher({folder.PathOf("Korvel")}).Output, Reported(kOwnMessage));
  EXPECT_TRUE(folder.Read("Korvel") == before);
}

// Wraps the real file and makes one kind of operation fail.
enum class TFault {
  kNone,
  kFirstRead,
  kSecondRead,
  kLastRead,
  kReadTimes,
  kWrite,
  kWriteFirstFiveBytesOnly,
  kSetTimes,
  kFlush
};

class TFaultyFile final : public TPatchTarget {
 public:
  TFaultyFile(std::unique_ptr<TPatchTarget> inner, TFault fault) : inner_(std::move(inner)), fault_(fault) {}

  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override {
    ++reads_;
    if ((fault_ == TFault::kFirstRead && reads_ == 1) || (fault_ == TFault::kSecondRead && reads_ == 2))
      return std::nullopt;
    const auto count = inner_->ReadAt(position, buffer);
    if (fault_ == TFault::kLastRead && count && *count < buffer.size()) return std::nullopt;
    return count;
  }
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override {
    if (fault_ == TFault::kWrite) return false;
    if (fault_ == TFault::kWriteFirstFiveBytesOnly) {
      inner_->WriteAt(position, bytes.first(5));
      return false;
    }
    return inner_->WriteAt(position, bytes);
  }
  std::optional<TFileTimes> ReadTimes() override {
    return fault_ == TFault::kReadTimes ? std::nullopt : inner_->ReadTimes();
  }
  bool SetTimes(const TFileTimes& times) override { return fault_ != TFault::kSetTimes && inner_->SetTimes(times); }
  bool Flush() override { return fault_ != TFault::kFlush && inner_->Flush(); }

 private:
  std::unique_ptr<TPatchTarget> inner_;
  TFault fault_;
  int reads_ = 0;
};

struct TFaultCase {
  std::string what;
  TFault Fault;
  std::string Before;
  std::string Message;
  std::string After;
};

void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.what; }

class PatchFileFaultTest : public testing::TestWithParam<TFaultCase> {};

TEST_P(PatchFileFaultTest, ReportsTheFailureInsteadOfAnOutcome) {
  const TFaultCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("game.exe", c.Before);
  const std::string path = folder.PathOf("game.exe");
  const timespec times[2] = {{1000000000, 5}, {1300000000, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  const TPatchEnvironment faulty{[&](const std::string& name) -> std::unique_ptr<TPatchTarget> {
                                   auto file = OpenForPatching(name);
                                   if (!file) return nullptr;
                                   return std::make_unique<TFaultyFile>(std::move(file), c.Fault);
                                 },
                                 AllocateReadBuffer};
  const TRun run = RunPatcher({path}, faulty);
  EXPECT_EQ(run.Output, Reported(WithName(c.Message, Capitals(path)))) << c.what;
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(folder.Read("game.exe") == c.After) << c.what;

  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  if (c.Fault != TFault::kSetTimes) {  // otherwise the time is whatever the write left
    EXPECT_EQ(after.st_mtim.tv_sec, 1300000000) << c.what;
    EXPECT_EQ(after.st_mtim.tv_nsec, 123456789) << c.what;
  }
}

const std::string kReadFailedMessage = "Error: File %s could not be read; it has not been changed.";
// The sequence at 65517 is cut by the first read, so it is found only if the second one succeeds.
const std::string kLong = Content(70000, {{65517, kUnpatched}});
const std::string kShort = Content(300, {{20, kUnpatched}});

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchFileFaultTest,
    testing::Values(
        TFaultCase{"nothing fails", TFault::kNone, kShort, kPatchedMessage, Repaired(kShort, 20)},
        TFaultCase{"first read, file without either", TFault::kFirstRead, Content(300), kReadFailedMessage,
                   Content(300)},
        TFaultCase{"second read of a long file", TFault::kSecondRead, kLong, kReadFailedMessage, kLong},
        TFaultCase{"second read, after the patched form was seen", TFault::kSecondRead,
                   Content(70000, {{100, kPatched}}), kReadFailedMessage, Content(70000, {{100, kPatched}})},
        TFaultCase{"last read of a long file without either", TFault::kLastRead, Content(70000), kReadFailedMessage,
                   Content(70000)},
        TFaultCase{"file times unreadable", TFault::kReadTimes, kShort,
                   "Error: The date and time of file %s could not be read; it has not been changed.", kShort},
        TFaultCase{"write refused", TFault::kWrite, kShort,
                   "Error: File %s could not be written; it has not been patched.", kShort},
        TFaultCase{"write broken off after five bytes", TFault::kWriteFirstFiveBytesOnly, kShort,
                   "Error: File %s could not be written; it has not been patched.", kShort},
        TFaultCase{"file times not restored", TFault::kSetTimes, kShort,
                   "Error: File %s was patched, but its date and time could not be kept.", Repaired(kShort, 20)},
        TFaultCase{"change not made durable", TFault::kFlush, kShort,
                   "Error: File %s may not be patched: the change could not be saved to disk.", Repaired(kShort, 20)}),
    testing_support::NameFromWhat());

// Another program cuts the file short after the patcher has opened it, so
// that bytes it expects to read are gone.
class PatchFileCutShortTest : public testing::TestWithParam<std::size_t> {};

TEST_P(PatchFileCutShortTest, IsReportedAsUnreadableAndChangesNothing) {
  TScratchFolder folder;
  const std::string before = Content(200000, {{150000, kUnpatched}});
  folder.Write("game.exe", before);
  const std::string path = folder.PathOf("game.exe");
  const std::size_t cutTo = GetParam();
  const TPatchEnvironment cutting{[&](const std::string& name) {
                                    auto file = OpenForPatching(name);
                                    EXPECT_EQ(::truncate(name.c_str(), static_cast<off_t>(cutTo)), 0);
                                    return file;
                                  },
                                  AllocateReadBuffer};
  const TRun run = RunPatcher({path}, cutting);
  EXPECT_EQ(run.Output, Reported(WithName(kReadFailedMessage, Capitals(path))));
  EXPECT_TRUE(folder.Read("game.exe") == before.substr(0, cutTo));
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchFileCutShortTest, testing::Values(0, 5000, 140000));

TEST(PatchFile, AMissingReadBufferIsReportedAndNothingIsOpened) {
  TScratchFolder folder;
  const std::string before = Content(300, {{20, kUnpatched}});
  folder.Write("game.exe", before);
  const std::string path = folder.PathOf("game.exe");
  int opened = 0;
  const TPatchEnvironment noMemory{[&](const std::string& name) {
                                     ++opened;
                                     return OpenForPatching(name);
                                   },
                                   [] { return std::unique_ptr<TReadBuffer>(); }};
  const TRun run = RunPatcher({path}, noMemory);
  EXPECT_EQ(run.Output,
            Reported("Error: Not enough memory to read file " + Capitals(path) + "; it has not been changed."));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(folder.Read("game.exe") == before);
}

TEST(PatchFile, AnEmptyNameIsReportedAsSuchAndNothingIsOpened) {
  int opened = 0;
  const TPatchEnvironment watched{[&](const std::string& name) {
                                    ++opened;
                                    return OpenForPatching(name);
                                  },
                                  AllocateReadBuffer};
  const TRun run = RunPatcher({""}, watched);
  EXPECT_EQ(run.Output, Reported("Error: The file name is empty; name the executable to patch."));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace patcher
