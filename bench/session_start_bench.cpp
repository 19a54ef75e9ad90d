// Starting a session through the real program on the headless screen: from
// the main menu over class, pupil and the list of tests to the first item on
// the screen, then the session stopped and the program left. Once for a test
// without settings, once for the same test with every setting (title, time
// limit, random order, a pool, thresholds, feedback at the end, attempts,
// classes), which reads its side file, counts the pupil's attempts over the
// log and draws the items; the second is set against the first. The log
// holds a school year of sessions: 20 000 of 60 pupils.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench_runs.h"
#include "datatool/sample_school.h"
#include "plain_read.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/data_folder.h"
#include "program/zunta_program.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "toolkit/headless/headless_backend.h"

namespace {

constexpr int kPupils = 60, kItems = 30, kSessions = 20000;

// Surnames and initials as a school's lists have them, UTF-8.
std::string Name(int i) {
  static const char* const kStems[] = {"Ив",  "Пет", "Сид", "Куз", "Смир", "Вол",
                                       "Мор", "Леб", "Коз", "Нов", "Соб",  "Фед"};
  static const char* const kEnds[] = {"анов", "ров", "енко", "ин", "ёва", "ская", "ов", "ский"};
  return std::string(kStems[i % 12]) + kEnds[i / 12 % 8] + " " + std::string(1, static_cast<char>('A' + i % 7)) + ".";
}

std::string School() {
  std::string school = "class 5A\n";
  for (int i = 0; i < kPupils; ++i) school += "pupil " + Name(i) + "\n";
  school += "test 1\nmessage\nIntro\nend\n";
  for (int i = 0; i < kItems; ++i) school += "choice 2\nQ" + std::to_string(i) + "\nanswers\n+Yes\nNo\nend\n";
  return school;
}

std::string Log() {
  std::string log;
  for (int i = 0; i < kSessions; ++i) {
    const std::string stamp = testing_support::LogStamp(static_cast<std::uint16_t>(1 + i % 28), 9, 2024, 10, 0, 0);
    log += testing_support::StartRecord(cp866::FromUtf8(Name(i % kPupils)), "5A", 1, stamp);
    for (int k = 0; k < 10; ++k)
      log += k % 3 == 0 ? testing_support::WrongRecord("No") : testing_support::RightRecord();
    log += testing_support::MarkRecord("4", stamp);
  }
  return log;
}

void BM_SessionStart(benchmark::State& state) {
  testing_support::TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  std::string error;
  if (!BuildSampleSchool(School(), folder, error)) return state.SkipWithError(error.c_str());
  dir.Write("Statist.prn", Log());
  if (state.range(0) == 1)
    dir.Write("Test001.jsn", R"({"format": 1, "settings": {"title": "Дроби", "time_limit_minutes": 20,
      "order": "random", "pool": 10, "marks": {"5": 85, "4": 65, "3": 50}, "feedback": "end",
      "attempts": 500, "classes": ["5A"]}})");
  platform::TFixedClock clock({2024, 9, 30}, {10, 30, 5, 0});
  const std::string log = dir.Read("Statist.prn");
  for (auto _ : state) {
    RunToTheFirstItemAndLeave(folder, clock);
    state.PauseTiming();
    // Every run starts from the same log and side log.
    dir.Write("Statist.prn", log);
    if (dir.Has("Statist.jsl")) dir.Write("Statist.jsl", "");
    state.ResumeTiming();
  }
  if (state.range(0) == 1) bench_support::SetBaseline(state, "BM_SessionStart/0");
}
BENCHMARK(BM_SessionStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
