#include "patcher/patch_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "patcher/disk_file.h"
#include "patcher/sequences.h"
#include "support/param_name.h"
#include "support/temp_folder.h"

namespace patcher {
namespace {

const std::string kBanner =
    "\r\nRuntime Error 200 fixer for Borland Pascal programs\r\n"
    "Changes the delay-loop divisor in place; size, date and time are kept.\r\n\r\n";

// The whole output of a run that ends with `message`.
std::string Reported(const std::string& message) { return kBanner + "\r\n" + message + "\r\n\r\n"; }

const std::string kOwnPath = "/opt/zunta/korvel";

using TScratchFolder = testing_support::TempFolder;

// The name as the patcher shows it: ASCII letters capitalised.
std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string AsText(const TSequence& sequence) { return {sequence.begin(), sequence.end()}; }
const std::string kUnpatched = AsText(UnpatchedSequence);
const std::string kPatched = AsText(PatchedSequence);

using TInserts = std::vector<std::pair<std::size_t, std::string>>;

// `size` bytes of filler holding neither sequence, with each insert placed at
// its offset (cut at the end of the file).
std::string Content(std::size_t size, const TInserts& inserts = {}) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 199);
  for (const auto& [offset, insert] : inserts) bytes.replace(offset, insert.size(), insert);
  bytes.resize(size);
  return bytes;
}

// `bytes` with the sixth byte of the occurrence at `offset` repaired.
std::string Repaired(std::string bytes, std::size_t offset) {
  bytes[offset + 5] = static_cast<char>(0x7E);
  return bytes;
}

struct TRun {
  std::string output;
  int exitCode;
};

TRun RunPatcher(std::vector<std::string> parameters, const TPatchEnvironment& environment = DiskEnvironment()) {
  std::ostringstream out;
  const int exitCode = PatchFile(parameters, kOwnPath, out, environment);
  return {out.str(), exitCode};
}

std::string WithName(std::string message, const std::string& shownName) {
  const auto at = message.find("%s");
  if (at != std::string::npos) message.replace(at, 2, shownName);
  return message;
}

const std::string kNotFoundMessage = "Error: File %s not found. ";
const std::string kPatchedMessage = "Program %s successfully patched !";
const std::string kAlreadyMessage = "File %s has already been patched with KORVEL.";
const std::string kNotNeededMessage = "File %s does not require a patch";
const std::string kOwnMessage = "Error: This executable won't patch itself !";

