// Appending a whole session to the log under the folder's lock, against the
// floor: an unlocked append of the same bytes with fsync. And 30 programs
// appending at once: the slowest append under contention.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench_runs.h"
#include "data/session/log_kinds.h"
#include "data/session/session_log.h"
#include "platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

// A session of 20 answers, as the journal gives it to the log.
std::string Session() {
  const session::TLogStamp stamp{21, 12, 1997, 10, 30, 5};
  std::string bytes =
      *session::BuildLogRecord(session::lmStart, {.Test = 7, .PupilName = "Pupil", .ClassName = "5A"}, stamp);
  for (int i = 0; i < 20; ++i)
    bytes += *session::BuildLogRecord(i % 3 ? session::lmRight : session::lmWrong, {.Text = "12"}, stamp);
  bytes += *session::BuildLogRecord(session::lmMark, {.Text = "4"}, stamp);
  return bytes;
}

void BM_PlainAppendWithFsync(benchmark::State& state) {
  testing_support::TempFolder dir;
  const std::string bytes = Session();
  const std::string path = dir.PathOf("Statist.prn");
  for (auto _ : state) {
    PlainAppendWithFsync(path, bytes);
  }
}
BENCHMARK(BM_PlainAppendWithFsync)->Unit(benchmark::kMicrosecond);

void BM_SessionAppendUnderTheLock(benchmark::State& state) {
  testing_support::TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  const std::string bytes = Session();
  for (auto _ : state) benchmark::DoNotOptimize(folder.Append(session::kSessionLogName, bytes));
}
BENCHMARK(BM_SessionAppendUnderTheLock)->Unit(benchmark::kMicrosecond);

// 30 processes, each appending 10 sessions as fast as it can; the figure is
// the slowest single append seen by any of them.
void BM_ThirtyPupilsSlowestAppend(benchmark::State& state) {
  constexpr int kPupils = 30;
  constexpr int kAppends = 10;
  for (auto _ : state) {
    testing_support::TempFolder dir;
    auto* slowest = static_cast<double*>(
        ::mmap(nullptr, sizeof(double) * kPupils, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    std::vector<pid_t> children;
    for (int p = 0; p < kPupils; ++p) {
      const pid_t child = fork();
      if (child == 0) {
        platform::TDiskFolder folder(dir.Path());
        const std::string bytes = Session();
        double worst = 0;
        for (int i = 0; i < kAppends; ++i) {
          const auto start = std::chrono::steady_clock::now();
          folder.Append(session::kSessionLogName, bytes);
          worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        slowest[p] = worst;
        _exit(0);
      }
      children.push_back(child);
    }
    for (const pid_t child : children) waitpid(child, nullptr, 0);
    const double worst = *std::max_element(slowest, slowest + kPupils);
    ::munmap(slowest, sizeof(double) * kPupils);
    state.SetIterationTime(worst);
    state.counters["slowest_ms"] = worst * 1000;
  }
}
BENCHMARK(BM_ThirtyPupilsSlowestAppend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
