// How fast korvel scans a large file that does not hold the sequence,
// against reading the same file plainly and against `cat file > /dev/null`.
// The file (1 GiB) is made once in /tmp and kept there for later runs; every
// benchmark reads it from a warm cache. Compare the bytes_per_second columns.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "patcher/disk_file.h"
#include "patcher/file_scan.h"
#include "patcher/patch_file.h"
#include "patcher/sequences.h"

namespace {

constexpr std::int64_t kFileSize = std::int64_t{1} << 30;
const std::string kFilePath = "/tmp/korvel-bench-1GiB.bin";

// Pseudo-random bytes, so the sequence's first byte turns up about every 256
// bytes as in real code; 0xB9 is left out, so neither sequence can occur.
bool MakeFile() {
  struct stat status {};
  if (stat(kFilePath.c_str(), &status) == 0 && status.st_size == kFileSize) return true;
  const std::string partPath = kFilePath + ".part";
  std::FILE* out = std::fopen(partPath.c_str(), "wb");
  if (out == nullptr) return false;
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
    written = std::fwrite(chunk.data(), 1, chunk.size(), out) == chunk.size();
  }
  written = std::fclose(out) == 0 && written;
  return written && std::rename(partPath.c_str(), kFilePath.c_str()) == 0;
}

// Makes the file if needed and reads it once, so every benchmark starts warm.
bool PrepareFile() {
  static const bool ready = [] {
    if (!MakeFile()) return false;
    const int descriptor = open(kFilePath.c_str(), O_RDONLY);
    if (descriptor < 0) return false;
    std::vector<char> buffer(std::size_t{1} << 20);
    while (read(descriptor, buffer.data(), buffer.size()) > 0) {
    }
    close(descriptor);
    return true;
  }();
  return ready;
}

void BM_KorvelScanWithoutSequence(benchmark::State& state) {
  if (!PrepareFile()) return state.SkipWithError("cannot make the test file");
  auto file = patcher::OpenForPatching(kFilePath);
  auto buffer = patcher::AllocateReadBuffer();
  if (!file || !buffer) return state.SkipWithError("cannot open the test file");
  for (auto _ : state) {
    const auto result = patcher::ScanForSequence(*file, *buffer, patcher::UnpatchedSequence);
    if (result.outcome != patcher::TScanOutcome::Absent) return state.SkipWithError("the file holds the sequence");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

// Plain reads into a buffer of `state.range(0)` bytes; 131072 is what cat uses.
void BM_PlainRead(benchmark::State& state) {
  if (!PrepareFile()) return state.SkipWithError("cannot make the test file");
  std::vector<char> buffer(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const int descriptor = open(kFilePath.c_str(), O_RDONLY);
    std::int64_t total = 0;
    ssize_t got = 0;
    while ((got = read(descriptor, buffer.data(), buffer.size())) > 0) total += got;
    close(descriptor);
    if (total != kFileSize) return state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

// The real `cat file > /dev/null`, as a separate process.
void BM_CatToDevNull(benchmark::State& state) {
  if (!PrepareFile()) return state.SkipWithError("cannot make the test file");
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "cat";
    std::string path = kFilePath;
    char* argv[] = {program.data(), path.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "cat", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return state.SkipWithError("cat failed");
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

// A whole run of the patcher on the file: it scans for the unpatched form,
// then from the start for the patched form, and reports "does not require a
// patch"; so it reads the file twice.
void BM_KorvelRunWithoutEitherSequence(benchmark::State& state) {
  if (!PrepareFile()) return state.SkipWithError("cannot make the test file");
  const std::vector<std::string> parameters = {kFilePath};
  for (auto _ : state) {
    std::ostringstream out;
    patcher::PatchFile(parameters, "/usr/local/bin/korvel", out);
    if (out.str().find("does not require a patch") == std::string::npos)
      return state.SkipWithError("unexpected outcome");
  }
  state.SetBytesProcessed(state.iterations() * kFileSize);
}

}  // namespace

BENCHMARK(BM_KorvelScanWithoutSequence)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Arg(patcher::kReadBufferSize)->Arg(131072)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatToDevNull)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KorvelRunWithoutEitherSequence)->Unit(benchmark::kMillisecond)->UseRealTime();
