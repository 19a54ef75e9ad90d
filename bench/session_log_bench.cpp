// Loading the sessions of one test and class from a 100 MB session log,
// against a bare walk of its records read the same way (the format's own
// floor: each record's length byte must be read before the next), and that
// against a plain read of the file; beside them, the copy of the whole file
// into new memory that reading it whole would cost. The load also tells the
// most heap it held at once and what the kept sessions hold.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/session/log_kinds.h"
#include "data/session/log_record.h"
#include "data/session/session_log.h"
#include "data/session/session_reader.h"
#include "datatool/data_tool.h"
#include "plain_read.h"
#include "platform/console.h"
#include "platform/data_folder.h"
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
  platform::TDiskFolder folder{dir.Path()};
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

// Walks the records of the log as it comes off the disk in the folder's
// pieces, reading nothing but what finds the next record: the length byte
// and the first character, which tells whether a test byte and a stamp
// follow the text. A record cut by the end of a piece is finished in the
// next one.
std::size_t BareWalk(const platform::TDataFolder& folder) {
  std::size_t records = 0;
  std::size_t skip = 0;  // bytes of the last record that lie in the next pieces
  int cutLength = -1;    // the length byte of a record whose first character is in the next piece
  folder.ReadInPieces(session::kSessionLogName, [&](std::string_view piece) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
    const std::size_t size = piece.size();
    std::size_t at = 0;
    const auto recordLength = [](std::size_t length, unsigned char first) {
      const auto kind = static_cast<char>(first);
      const std::size_t after =
          (session::HasTestByte(kind) ? 1 : 0) + (session::HasStamp(kind) ? session::kLogStampSize : 0);
      return 1 + length + (length > 0 ? after : 0);
    };
    if (cutLength >= 0) {
      at = recordLength(static_cast<std::size_t>(cutLength), bytes[0]) - 1;
      cutLength = -1;
      ++records;
    } else {
      at = skip;
    }
    while (at + 1 < size) {
      at += recordLength(bytes[at], bytes[at + 1]);
      ++records;
    }
    if (at + 1 == size) {  // only the length byte is here
      if (bytes[at] == 0) {
        ++records;
        at = size;
      } else {
        cutLength = bytes[at];
        at = size;
      }
    }
    skip = at - size;
    return true;
  });
  return records;
}

void WalkTheRecords(benchmark::State& state, LogOnDisk& log) {
  std::size_t records = 0;
  for (auto _ : state) benchmark::DoNotOptimize(records = BareWalk(log.folder));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(log.size));
  state.counters["records"] = static_cast<double>(records);
}

void ReadAllIntoFreshMemory(benchmark::State& state, LogOnDisk& log) {
  for (auto _ : state) {
    auto bytes = log.folder.ReadAll(session::kSessionLogName);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(log.size));
}

// The heap in use now, in bytes.
double HeapInUse() { return static_cast<double>(mallinfo2().uordblks); }

// One load outside the timing, with the heap looked at after every piece:
// the most it held above what it held before, and what the kept list holds.
void MeasureHeap(benchmark::State& state, LogOnDisk& log) {
  struct TWatchedFolder final : platform::TDataFolder {
    explicit TWatchedFolder(const platform::TDataFolder& watched) : inner(watched) {}
    platform::TFileRead ReadAll(std::string_view name, std::uint64_t limit) const override {
      return inner.ReadAll(name, limit);
    }
    platform::TReadStatus ReadInPieces(std::string_view name, const TPieceReader& consume,
                                       std::uint64_t limit) const override {
      return inner.ReadInPieces(
          name,
          [&](std::string_view piece) {
            const bool more = consume(piece);
            peak = std::max(peak, HeapInUse());
            return more;
          },
          limit);
    }
    std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const override {
      return inner.ReadAt(name, offset, length);
    }
    std::optional<std::uint64_t> SizeOf(std::string_view name) const override { return inner.SizeOf(name); }
    bool Exists(std::string_view name) const override { return inner.Exists(name); }
    bool Replace(std::string_view, std::string_view) override { return false; }
    bool Append(std::string_view, std::string_view) override { return false; }
    bool Remove(std::string_view) override { return false; }
    bool Rename(std::string_view, std::string_view) override { return false; }
    const platform::TDataFolder& inner;
    mutable double peak = 0;
  };
  TWatchedFolder watched(log.folder);
  const double before = HeapInUse();
  watched.peak = before;
  const auto list = session::LoadSessions(watched, 7, "5A");
  state.counters["peak heap MB"] = (watched.peak - before) / 1e6;
  state.counters["kept MB"] = (HeapInUse() - before) / 1e6;
}

