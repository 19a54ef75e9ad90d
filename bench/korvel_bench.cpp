// korvel's one pass over a 1 GiB file, with neither sequence, with the
// patched one at its end and with the unpatched one at its end, each against
// a plain read of the same file in pieces of korvel's system reads (128 KiB,
// as `cat` reads). The
// whole process against `cat` is timed by bench/korvel-against-cat.
//
// The file is made afresh in the temporary directory and removed when the
// program ends; every benchmark reads it from a warm cache.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "patcher/disk_file.h"
#include "patcher/file_scan.h"
#include "patcher/patch_file.h"
#include "patcher/sequences.h"
#include "plain_read.h"

namespace {

constexpr std::int64_t kFileSize = std::int64_t{1} << 30;

// The big file, removed at exit.
class TBigFile {
 public:
  TBigFile()
      : path_((std::filesystem::temp_directory_path() / ("korvel-bench-" + std::to_string(::getpid()) + ".bin"))
                  .string()) {
    ready_ = Make();
  }
  ~TBigFile() { std::remove(path_.c_str()); }
  TBigFile(const TBigFile&) = delete;
  TBigFile& operator=(const TBigFile&) = delete;

  bool Ready() const { return ready_; }
  const std::string& Path() const { return path_; }

  // Puts `tail` over the last six bytes.
  bool SetTail(const patcher::TSequence& tail) const {
    const int descriptor = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    const auto put = ::pwrite(descriptor, tail.data(), tail.size(), kFileSize - static_cast<off_t>(tail.size()));
    return ::close(descriptor) == 0 && put == static_cast<ssize_t>(tail.size());
  }

 private:
  // Pseudo-random bytes, so the sequences' first byte turns up about every
  // 256 bytes as in real code; 0xB9 is left out, so neither sequence can
  // occur but where a benchmark puts it. Written in pieces of 4 KiB, as a
  // copy or a download writes a file, so that the page cache holds it in
  // pages of 4 KiB. Read once more after writing, so that every benchmark
  // starts warm.
  bool Make() const {
    const int out = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return false;
    std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    bool written = true;
    for (std::int64_t done = 0; done < kFileSize && written; done += static_cast<std::int64_t>(chunk.size())) {
      for (auto& byte : chunk) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<std::uint8_t>(state >> 56);
        if (byte == 0xB9) byte = 0xB8;
      }
      for (std::size_t at = 0; at < chunk.size() && written; at += kWritePiece)
        written = ::write(out, chunk.data() + at, kWritePiece) == static_cast<ssize_t>(kWritePiece);
    }
    written = ::close(out) == 0 && written;
    std::vector<char> buffer(std::size_t{1} << 20);
    return written && bench_support::ReadWholeFile(path_, buffer) == kFileSize;
  }

  static constexpr std::size_t kWritePiece = 4096;

  std::string path_;
  bool ready_ = false;
};

const TBigFile& BigFile() {
  static const TBigFile file;
  return file;
}

// Six bytes that are neither sequence.
constexpr patcher::TSequence kFiller = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

void BM_PlainRead(benchmark::State& state) {
  if (!BigFile().Ready()) return state.SkipWithError("cannot make the test file");
  bench_support::PlainRead(state, BigFile().Path(), static_cast<std::size_t>(state.range(0)));
}
BENCHMARK(BM_PlainRead)->Arg(patcher::kSystemReadSize)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scan of a whole run, with `tail` at the end of the file. Opening the
// file is part of each round, as it is of the plain read.
void KorvelScan(benchmark::State& state, const patcher::TSequence& tail, patcher::TScanOutcome expected) {
  if (!BigFile().Ready() || !BigFile().SetTail(tail)) return state.SkipWithError("cannot make the test file");
  auto buffer = patcher::AllocateReadBuffer();
  for (auto _ : state) {
    auto file = patcher::OpenForPatching(BigFile().Path());
    if (!file || !buffer) return state.SkipWithError("cannot open the test file");
    const auto result = patcher::ScanForRepair(*file, *buffer);
    if (result.Outcome != expected) return state.SkipWithError("unexpected outcome of the scan");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
  bench_support::SetBaseline(state, "BM_PlainRead/" + std::to_string(patcher::kSystemReadSize));
}

void BM_KorvelScan_Neither(benchmark::State& state) { KorvelScan(state, kFiller, patcher::TScanOutcome::kNeither); }
void BM_KorvelScan_PatchedAtEnd(benchmark::State& state) {
  KorvelScan(state, patcher::kPatchedSequence, patcher::TScanOutcome::kPatched);
}
void BM_KorvelScan_UnpatchedAtEnd(benchmark::State& state) {
  KorvelScan(state, patcher::kUnpatchedSequence, patcher::TScanOutcome::kUnpatched);
}
BENCHMARK(BM_KorvelScan_Neither)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KorvelScan_PatchedAtEnd)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KorvelScan_UnpatchedAtEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
