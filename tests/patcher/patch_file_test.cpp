// PatchFile on real files: what each run reports and changes, that it keeps
// size and times, and that it reads a file once.
#include "patcher/patch_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "patch_file_runs.h"
#include "patcher/disk_file.h"
#include "patcher/patch_target.h"
#include "support/param_name.h"

namespace patcher {
namespace {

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
  EXPECT_EQ(run.Output, kBanner + "Usage: KORVEL <executable_filename>\r\n\r\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(allocated, 0);
}

struct TOneRunCase {
  std::string what;
  std::string Before;
  std::string Message;  // %s stands for the shown name
  std::string After;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stand in the namespace of
// the type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const TOneRunCase& c, std::ostream* os) { *os << c.what; }

class PatchFileRunTest : public testing::TestWithParam<TOneRunCase> {};

TEST_P(PatchFileRunTest, ReportsAndChangesAtMostTheSixthByte) {
  const TOneRunCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("game.exe", c.Before);
  const std::string path = folder.PathOf("game.exe");

  const TRun run = RunPatcher({path});
  EXPECT_EQ(run.Output, Reported(WithName(c.Message, Capitals(path)))) << c.what;
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(folder.Read("game.exe") == c.After) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchFileRunTest,
    testing::Values(
        TOneRunCase{"empty file", "", kNotNeededMessage, ""},
        TOneRunCase{"neither sequence", Content(5000), kNotNeededMessage, Content(5000)},
        TOneRunCase{"unpatched sequence", Content(5000, {{1234, kUnpatched}}), kPatchedMessage,
                    Repaired(Content(5000, {{1234, kUnpatched}}), 1234)},
        TOneRunCase{"unpatched sequence at the very end", Content(5000, {{4994, kUnpatched}}), kPatchedMessage,
                    Repaired(Content(5000, {{4994, kUnpatched}}), 4994)},
        TOneRunCase{"whole file is the unpatched sequence", kUnpatched, kPatchedMessage, kPatched},
        TOneRunCase{"patched sequence only", Content(5000, {{10, kPatched}}), kAlreadyMessage,
                    Content(5000, {{10, kPatched}})},
        TOneRunCase{"unpatched after a patched one", Content(9000, {{100, kPatched}, {8000, kUnpatched}}),
                    kPatchedMessage, Repaired(Content(9000, {{100, kPatched}, {8000, kUnpatched}}), 8000)},
        TOneRunCase{"straddling two reads, 3 bytes before the end of the first", Content(70000, {{65517, kUnpatched}}),
                    kPatchedMessage, Repaired(Content(70000, {{65517, kUnpatched}}), 65517)},
        TOneRunCase{"patched, straddling two reads", Content(70000, {{65517, kPatched}}), kAlreadyMessage,
                    Content(70000, {{65517, kPatched}})},
        TOneRunCase{"exactly 65520 bytes without it", Content(65520), kNotNeededMessage, Content(65520)},
        TOneRunCase{"exactly 65520 bytes, unpatched at its end", Content(65520, {{65514, kUnpatched}}), kPatchedMessage,
                    Repaired(Content(65520, {{65514, kUnpatched}}), 65514)},
        TOneRunCase{"exactly 65520 bytes, patched at its end", Content(65520, {{65514, kPatched}}), kAlreadyMessage,
                    Content(65520, {{65514, kPatched}})},
        // The file is read from the system in pieces of 128 KiB, the
        // second starting at 2 * 65515.
        TOneRunCase{"unpatched across the end of the first 128 KiB", Content(3 << 17, {{131069, kUnpatched}}),
                    kPatchedMessage, Repaired(Content(3 << 17, {{131069, kUnpatched}}), 131069)},
        TOneRunCase{"unpatched across the start of the second 128 KiB", Content(3 << 17, {{131027, kUnpatched}}),
                    kPatchedMessage, Repaired(Content(3 << 17, {{131027, kUnpatched}}), 131027)},
        TOneRunCase{"patched first, unpatched four times 128 KiB later",
                    Content(5 << 17, {{65515, kPatched}, {(4 << 17) + 1, kUnpatched}}), kPatchedMessage,
                    Repaired(Content(5 << 17, {{65515, kPatched}, {(4 << 17) + 1, kUnpatched}}), (4 << 17) + 1)},
        TOneRunCase{"patched in the last bytes of a long file", Content((5 << 17) + 11, {{(5 << 17) + 5, kPatched}}),
                    kAlreadyMessage, Content((5 << 17) + 11, {{(5 << 17) + 5, kPatched}})},
        TOneRunCase{"five bytes of it at the end only", Content(100, {{95, kUnpatched.substr(0, 5)}}),
                    kNotNeededMessage, Content(100, {{95, kUnpatched.substr(0, 5)}})}),
    testing_support::NameFromWhat());

struct TRepeatCase {
  std::string what;
  std::string Before;
  std::vector<std::string> Messages;  // one per run
  std::string After;
};

void PrintTo(const TRepeatCase& c, std::ostream* os) { *os << c.what; }

class PatchFileRepeatTest : public testing::TestWithParam<TRepeatCase> {};

TEST_P(PatchFileRepeatTest, PatchesOneOccurrencePerRun) {
  const TRepeatCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("prog.exe", c.Before);
  const std::string path = folder.PathOf("prog.exe");
  for (std::size_t i = 0; i < c.Messages.size(); ++i)
    EXPECT_EQ(RunPatcher({path}).Output, Reported(WithName(c.Messages[i], Capitals(path))))
        << c.what << ", run " << i + 1;
  EXPECT_TRUE(folder.Read("prog.exe") == c.After) << c.what;
}

// With occurrences at 500 and 80000 the first run repairs one, the second run the other, and only
// the third finds nothing but patched sequences and says so. The two offsets lie in different
// reads, as the second read starts at 65515.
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

// The repeat test sees only the final contents, which would be the same in either order. This one
// looks after a single run, when the occurrence at 500 must be repaired and the one at 80000 still
// untouched.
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

