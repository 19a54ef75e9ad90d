// Start-up of zunta on the headless screen with a large item index, up to the
// first drawn main menu (then the window is closed, which leaves at once),
// set against a plain read of that index file; and, apart from it, the cost
// of one teacher password check. The real window's start-up against a bare
// SDL program is timed by bench/startup-against-sdl.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "data/teacher_password.h"
#include "plain_read.h"
#include "platform/console.h"
#include "platform/data_folder.h"
#include "program/zunta_program.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "toolkit/headless/headless_backend.h"

namespace {

// Records of tests 1 to 99 and every kind, worth 2 points, at position 0.
std::string IndexOf(std::size_t records) {
  std::string bytes;
  bytes.reserve(records * 19);
  for (std::size_t i = 0; i < records; ++i)
    bytes +=
        testing_support::IndexRecord(static_cast<std::uint8_t>(1 + i % 99), static_cast<std::uint8_t>(i % 3), 2, 0, 0);
  return bytes;
}

void BM_StartUpToFirstMenu(benchmark::State& state) {
  testing_support::TempFolder dir;
  dir.Write("Indexes.Dat", IndexOf(static_cast<std::size_t>(state.range(0))));
  platform::TDiskFolder folder(dir.Path());
  platform::TFixedClock clock({1997, 12, 21}, {10, 30, 5, 0});
  for (auto _ : state) {
    platform::TCapturedConsole console;
    TZuntaServices services{folder, clock, console,
                            [&](std::string&) -> std::unique_ptr<TScreenBackend> {
                              return std::make_unique<THeadlessBackend>(TUiScript().CloseWindow(), &clock);
                            },
                            1u};
    benchmark::DoNotOptimize(RunZunta({}, services));
  }
  if (state.range(0) > 0) bench_support::SetBaseline(state, "BM_PlainRead_IndexFile/" + std::to_string(state.range(0)));
}
BENCHMARK(BM_StartUpToFirstMenu)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PlainRead_IndexFile(benchmark::State& state) {
  testing_support::TempFolder dir;
  dir.Write("Indexes.Dat", IndexOf(static_cast<std::size_t>(state.range(0))));
  bench_support::PlainRead(state, dir.PathOf("Indexes.Dat"), 65536);
}
BENCHMARK(BM_PlainRead_IndexFile)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TeacherPasswordCheck(benchmark::State& state) {
  testing_support::TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  shell::TTeacherPassword::SetTeacherPassword(folder, "SECRET");
  const auto password = shell::TTeacherPassword::Read(folder);
  for (auto _ : state) benchmark::DoNotOptimize(password.CheckTeacherPassword("SECRET"));
}
BENCHMARK(BM_TeacherPasswordCheck)->Unit(benchmark::kMillisecond);

}  // namespace
