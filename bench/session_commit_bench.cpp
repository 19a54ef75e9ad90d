// Committing one session (its journal into the log, under the log's lock,
// and the journal removed), against the floor: an unlocked append of the
// same bytes with fsync. And 30 or 300 pupils committing at once: the
// slowest commit of any of them.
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
#include "data/session/session_journal.h"
#include "data/session/session_log.h"
#include "platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

// The records of a session of 20 answers, each as the journal is given it.
std::vector<std::string> SessionRecords() {
  const session::TLogStamp stamp{21, 12, 1997, 10, 30, 5};
  std::vector<std::string> records{
      *session::BuildLogRecord(session::lmStart, {.Test = 7, .PupilName = "Pupil", .ClassName = "5A"}, stamp)};
  for (int i = 0; i < 20; ++i)
    records.push_back(*session::BuildLogRecord(i % 3 ? session::lmRight : session::lmWrong, {.Text = "12"}, stamp));
  records.push_back(*session::BuildLogRecord(session::lmMark, {.Text = "4"}, stamp));
  return records;
}

void BM_PlainAppendWithFsync_Session(benchmark::State& state) {
  testing_support::TempFolder dir;
  std::string bytes;
  for (const std::string& record : SessionRecords()) bytes += record;
  const std::string path = dir.PathOf("Statist.prn");
  for (auto _ : state) {
    PlainAppendWithFsync(path, bytes);
  }
}
BENCHMARK(BM_PlainAppendWithFsync_Session)->Unit(benchmark::kMicrosecond);

void BM_CommitSession(benchmark::State& state) {
  testing_support::TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  const std::vector<std::string> records = SessionRecords();
  for (auto _ : state) {
    state.PauseTiming();
    session::TSessionJournal journal(folder, nullptr);
    for (const std::string& record : records) journal.Write(record);
    state.ResumeTiming();
    if (journal.Commit() != session::TCommit::kInLog) return state.SkipWithError("not committed");
  }
  state.SetLabel("baseline=BM_PlainAppendWithFsync_Session");
}
BENCHMARK(BM_CommitSession)->Unit(benchmark::kMicrosecond);

// `pupils` processes write their sessions' journals, then all commit at the
// same moment; the figure is the slowest commit.
void BM_SlowestCommitOfPupilsAtOnce(benchmark::State& state) {
  const auto pupils = static_cast<int>(state.range(0));
  const std::vector<std::string> records = SessionRecords();
  for (auto _ : state) {
    testing_support::TempFolder dir;
    auto* slowest = static_cast<double*>(::mmap(nullptr, sizeof(double) * static_cast<std::size_t>(pupils),
                                                PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return state.SkipWithError("no pipes");
    std::vector<pid_t> children;
    for (int p = 0; p < pupils; ++p) {
      const pid_t child = fork();
      if (child == 0) {
        ::close(go[1]);
        platform::TDiskFolder folder(dir.Path());
        session::TSessionJournal journal(folder, nullptr);
        for (const std::string& record : records) journal.Write(record);
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(go[0], &byte, 1);  // returns once the parent closes its end
        const auto start = std::chrono::steady_clock::now();
        const bool inLog = journal.Commit() == session::TCommit::kInLog;
        slowest[p] = inLog ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : 1e9;
        _exit(0);
      }
      children.push_back(child);
    }
    ::close(go[0]);
    for (int p = 0; p < pupils; ++p) {
      char byte = 0;
      (void)!::read(ready[0], &byte, 1);
    }
    ::close(go[1]);
    for (const pid_t child : children) waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const double worst = *std::max_element(slowest, slowest + pupils);
    ::munmap(slowest, sizeof(double) * static_cast<std::size_t>(pupils));
    if (worst >= 1e9) return state.SkipWithError("a session was not committed");
    state.SetIterationTime(worst);
  }
}
BENCHMARK(BM_SlowestCommitOfPupilsAtOnce)
    ->Arg(30)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