void LoadTheSessions(benchmark::State& state, LogOnDisk& log) {
  MeasureHeap(state, log);
  std::size_t sessions = 0;
  for (auto _ : state) {
    auto list = session::LoadSessions(log.folder, 7, "5A");
    sessions = list.Sessions.size();
    benchmark::DoNotOptimize(list);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(log.size));
  state.counters["sessions"] = static_cast<double>(sessions);
}

void BM_PlainRead_MixedLog(benchmark::State& state) { PlainReadTheFile(state, MixedLog()); }
void BM_BareWalk_MixedLog(benchmark::State& state) {
  WalkTheRecords(state, MixedLog());
  bench_support::SetBaseline(state, "BM_PlainRead_MixedLog");
}
void BM_ReadAllIntoFreshMemory_MixedLog(benchmark::State& state) {
  ReadAllIntoFreshMemory(state, MixedLog());
  bench_support::SetBaseline(state, "BM_PlainRead_MixedLog");
}
void BM_LoadSessions_MixedLog(benchmark::State& state) {
  LoadTheSessions(state, MixedLog());
  bench_support::SetBaseline(state, "BM_BareWalk_MixedLog");
}
void BM_PlainRead_OneClassLog(benchmark::State& state) { PlainReadTheFile(state, OneClassLog()); }
void BM_BareWalk_OneClassLog(benchmark::State& state) {
  WalkTheRecords(state, OneClassLog());
  bench_support::SetBaseline(state, "BM_PlainRead_OneClassLog");
}
void BM_LoadSessions_OneClassLog(benchmark::State& state) {
  LoadTheSessions(state, OneClassLog());
  bench_support::SetBaseline(state, "BM_BareWalk_OneClassLog");
}

// zunta-data with the rest of its command line, standard output counted
// and dropped; the exit code. `heapPeak` gets the most heap in use above
// what was in use before at any write of the output.
int RunDataTool(LogOnDisk& log, std::vector<std::string> command, std::size_t& written, double& heapPeak) {
  platform::TCapturedConsole out, err;
  const double before = HeapInUse();
  written = 0;
  heapPeak = 0;
  datatool::TDataToolIo io{out, err, [&](std::string_view bytes) {
                             written += bytes.size();
                             heapPeak = std::max(heapPeak, HeapInUse() - before);
                             return true;
                           }};
  command.insert(command.begin(), {"--dir", log.dir.Path().string()});
  return datatool::RunDataTool(command, io);
}

void DataToolResults(benchmark::State& state, LogOnDisk& log, const std::vector<std::string>& command) {
  std::size_t written = 0;
  double heapPeak = 0;
  for (auto _ : state)
    if (RunDataTool(log, command, written, heapPeak) != datatool::kExitOk)
      return state.SkipWithError("zunta-data failed");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(log.size));
  state.counters["CSV MB"] = static_cast<double>(written) / 1e6;
  state.counters["heap at writes MB"] = heapPeak / 1e6;
}

// `zunta-data results --all`: every session of the log, as a table.
void BM_ResultsAll_MixedLog(benchmark::State& state) {
  DataToolResults(state, MixedLog(), {"results", "--all"});
  bench_support::SetBaseline(state, "BM_BareWalk_MixedLog");
}
// `zunta-data results --class 5A --test 7`: against the load of the same sessions.
void BM_ResultsOfClass_MixedLog(benchmark::State& state) {
  DataToolResults(state, MixedLog(), {"results", "--class", "5A", "--test", "7"});
  bench_support::SetBaseline(state, "BM_LoadSessions_MixedLog");
}

BENCHMARK(BM_PlainRead_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllIntoFreshMemory_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSessions_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsAll_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsOfClass_MixedLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead_OneClassLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk_OneClassLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSessions_OneClassLog)->Unit(benchmark::kMillisecond);

}  // namespace
