// The file on disk: the pieces it shows are the file's bytes wherever they
// start, whether they come from its last system read or from a new one, and
// a write shows in the pieces read after it.
#include "patcher/disk_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "patch_file_runs.h"
#include "support/param_name.h"

namespace patcher {
namespace {

std::string Shown(const std::span<const std::uint8_t>& piece) { return {piece.begin(), piece.end()}; }

// The bytes a piece from `position` holds: up to a read buffer's worth.
std::string Expected(const std::string& file, std::size_t position) {
  if (position >= file.size()) return {};
  return file.substr(position, kReadBufferSize);
}

struct TPieceCase {
  std::string what;
  std::size_t FileSize;
  std::vector<std::size_t> Positions;  // asked in this order
};

void PrintTo(const TPieceCase& c, std::ostream* os) { *os << c.what; }

class DiskFilePieceTest : public testing::TestWithParam<TPieceCase> {};

constexpr std::size_t kStep = kReadBufferSize - kReadOverlap;  // 65515
constexpr std::size_t kSystem = kSystemReadSize;               // 131072

TEST_P(DiskFilePieceTest, ShowsTheFileBytesFromEveryPosition) {
  const TPieceCase& c = GetParam();
  TScratchFolder folder;
  const std::string bytes = Content(c.FileSize);
  folder.Write("game.exe", bytes);
  auto file = OpenForPatching(folder.PathOf("game.exe"));
  ASSERT_NE(file, nullptr);
  auto buffer = std::make_unique<TReadBuffer>();
  for (std::size_t position : c.Positions) {
    const auto piece = file->ReadPiece(static_cast<std::int64_t>(position), *buffer);
    ASSERT_TRUE(piece.has_value()) << c.what << ", position " << position;
    EXPECT_TRUE(Shown(*piece) == Expected(bytes, position)) << c.what << ", position " << position;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiskFilePieceTest,
    testing::Values(
        TPieceCase{"empty file", 0, {0, 0, 10}}, TPieceCase{"shorter than a piece", 1000, {0, 995, 1000, 2000}},
        TPieceCase{"the scan's positions over five system reads",
                   5 * kSystem + 77,
                   {0, kStep, 2 * kStep, 3 * kStep, 4 * kStep, 5 * kStep, 6 * kStep, 7 * kStep, 8 * kStep, 9 * kStep,
                    10 * kStep, 11 * kStep}},
        TPieceCase{"exactly one system read long", kSystem, {0, kStep, 2 * kStep, kSystem}},
        TPieceCase{"a piece ending exactly at the end of a system read",
                   3 * kSystem,
                   {0, kSystem - kReadBufferSize, kSystem - kReadBufferSize + 1}},
        TPieceCase{"backwards and repeated", 3 * kSystem, {2 * kSystem, kSystem, kSystem, 5, 0, 2 * kSystem}},
        TPieceCase{
            "beyond the end after the end", 2 * kSystem + 10, {2 * kSystem - kStep, 2 * kSystem + 5, 3 * kSystem}}),
    testing_support::NameFromWhat());

TEST(DiskFile, AWriteShowsInThePiecesReadAfterIt) {
  TScratchFolder folder;
  std::string bytes = Content(3 * kSystem);
  folder.Write("game.exe", bytes);
  auto file = OpenForPatching(folder.PathOf("game.exe"));
  ASSERT_NE(file, nullptr);
  auto buffer = std::make_unique<TReadBuffer>();
  ASSERT_TRUE(file->ReadPiece(0, *buffer).has_value());
  ASSERT_TRUE(file->WriteAt(1000, kPatchedSequence));
  bytes.replace(1000, kPatched.size(), kPatched);
  const auto piece = file->ReadPiece(kStep / 2, *buffer);
  ASSERT_TRUE(piece.has_value());
  EXPECT_TRUE(Shown(*piece) == Expected(bytes, kStep / 2));
  const auto first = file->ReadPiece(0, *buffer);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(Shown(*first) == Expected(bytes, 0));
}

TEST(DiskFile, ANegativePositionIsAFailedRead) {
  TScratchFolder folder;
  folder.Write("game.exe", Content(100));
  auto file = OpenForPatching(folder.PathOf("game.exe"));
  ASSERT_NE(file, nullptr);
  auto buffer = std::make_unique<TReadBuffer>();
  EXPECT_FALSE(file->ReadPiece(-1, *buffer).has_value());
}

}  // namespace
}  // namespace patcher