TEST(PatchFile, WithoutParameterShowsUsageAndTouchesNothing) {
  int opened = 0;
  int allocated = 0;
  const TPatchEnvironment watched{[&](const std::string& name) {
                                    ++opened;
                                    return OpenForPatching(name);
                                  },
                                  [&] {
                                    ++allocated;
                                    return AllocateReadBuffer();
                                  }};
  const TRun run = RunPatcher({}, watched);
  EXPECT_EQ(run.output, kBanner + "Usage: KORVEL <executable_filename>\r\n\r\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(allocated, 0);
}

struct TOneRunCase {
  std::string what;
  std::string before;
  std::string message;  // %s stands for the shown name
  std::string after;
};

void PrintTo(const TOneRunCase& c, std::ostream* os) { *os << c.what; }

class PatchFileRunTest : public testing::TestWithParam<TOneRunCase> {};

TEST_P(PatchFileRunTest, ReportsAndChangesAtMostTheSixthByte) {
  const TOneRunCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("game.exe", c.before);
  const std::string path = folder.PathOf("game.exe");

  const TRun run = RunPatcher({path});
  EXPECT_EQ(run.output, Reported(WithName(c.message, Capitals(path)))) << c.what;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(folder.Read("game.exe") == c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchFileRunTest,
    testing::Values(TOneRunCase{"empty file", "", kNotNeededMessage, ""},
                    TOneRunCase{"neither sequence", Content(5000), kNotNeededMessage, Content(5000)},
                    TOneRunCase{"unpatched sequence", Content(5000, {{1234, kUnpatched}}), kPatchedMessage,
                                Repaired(Content(5000, {{1234, kUnpatched}}), 1234)},
                    TOneRunCase{"unpatched sequence at the very end", Content(5000, {{4994, kUnpatched}}),
                                kPatchedMessage, Repaired(Content(5000, {{4994, kUnpatched}}), 4994)},
                    TOneRunCase{"whole file is the unpatched sequence", kUnpatched, kPatchedMessage, kPatched},
                    TOneRunCase{"patched sequence only", Content(5000, {{10, kPatched}}), kAlreadyMessage,
                                Content(5000, {{10, kPatched}})},
                    TOneRunCase{"unpatched after a patched one", Content(9000, {{100, kPatched}, {8000, kUnpatched}}),
                                kPatchedMessage, Repaired(Content(9000, {{100, kPatched}, {8000, kUnpatched}}), 8000)},
                    TOneRunCase{"straddling two reads, 3 bytes before the end of the first",
                                Content(70000, {{65517, kUnpatched}}), kPatchedMessage,
                                Repaired(Content(70000, {{65517, kUnpatched}}), 65517)},
                    TOneRunCase{"patched, straddling two reads", Content(70000, {{65517, kPatched}}), kAlreadyMessage,
                                Content(70000, {{65517, kPatched}})},
                    TOneRunCase{"exactly 65520 bytes without it", Content(65520), kNotNeededMessage, Content(65520)},
                    TOneRunCase{"exactly 65520 bytes, unpatched at its end", Content(65520, {{65514, kUnpatched}}),
                                kPatchedMessage, Repaired(Content(65520, {{65514, kUnpatched}}), 65514)},
                    TOneRunCase{"exactly 65520 bytes, patched at its end", Content(65520, {{65514, kPatched}}),
                                kAlreadyMessage, Content(65520, {{65514, kPatched}})},
                    TOneRunCase{"five bytes of it at the end only", Content(100, {{95, kUnpatched.substr(0, 5)}}),
                                kNotNeededMessage, Content(100, {{95, kUnpatched.substr(0, 5)}})}),
    testing_support::NameFromWhat());

struct TRepeatCase {
  std::string what;
  std::string before;
  std::vector<std::string> messages;  // one per run
  std::string after;
};

void PrintTo(const TRepeatCase& c, std::ostream* os) { *os << c.what; }

class PatchFileRepeatTest : public testing::TestWithParam<TRepeatCase> {};

TEST_P(PatchFileRepeatTest, PatchesOneOccurrencePerRun) {
  const TRepeatCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("prog.exe", c.before);
  const std::string path = folder.PathOf("prog.exe");
  for (std::size_t i = 0; i < c.messages.size(); ++i)
    EXPECT_EQ(RunPatcher({path}).output, Reported(WithName(c.messages[i], Capitals(path))))
        << c.what << ", run " << i + 1;
  EXPECT_TRUE(folder.Read("prog.exe") == c.after) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchFileRepeatTest,
    testing::Values(TRepeatCase{"one occurrence patched twice",
                                Content(3000, {{700, kUnpatched}}),
                                {kPatchedMessage, kAlreadyMessage, kAlreadyMessage},
                                Repaired(Content(3000, {{700, kUnpatched}}), 700)},
                    TRepeatCase{
                        "two occurrences need two runs",
                        Content(90000, {{500, kUnpatched}, {80000, kUnpatched}}),
                        {kPatchedMessage, kPatchedMessage, kAlreadyMessage},
                        Repaired(Repaired(Content(90000, {{500, kUnpatched}, {80000, kUnpatched}}), 500), 80000)}),
    testing_support::NameFromWhat());

TEST(PatchFile, TheFirstOfTwoOccurrencesIsPatchedFirst) {
  TScratchFolder folder;
  const std::string before = Content(90000, {{500, kUnpatched}, {80000, kUnpatched}});
  folder.Write("prog.exe", before);
  RunPatcher({folder.PathOf("prog.exe")});
  EXPECT_TRUE(folder.Read("prog.exe") == Repaired(before, 500));
}

TEST(PatchFile, KeepsSizeAndLastWriteTimeToTheNanosecond) {
  TScratchFolder folder;
  const std::string before = Content(70000, {{65517, kUnpatched}});
  folder.Write("game.exe", before);
  const std::string path = folder.PathOf("game.exe");
  const timespec times[2] = {{1000000000, 111111111}, {1234567890, 987654321}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  EXPECT_EQ(RunPatcher({path}).output, Reported(WithName(kPatchedMessage, Capitals(path))));

  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, 70000);
  EXPECT_EQ(after.st_mtim.tv_sec, 1234567890);
  EXPECT_EQ(after.st_mtim.tv_nsec, 987654321);
  EXPECT_TRUE(folder.Read("game.exe") == Repaired(before, 65517));
}

TEST(PatchFile, OnlyTheFirstParameterIsUsed) {
  TScratchFolder folder;
  folder.Write("a.exe", Content(100));
  folder.Write("b.exe", Content(100, {{3, kUnpatched}}));
  const std::string first = folder.PathOf("a.exe");
  EXPECT_EQ(RunPatcher({first, folder.PathOf("b.exe")}).output, Reported(WithName(kNotNeededMessage, Capitals(first))));
  EXPECT_TRUE(folder.Read("b.exe") == Content(100, {{3, kUnpatched}}));
}

TEST(PatchFile, ShowsTheNameAsTypedInCapitals) {
  EXPECT_EQ(RunPatcher({"c:\\prog\\game.exe"}).output, Reported("Error: File C:\\PROG\\GAME.EXE not found. "));
}

struct TUnopenableCase {
  std::string what;
  mode_t mode;  // of the file made before the run; 0 for none
  bool folder;
};

void PrintTo(const TUnopenableCase& c, std::ostream* os) { *os << c.what; }

class PatchFileUnopenableTest : public testing::TestWithParam<TUnopenableCase> {};

TEST_P(PatchFileUnopenableTest, ReportsNotFoundAndLeavesTheFile) {
  const TUnopenableCase& c = GetParam();
  TScratchFolder folder;
  const std::string path = folder.PathOf("game.exe");
  const std::string before = Content(200, {{50, kUnpatched}});
  if (c.folder) {
    std::filesystem::create_directory(path);
  } else if (c.mode != 0) {
    folder.Write("game.exe", before);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
  }
  const TRun run = RunPatcher({path});
  EXPECT_EQ(run.output, Reported(WithName(kNotFoundMessage, Capitals(path)))) << c.what;
  EXPECT_EQ(run.exitCode, 0);
  if (c.mode != 0) {
    EXPECT_TRUE(folder.Read("game.exe") == before) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchFileUnopenableTest,
                         testing::Values(TUnopenableCase{"missing file", 0, false},
                                         TUnopenableCase{"read-only file", 0444, false},
                                         TUnopenableCase{"read-only, executable file", 0555, false},
                                         TUnopenableCase{"a folder", 0, true}),
                         testing_support::NameFromWhat());

TEST(PatchFile, ReadsAFileWritableByItsOwnerOnly) {
  TScratchFolder folder;
  const std::string path = folder.PathOf("game.exe");
  folder.Write("game.exe", Content(200, {{50, kUnpatched}}));
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(RunPatcher({path}).output, Reported(WithName(kPatchedMessage, Capitals(path))));
}

struct TGuardCase {
  std::string parameter;
};

void PrintTo(const TGuardCase& c, std::ostream* os) { *os << c.parameter; }

class PatchFileSelfGuardTest : public testing::TestWithParam<TGuardCase> {};

TEST_P(PatchFileSelfGuardTest, RefusesItsOwnNameInAnyFolderAndCase) {
  int opened = 0;
  const TPatchEnvironment watched{[&](const std::string& name) {
                                    ++opened;
                                    return OpenForPatching(name);
                                  },
                                  AllocateReadBuffer};
  const TRun run = RunPatcher({GetParam().parameter}, watched);
  EXPECT_EQ(run.output, Reported(kOwnMessage)) << GetParam().parameter;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(opened, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatchFileSelfGuardTest,
                         testing::Values(TGuardCase{"/opt/zunta/korvel"}, TGuardCase{"korvel"},
                                         TGuardCase{"/nowhere/at/all/KORVEL"}, TGuardCase{"../KorVel"},
                                         TGuardCase{"C:\\TOOLS\\KORVEL"}, TGuardCase{"C:KORVEL"}),
                         [](const testing::TestParamInfo<TGuardCase>& guard) {
                           return testing_support::ParamName(guard.param.parameter);
                         });

TEST(PatchFile, SelfGuardHoldsForAnExistingCopyInAnotherFolder) {
  TScratchFolder folder;
  const std::string before = Content(200, {{50, kUnpatched}});
  folder.Write("Korvel", before);
  EXPECT_EQ(RunPatcher({folder.PathOf("Korvel")}).output, Reported(kOwnMessage));
  EXPECT_TRUE(folder.Read("Korvel") == before);
}

// Wraps the real file and makes one kind of operation fail.
enum class TFault { None, FirstRead, SecondRead, LastRead, ReadTimes, Write, WriteFirstFiveBytesOnly, SetTimes, Flush };

class TFaultyFile final : public TPatchTarget {
 public:
  TFaultyFile(std::unique_ptr<TPatchTarget> inner, TFault fault) : inner_(std::move(inner)), fault_(fault) {}

  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override {
    ++reads_;
    if ((fault_ == TFault::FirstRead && reads_ == 1) || (fault_ == TFault::SecondRead && reads_ == 2))
      return std::nullopt;
    const auto count = inner_->ReadAt(position, buffer);
    if (fault_ == TFault::LastRead && count && *count < buffer.size()) return std::nullopt;
    return count;
  }
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override {
    if (fault_ == TFault::Write) return false;
    if (fault_ == TFault::WriteFirstFiveBytesOnly) {
      inner_->WriteAt(position, bytes.first(5));
      return false;
    }
    return inner_->WriteAt(position, bytes);
  }
  std::optional<TFileTimes> ReadTimes() override {
    return fault_ == TFault::ReadTimes ? std::nullopt : inner_->ReadTimes();
  }
  bool SetTimes(const TFileTimes& times) override { return fault_ != TFault::SetTimes && inner_->SetTimes(times); }
  bool Flush() override { return fault_ != TFault::Flush && inner_->Flush(); }

 private:
  std::unique_ptr<TPatchTarget> inner_;
  TFault fault_;
  int reads_ = 0;
};

struct TFaultCase {
  std::string what;
  TFault fault;
  std::string before;
  std::string message;
  std::string after;
};

void PrintTo(const TFaultCase& c, std::ostream* os) { *os << c.what; }

class PatchFileFaultTest : public testing::TestWithParam<TFaultCase> {};

TEST_P(PatchFileFaultTest, ReportsTheFailureInsteadOfAnOutcome) {
  const TFaultCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("game.exe", c.before);
  const std::string path = folder.PathOf("game.exe");
  const timespec times[2] = {{1000000000, 5}, {1300000000, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  const TPatchEnvironment faulty{[&](const std::string& name) -> std::unique_ptr<TPatchTarget> {
                                   auto file = OpenForPatching(name);
                                   if (!file) return nullptr;
                                   return std::make_unique<TFaultyFile>(std::move(file), c.fault);
                                 },
                                 AllocateReadBuffer};
  const TRun run = RunPatcher({path}, faulty);
  EXPECT_EQ(run.output, Reported(WithName(c.message, Capitals(path)))) << c.what;
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(folder.Read("game.exe") == c.after) << c.what;

  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  if (c.fault != TFault::SetTimes) {  // otherwise the time is whatever the write left
    EXPECT_EQ(after.st_mtim.tv_sec, 1300000000) << c.what;
    EXPECT_EQ(after.st_mtim.tv_nsec, 123456789) << c.what;
  }
}

const std::string kReadFailedMessage = "Error: File %s could not be read; it has not been changed.";
const std::string kLong = Content(70000, {{65517, kUnpatched}});
const std::string kShort = Content(300, {{20, kUnpatched}});

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchFileFaultTest,
    testing::Values(
        TFaultCase{"nothing fails", TFault::None, kShort, kPatchedMessage, Repaired(kShort, 20)},
        TFaultCase{"first read, file without either", TFault::FirstRead, Content(300), kReadFailedMessage,
                   Content(300)},
        TFaultCase{"second read of a long file", TFault::SecondRead, kLong, kReadFailedMessage, kLong},
        TFaultCase{"second read, after the patched form was seen", TFault::SecondRead,
                   Content(70000, {{100, kPatched}}), kReadFailedMessage, Content(70000, {{100, kPatched}})},
        TFaultCase{"last read of a long file without either", TFault::LastRead, Content(70000), kReadFailedMessage,
                   Content(70000)},
        TFaultCase{"file times unreadable", TFault::ReadTimes, kShort,
                   "Error: The date and time of file %s could not be read; it has not been changed.", kShort},
        TFaultCase{"write refused", TFault::Write, kShort,
                   "Error: File %s could not be written; it has not been patched.", kShort},
        TFaultCase{"write broken off after five bytes", TFault::WriteFirstFiveBytesOnly, kShort,
                   "Error: File %s could not be written; it has not been patched.", kShort},
        TFaultCase{"file times not restored", TFault::SetTimes, kShort,
                   "Error: File %s was patched, but its date and time could not be kept.", Repaired(kShort, 20)},
        TFaultCase{"change not made durable", TFault::Flush, kShort,
                   "Error: File %s may not be patched: the change could not be saved to disk.", Repaired(kShort, 20)}),
    testing_support::NameFromWhat());

// Wraps the real file and notes where each read started.
class TWatchedFile final : public TPatchTarget {
 public:
  TWatchedFile(std::unique_ptr<TPatchTarget> inner, std::vector<std::int64_t>& reads)
      : inner_(std::move(inner)), reads_(reads) {}
  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override {
    reads_.push_back(position);
    return inner_->ReadAt(position, buffer);
  }
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override {
    return inner_->WriteAt(position, bytes);
  }
  std::optional<TFileTimes> ReadTimes() override { return inner_->ReadTimes(); }
  bool SetTimes(const TFileTimes& times) override { return inner_->SetTimes(times); }
  bool Flush() override { return inner_->Flush(); }

 private:
  std::unique_ptr<TPatchTarget> inner_;
  std::vector<std::int64_t>& reads_;
};

struct TOnePassCase {
  std::string what;
  std::string before;
  std::string message;
};

void PrintTo(const TOnePassCase& c, std::ostream* os) { *os << c.what; }

class PatchFileOnePassTest : public testing::TestWithParam<TOnePassCase> {};

// Four reads: three whole ones of 65520 bytes, each 5 bytes back from the end
// of the one before, and a short last one.
constexpr std::size_t kFourReads = 3 * 65515 + 1000;

TEST_P(PatchFileOnePassTest, ReadsTheFileOnce) {
  const TOnePassCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("game.exe", c.before);
  const std::string path = folder.PathOf("game.exe");
  std::vector<std::int64_t> reads;
  const TPatchEnvironment watched{[&](const std::string& name) -> std::unique_ptr<TPatchTarget> {
                                    auto file = OpenForPatching(name);
                                    if (!file) return nullptr;
                                    return std::make_unique<TWatchedFile>(std::move(file), reads);
                                  },
                                  AllocateReadBuffer};
  EXPECT_EQ(RunPatcher({path}, watched).output, Reported(WithName(c.message, Capitals(path)))) << c.what;
  EXPECT_EQ(reads, (std::vector<std::int64_t>{0, 65515, 2 * 65515, 3 * 65515})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchFileOnePassTest,
    testing::Values(
        TOnePassCase{"neither sequence", Content(kFourReads), kNotNeededMessage},
        TOnePassCase{"patched at the end", Content(kFourReads, {{kFourReads - 6, kPatched}}), kAlreadyMessage},
        TOnePassCase{"unpatched at the end", Content(kFourReads, {{kFourReads - 6, kUnpatched}}), kPatchedMessage}),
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
  EXPECT_EQ(run.output, Reported(WithName(kReadFailedMessage, Capitals(path))));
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
  EXPECT_EQ(run.output,
            Reported("Error: Not enough memory to read file " + Capitals(path) + "; it has not been changed."));
  EXPECT_EQ(run.exitCode, 0);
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
  EXPECT_EQ(run.output, Reported("Error: The file name is empty; name the executable to patch."));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace patcher
