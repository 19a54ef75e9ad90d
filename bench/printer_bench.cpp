// Printing a report of 62 KB (the results of a large class, as the results
// list gives its rows) to a `file:` printer, against the floor: one write()
// of the same bytes to the same kind of file, opened and closed the same way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "plain_read.h"
#include "platform/cp866.h"
#include "printers/file_printer.h"
#include "results/report_printer.h"
#include "results/report_texts.h"
#include "support/temp_folder.h"

namespace {

// The printed width of a row of the results list: 640 pixels of 8.
constexpr std::size_t kRowWidth = 80;
constexpr int kSessions = 1100;

// The lines of the results report of kSessions sessions (62 KB), each row padded to the
// list's width as the list box gives it.
std::vector<std::string> ReportLines() {
  std::vector<std::string> rows;
  for (int i = 0; i < kSessions; ++i) {
    session::TSessionRecord record;
    record.Test = 7;
    record.Start = {21, 12, 1997, 10, 30, 5};
    std::string row = stats::ResultLineText(cp866::FromUtf8("Петров Иван ") + std::to_string(i), record, 1 + i % 3);
    row.resize(kRowWidth, ' ');
    rows.push_back(std::move(row));
  }
  return stats::ResultsReportLines(cp866::FromUtf8("5А /Контрольная  7"), rows);
}

// What the report's lines make on paper.
std::string ReportBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += stats::TReportPrinter::LineBytes(line);
  return bytes;
}

void BM_OneWrite_Report62KB(benchmark::State& state) {
  testing_support::TempFolder dir;
  const std::string path = dir.PathOf("printed.prn");
  const std::string bytes = ReportBytes(ReportLines());
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(path.c_str());
    state.ResumeTiming();
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OneWrite_Report62KB)->Unit(benchmark::kMicrosecond);

void BM_PrintReportToFile(benchmark::State& state) {
  testing_support::TempFolder dir;
  const std::string path = dir.PathOf("printed.prn");
  const std::vector<std::string> lines = ReportLines();
  platform::TFilePrinter port(path);
  stats::TReportPrinter printer(port, [] { return false; });
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(path.c_str());
    state.ResumeTiming();
    port.BeginReport({"5A", 7});
    bool completed = true;
    for (const std::string& line : lines) completed = completed && printer.PrintLine(line);
    completed = completed && printer.Finish();
    if (port.EndReport(completed).Failed() || !completed) return state.SkipWithError("the report did not go out");
  }
  if (dir.Read("printed.prn") != ReportBytes(lines)) state.SkipWithError("the printed bytes differ");
  bench_support::SetBaseline(state, "BM_OneWrite_Report62KB");
}
BENCHMARK(BM_PrintReportToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
