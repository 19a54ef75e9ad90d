// Loading the sessions of one test and class from a 100 MB session log,
// against a plain read of the same file; beside it, the copy of the whole
// file into new memory that reading it whole costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "plain_read.h"
#include "platform/data_folder.h"
#include "session/log_kinds.h"
#include "session/session_log.h"
#include "session/session_reader.h"
#include "support/temp_folder.h"

namespace {

using session::BuildLogRecord;
using session::TLogStamp;

constexpr std::size_t kLogSize = 100u << 20;

// A log of sessions such as a school collects: several classes, tests 1 to
// 10, 10 to 30 answers each, wrong answers of a few characters, a few
// abandoned sessions. With `oneClassOneTest` every session is of class 5A
// and test 7, so that every one is kept.
std::string MakeLog(bool oneClassOneTest) {
  const char* classes[] = {"5A", "5B", "6A", "7V", "15", "9A"};
  std::mt19937 random(2024);
  std::string log;
  log.reserve(kLogSize + 4096);
  const TLogStamp stamp{21, 12, 1997, 10, 30, 5};
  while (log.size() < kLogSize) {
    const std::string pupil = "Pupil" + std::to_string(random() % 30);
    const char* className = oneClassOneTest ? "5A" : classes[random() % 6];
    const auto test = static_cast<std::uint8_t>(oneClassOneTest ? 7 : 1 + random() % 10);
    log += *BuildLogRecord(session::lmStart, {.Test = test, .PupilName = pupil, .ClassName = className}, stamp);
    const int answers = 10 + static_cast<int>(random() % 21);
    for (int i = 0; i < answers; ++i) {
      if (random() % 3 == 0)
        log += *BuildLogRecord(session::lmWrong, {.Text = std::string(1 + random() % 12, 'x')}, stamp);
      else
        log += *BuildLogRecord(session::lmRight, {}, stamp);
    }
    if (random() % 10 == 0)
      log += *BuildLogRecord(session::lmAbort, {}, stamp);
    else
      log += *BuildLogRecord(session::lmMark, {.Text = std::to_string(1 + random() % 5)}, stamp);
  }
  return log;
}

// The log in a real folder on disk, made once per kind of log.
struct LogOnDisk {
  explicit LogOnDisk(bool oneClassOneTest) {
    const std::string log = MakeLog(oneClassOneTest);
    size = log.size();
    folder.Replace(session::kSessionLogName, log);
  }
  testing_support::TempFolder dir;
  platform::DiskFolder folder{dir.Path()};
  std::size_t size = 0;
};

LogOnDisk& MixedLog() {
  static LogOnDisk log(false);
  return log;
}

LogOnDisk& OneClassLog() {
  static LogOnDisk log(true);
  return log;
}

void PlainReadTheFile(benchmark::State& state, LogOnDisk& log) {
  bench_support::PlainRead(state, (log.dir / session::kSessionLogName).string(), 65536);
}

void ReadAllIntoFreshMemory(benchmark::State& state, LogOnDisk& log) {
  for (auto _ : state) {
    auto bytes = log.folder.ReadAll(session::kSessionLogName);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size));
}

void LoadTheSessions(benchmark::State& state, LogOnDisk& log) {
  std::size_t sessions = 0;
  for (auto _ : state) {
    auto list = session::LoadSessions(log.folder, 7, "5A");
    sessions = list.Sessions.size();
    benchmark::DoNotOptimize(list);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size));
  state.counters["sessions"] = static_cast<double>(sessions);
}

void BM_PlainRead_MixedLog(benchmark::State& state) { PlainReadTheFile(state, MixedLog()); }
void BM_ReadAllIntoFreshMemory_MixedLog(benchmark::State& state) {
  ReadAllIntoFreshMemory(state, MixedLog());
  bench_support::SetBaseline(state, "BM_PlainRead_MixedLog");
}
void BM_LoadSessions_MixedLog(benchmark::State& state) {
  LoadTheSessions(state, MixedLog());
  bench_support::SetBaseline(state, "BM_PlainRead_MixedLog");
}
void BM_PlainRead_OneClassLog(benchmark::State& state) { PlainReadTheFile(state, OneClassLog()); }
void BM_LoadSessions_OneClassLog(benchmark::State& state) {
  LoadTheSessions(state, OneClassLog());
  bench_support::SetBaseline(state, "BM_PlainRead_OneClassLog");
}

BENCHMARK(BM_PlainRead_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllIntoFreshMemory_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSessions_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead_OneClassLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSessions_OneClassLog)->Unit(benchmark::kMillisecond);

}  // namespace
