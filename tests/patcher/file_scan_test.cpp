#include "patcher/file_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "patcher/sequences.h"
#include "support/param_name.h"

namespace patcher {
namespace {

// A file held in memory that records where each read started and can be told
// to fail one of its reads.
class TMemoryFile final : public TPatchTarget {
 public:
  explicit TMemoryFile(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override {
    readPositions_.push_back(position);
    // The position is recorded before this test, so the list's size is the number of the current
    // read, counted from 1, and a failed read is listed too.
    if (failingRead_ && readPositions_.size() == *failingRead_) return std::nullopt;
    // The buffer stays untouched here; only the returned count is wrong, one more than the buffer
    // can hold.
    if (overlongRead_) return buffer.size() + 1;
    // A negative position has to be turned away before the cast below, which would make a huge
    // unsigned number of it.
    if (position < 0) return std::nullopt;
    // Capping the start at the file's size keeps the subtraction below from wrapping around. A
    // read at or past the end therefore succeeds with a count of 0, while nullopt is kept for
    // failures.
    const auto start = std::min(bytes_.size(), static_cast<std::size_t>(position));
    const std::size_t count = std::min(buffer.size(), bytes_.size() - start);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(start), count, buffer.begin());
    return count;
  }
  // The scan is tested through reads alone, so the remaining operations just report failure and
  // leave the bytes as they are.
  bool WriteAt(std::int64_t, std::span<const std::uint8_t>) override { return false; }
  std::optional<TFileTimes> ReadTimes() override { return std::nullopt; }
  bool SetTimes(const TFileTimes&) override { return false; }
  bool Flush() override { return false; }

