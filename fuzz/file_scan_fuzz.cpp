// The patcher's one-pass scan of a whole file in overlapping reads, and its run over
// that file, for files of up to three reads with fuzzed content at a fuzzed
// place and, at times, a read that fails.
//
// Input: the number of the read that fails (0: none), the file's length and
// the offset of the content (32 bits each), the byte the rest of the file
// holds, then the content.
#include <string.h>  // memmem

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "patcher/file_scan.h"
#include "patcher/patch_file.h"
#include "patcher/patch_target.h"
#include "patcher/sequences.h"
#include "require.h"

using fuzzing::Require;

namespace {

using TBytes = std::vector<std::uint8_t>;

// A file in memory; the read with number `failingRead` (from 1) fails.
class TMemoryTarget final : public patcher::TPatchTarget {
 public:
  TMemoryTarget(TBytes& bytes, std::size_t failingRead) : bytes_(bytes), failingRead_(failingRead) {}

  std::optional<std::size_t> ReadAt(std::int64_t position, std::span<std::uint8_t> buffer) override {
    readPositions.push_back(position);
    if (readPositions.size() == failingRead_ || position < 0) {
      readFailed = true;
      return std::nullopt;
    }
    const auto start = std::min(static_cast<std::size_t>(position), bytes_.size());
    const std::size_t count = std::min(buffer.size(), bytes_.size() - start);
    if (count > 0) std::memcpy(buffer.data(), bytes_.data() + start, count);
    return count;
  }
  bool WriteAt(std::int64_t position, std::span<const std::uint8_t> bytes) override {
    if (position < 0 || static_cast<std::size_t>(position) + bytes.size() > bytes_.size()) return false;
    std::copy(bytes.begin(), bytes.end(), bytes_.begin() + position);
    return true;
  }
  std::optional<patcher::TFileTimes> ReadTimes() override { return patcher::TFileTimes{}; }
  bool SetTimes(const patcher::TFileTimes&) override { return true; }
  bool Flush() override { return true; }

  std::vector<std::int64_t> readPositions;
  bool readFailed = false;

 private:
  TBytes& bytes_;
  std::size_t failingRead_;
};

std::optional<std::size_t> FirstOccurrence(const TBytes& file, std::span<const std::uint8_t> sequence) {
  if (file.empty()) return std::nullopt;
  const void* found = memmem(file.data(), file.size(), sequence.data(), sequence.size());
  if (!found) return std::nullopt;
  return static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - file.data());
}

void CheckScan(TBytes& file, std::size_t failingRead) {
  TMemoryTarget target(file, failingRead);
  static const auto buffer = std::make_unique<patcher::TReadBuffer>();
  const patcher::TScanResult result = patcher::ScanForRepair(target, *buffer);

  // Each read after the first starts where the previous one ended, less the overlap.
  for (std::size_t i = 1; i < target.readPositions.size(); ++i)
    Require(target.readPositions[i] ==
            target.readPositions[i - 1] + static_cast<std::int64_t>(buffer->size() - patcher::kReadOverlap));
  if (target.readFailed) {
    Require(result.Outcome == patcher::TScanOutcome::kReadFailed);
    return;
  }
  // The same answer as a search for the unpatched form and then, only
  // without it, one for the patched form.
  if (const auto unpatched = FirstOccurrence(file, patcher::kUnpatchedSequence)) {
    Require(result.Outcome == patcher::TScanOutcome::kUnpatched &&
            result.Offset == static_cast<std::int64_t>(*unpatched));
  } else if (const auto patched = FirstOccurrence(file, patcher::kPatchedSequence)) {
    Require(result.Outcome == patcher::TScanOutcome::kPatched && result.Offset == static_cast<std::int64_t>(*patched));
  } else {
    Require(result.Outcome == patcher::TScanOutcome::kNeither);
  }
}

// The whole run changes exactly the last byte of the first unpatched
// sequence, and nothing when there is none.
void CheckPatchRun(TBytes file) {
  TBytes expected = file;
  if (const auto at = FirstOccurrence(file, patcher::kUnpatchedSequence))
    expected[*at + patcher::kUnpatchedSequence.size() - 1] = patcher::kPatchedSequence.back();

  const patcher::TPatchEnvironment environment{[&file](const std::string&) -> std::unique_ptr<patcher::TPatchTarget> {
                                                 return std::make_unique<TMemoryTarget>(file, 0);
                                               },
                                               patcher::AllocateReadBuffer};
  const std::vector<std::string> parameters = {"PROGRAM.EXE"};
  std::ostringstream out;
  Require(patcher::PatchFile(parameters, "/usr/bin/korvel", out, environment) == 0);
  Require(file == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::TFuzzInput input(data, size);
  const std::size_t failingRead = input.TakeByte() % 4;
  const std::size_t length = input.TakeUint32() % (2 * patcher::kReadBufferSize + 64);
  const std::size_t offset = input.TakeUint32() % (length + 1);
  const std::uint8_t filler = input.TakeByte();
  const auto content = input.TakeRest();

  TBytes file(length, filler);
  std::copy_n(content.begin(), std::min(content.size(), length - offset),
              file.begin() + static_cast<std::ptrdiff_t>(offset));

  CheckScan(file, failingRead);
  CheckPatchRun(file);
  return 0;
}