  EXPECT_EQ(RunPatcher({path}).Output, Reported(WithName(kPatchedMessage, Capitals(path))));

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
  EXPECT_EQ(RunPatcher({first, folder.PathOf("b.exe")}).Output, Reported(WithName(kNotNeededMessage, Capitals(first))));
  EXPECT_TRUE(folder.Read("b.exe") == Content(100, {{3, kUnpatched}}));
}

TEST(PatchFile, ReadsAFileWritableByItsOwnerOnly) {
  TScratchFolder folder;
  const std::string path = folder.PathOf("game.exe");
  folder.Write("game.exe", Content(200, {{50, kUnpatched}}));
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(RunPatcher({path}).Output, Reported(WithName(kPatchedMessage, Capitals(path))));
}

// Wraps the real file and notes where each read started.
class TWatchedFile final : public TPatchTarget {
 public:
  // Takes over the real file but only refers to the list, which must therefore outlive this
  // object.
  TWatchedFile(std::unique_ptr<TPatchTarget> inner, std::vector<std::int64_t>& reads)
      : inner_(std::move(inner)), reads_(reads) {}
  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override {
    // The position is noted before the read is passed on, so a read that fails is listed as well.
    reads_.push_back(position);
    return inner_->ReadAt(position, buffer);
  }
  // Writes are passed on without a note; the write of the repaired byte must not appear among the
  // reads.
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override {
    return inner_->WriteAt(position, bytes);
  }
  std::optional<TFileTimes> ReadTimes() override { return inner_->ReadTimes(); }
  bool SetTimes(const TFileTimes& times) override { return inner_->SetTimes(times); }
  bool Flush() override { return inner_->Flush(); }

 private:
  std::unique_ptr<TPatchTarget> inner_;
  // The list lives in the test body, because the file itself is handed to PatchFile and the test
  // has no access to it after the run.
  std::vector<std::int64_t>& reads_;
};

struct TOnePassCase {
  std::string what;
  std::string Before;
  std::string Message;
};

void PrintTo(const TOnePassCase& c, std::ostream* os) { *os << c.what; }

class PatchFileOnePassTest : public testing::TestWithParam<TOnePassCase> {};

// Four reads: three whole ones of 65520 bytes, each 5 bytes back from the end
// of the one before, and a short last one.
constexpr std::size_t kFourReads = 3 * 65515 + 1000;

TEST_P(PatchFileOnePassTest, ReadsTheFileOnce) {
  const TOnePassCase& c = GetParam();
  TScratchFolder folder;
  folder.Write("game.exe", c.Before);
  const std::string path = folder.PathOf("game.exe");
  std::vector<std::int64_t> reads;
  const TPatchEnvironment watched{[&](const std::string& name) -> std::unique_ptr<TPatchTarget> {
                                    auto file = OpenForPatching(name);
                                    if (!file) return nullptr;
                                    return std::make_unique<TWatchedFile>(std::move(file), reads);
                                  },
                                  AllocateReadBuffer};
  EXPECT_EQ(RunPatcher({path}, watched).Output, Reported(WithName(c.Message, Capitals(path)))) << c.what;
  EXPECT_EQ(reads, (std::vector<std::int64_t>{0, 65515, 2 * 65515, 3 * 65515})) << c.what;
}

// Both sequences are placed in the last 6 bytes, so the answer is known only after the fourth
// read. With neither sequence present the whole file has to be read as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatchFileOnePassTest,
    testing::Values(
        TOnePassCase{"neither sequence", Content(kFourReads), kNotNeededMessage},
        TOnePassCase{"patched at the end", Content(kFourReads, {{kFourReads - 6, kPatched}}), kAlreadyMessage},
        TOnePassCase{"unpatched at the end", Content(kFourReads, {{kFourReads - 6, kUnpatched}}), kPatchedMessage}),
    testing_support::NameFromWhat());

}  // namespace
}  // namespace patcher