  void FailRead(std::size_t number) { failingRead_ = number; }  // counted from 1
  void ClaimMoreThanAsked() { overlongRead_ = true; }
  const std::vector<std::int64_t>& ReadPositions() const { return readPositions_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<std::int64_t> readPositions_;
  std::optional<std::size_t> failingRead_;
  bool overlongRead_ = false;
};

// Copies `sequence` into `bytes` at each of `offsets`, cut at the end.
void Put(std::vector<std::uint8_t>& bytes, const TSequence& sequence, const std::vector<std::size_t>& offsets) {
  // An offset near the end gives a partial copy: in 100 bytes, offset 95 receives the first five
  // bytes at 95 to 99 and drops the sixth. Later offsets overwrite earlier ones where they
  // overlap.
  for (std::size_t offset : offsets)
    for (std::size_t i = 0; i < sequence.size() && offset + i < bytes.size(); ++i) bytes[offset + i] = sequence[i];
}

// `size` bytes of filler that holds neither sequence, with `sequence` copied
// in at each of `offsets`.
std::vector<std::uint8_t> FileWith(std::size_t size, const TSequence& sequence, std::vector<std::size_t> offsets) {
  std::vector<std::uint8_t> bytes(size);
  // The values run from 0 to 250 and start over. 0xF7 is 247, so it would turn up at 247, 498 and
  // so on; putting 0 there leaves the filler without the byte both sequences start with.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251 == 0xF7 ? 0 : i % 251);
  Put(bytes, sequence, offsets);
  return bytes;
}

// The distance between the starts of two reads. A six-byte sequence starting at 65514 still ends
// inside the first read, at 65519; one starting at 65515 to 65519 is cut by it but lies whole in
// the next read, thanks to the five repeated bytes.
constexpr std::int64_t kStep = static_cast<std::int64_t>(kReadBufferSize - kReadOverlap);  // 65515

struct TScanCase {
  std::string what;
  std::size_t FileSize;
  std::vector<std::size_t> Occurrences;
  TScanOutcome Outcome;
  std::int64_t Offset;
  std::vector<std::int64_t> ReadPositions;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const TScanCase& c, std::ostream* os) { *os << c.what; }

class FileScanTest : public testing::TestWithParam<TScanCase> {};

TEST_P(FileScanTest, ReadsInOverlappingPiecesAndFindsTheFirstOccurrence) {
  const TScanCase& c = GetParam();
  TMemoryFile file(FileWith(c.FileSize, kUnpatchedSequence, c.Occurrences));
  auto buffer = std::make_unique<TReadBuffer>();
  const TScanResult result = ScanForRepair(file, *buffer);
  EXPECT_EQ(result.Outcome, c.Outcome) << c.what;
  if (c.Outcome == TScanOutcome::kUnpatched) {
    EXPECT_EQ(result.Offset, c.Offset) << c.what;
  }
  EXPECT_EQ(file.ReadPositions(), c.ReadPositions) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileScanTest,
    testing::Values(
        TScanCase{"empty file", 0, {}, TScanOutcome::kNeither, 0, {0}},
        TScanCase{"short file without it", 100, {}, TScanOutcome::kNeither, 0, {0}},
        TScanCase{"short file with it", 100, {40}, TScanOutcome::kUnpatched, 40, {0}},
        TScanCase{"whole file is the sequence", 6, {0}, TScanOutcome::kUnpatched, 0, {0}},
        TScanCase{"only five bytes of it at the end", 100, {95}, TScanOutcome::kNeither, 0, {0}},
        TScanCase{"ends the first read", 70000, {65514}, TScanOutcome::kUnpatched, 65514, {0}},
        TScanCase{"starts 3 bytes before the end of the first read",
                  70000,
                  {65517},
                  TScanOutcome::kUnpatched,
                  65517,
                  {0, kStep}},
        TScanCase{"crosses the end of the first read by one byte",
                  70000,
                  {65515},
                  TScanOutcome::kUnpatched,
                  65515,
                  {0, kStep}},
        TScanCase{"starts right after the first read", 70000, {65520}, TScanOutcome::kUnpatched, 65520, {0, kStep}},
        TScanCase{"exactly one read long, without it", 65520, {}, TScanOutcome::kNeither, 0, {0, kStep}},
        TScanCase{"exactly one read long, at its end", 65520, {65514}, TScanOutcome::kUnpatched, 65514, {0}},
        TScanCase{"in the third read",
                  200000,
                  {2 * 65515 + 100},
                  TScanOutcome::kUnpatched,
                  2 * 65515 + 100,
                  {0, kStep, 2 * kStep}},
        TScanCase{"straddling the second and third reads",
                  200000,
                  {2 * 65515 + 2},
                  TScanOutcome::kUnpatched,
                  2 * 65515 + 2,
                  {0, kStep, 2 * kStep}},
        TScanCase{
            "two occurrences: the first counts", 200000, {150000, 70000}, TScanOutcome::kUnpatched, 70000, {0, kStep}},
        TScanCase{
            "long file without it", 3 * 65515 + 5, {}, TScanOutcome::kNeither, 0, {0, kStep, 2 * kStep, 3 * kStep}}),
    testing_support::NameFromWhat());

// Files holding both forms: the first unpatched sequence wins wherever it
// lies; the first patched one counts only when there is none.
struct TMixedCase {
  std::string what;
  std::size_t FileSize;
  std::vector<std::size_t> Unpatched;
  std::vector<std::size_t> Patched;
  TScanOutcome Outcome;
  std::int64_t Offset;
  std::vector<std::int64_t> ReadPositions;
};

void PrintTo(const TMixedCase& c, std::ostream* os) { *os << c.what; }

class FileScanMixedTest : public testing::TestWithParam<TMixedCase> {};

TEST_P(FileScanMixedTest, FindsTheFirstUnpatchedElseTheFirstPatchedInOnePass) {
  const TMixedCase& c = GetParam();
  std::vector<std::uint8_t> bytes = FileWith(c.FileSize, kUnpatchedSequence, c.Unpatched);
  Put(bytes, kPatchedSequence, c.Patched);
  TMemoryFile file(std::move(bytes));
  auto buffer = std::make_unique<TReadBuffer>();
  const TScanResult result = ScanForRepair(file, *buffer);
  EXPECT_EQ(result.Outcome, c.Outcome) << c.what;
  EXPECT_EQ(result.Offset, c.Offset) << c.what;
  EXPECT_EQ(file.ReadPositions(), c.ReadPositions) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileScanMixedTest,
    testing::Values(
        TMixedCase{"patched only", 100, {}, {40}, TScanOutcome::kPatched, 40, {0}},
        TMixedCase{"patched only, straddling two reads", 70000, {}, {65517}, TScanOutcome::kPatched, 65517, {0, kStep}},
        TMixedCase{"patched only, five bytes of it at the end", 100, {}, {95}, TScanOutcome::kNeither, 0, {0}},
        TMixedCase{"two patched: the first counts",
                   200000,
                   {},
                   {150000, 70000},
                   TScanOutcome::kPatched,
                   70000,
                   {0, kStep, 2 * kStep, 3 * kStep}},
        TMixedCase{"patched, then unpatched in the same read", 300, {200}, {20}, TScanOutcome::kUnpatched, 200, {0}},
        TMixedCase{"unpatched, then patched in the same read", 300, {200}, {250}, TScanOutcome::kUnpatched, 200, {0}},
        TMixedCase{"patched early, unpatched in the third read",
                   200000,
                   {140000},
                   {10},
                   TScanOutcome::kUnpatched,
                   140000,
                   {0, kStep, 2 * kStep}},
        TMixedCase{"unpatched early, patched later: the scan stops",
                   200000,
                   {10},
                   {140000},
                   TScanOutcome::kUnpatched,
                   10,
                   {0}}),
    testing_support::NameFromWhat());

TEST(FileScan, TheSharedBytesWithAnyOtherLastByteAreNeither) {
  std::vector<std::uint8_t> bytes = FileWith(300, kUnpatchedSequence, {});
  for (int last = 0; last < 256; ++last) {
    if (last == kUnpatchedSequence.back() || last == kPatchedSequence.back()) continue;
    std::copy(kUnpatchedSequence.begin(), kUnpatchedSequence.end() - 1, bytes.begin() + 100);
    bytes[105] = static_cast<std::uint8_t>(last);
    TMemoryFile file(bytes);
    auto buffer = std::make_unique<TReadBuffer>();
    EXPECT_EQ(ScanForRepair(file, *buffer).Outcome, TScanOutcome::kNeither) << "last byte " << last;
  }
}

struct TFailingReadCase {
  std::string what;
  std::size_t FileSize;
  std::vector<std::size_t> Occurrences;
  std::size_t FailingRead;
  std::vector<std::size_t> Patched = {};
};

void PrintTo(const TFailingReadCase& c, std::ostream* os) { *os << c.what; }

class FileScanFailureTest : public testing::TestWithParam<TFailingReadCase> {};

TEST_P(FileScanFailureTest, AFailedReadIsReportedNotTakenAsAbsent) {
  const TFailingReadCase& c = GetParam();
  std::vector<std::uint8_t> bytes = FileWith(c.FileSize, kUnpatchedSequence, c.Occurrences);
  Put(bytes, kPatchedSequence, c.Patched);
  TMemoryFile file(std::move(bytes));
  file.FailRead(c.FailingRead);
  auto buffer = std::make_unique<TReadBuffer>();
  EXPECT_EQ(ScanForRepair(file, *buffer).Outcome, TScanOutcome::kReadFailed) << c.what;
  EXPECT_EQ(file.ReadPositions().size(), c.FailingRead) << "the scan stops at the failure: " << c.what;
}

// A patched form seen in the first read must not become the answer when the second fails, since an
// unpatched one could lie further on. In the last case the fourth read would only repeat the five
// bytes at 196545 to 196549 that the third already delivered, yet its failure still counts.
INSTANTIATE_TEST_SUITE_P(Cases, FileScanFailureTest,
                         testing::Values(TFailingReadCase{"first read of a short file", 100, {}, 1},
                                         TFailingReadCase{"first read of an empty file", 0, {}, 1},
                                         TFailingReadCase{"second read, sequence beyond it", 200000, {150000}, 2},
                                         TFailingReadCase{
                                             "second read, patched form in the first", 200000, {}, 2, {100}},
                                         TFailingReadCase{"last read of a long file", 3 * 65515 + 5, {}, 4}),
                         testing_support::NameFromWhat());

TEST(FileScan, AReadClaimingMoreThanTheBufferIsAFailure) {
  TMemoryFile file(FileWith(100, kUnpatchedSequence, {}));
  file.ClaimMoreThanAsked();
  auto buffer = std::make_unique<TReadBuffer>();
  EXPECT_EQ(ScanForRepair(file, *buffer).Outcome, TScanOutcome::kReadFailed);
}

}  // namespace
}  // namespace patcher
