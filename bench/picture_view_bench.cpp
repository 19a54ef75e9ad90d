// An item with a picture on the screen: through the real program on the
// headless screen, from the main menu over class, pupil and the list of
// tests to the first item drawn, then the session stopped and the program
// left. Once for an item without a picture, once for the same item with a
// 1920 x 1080 JPEG, which is read, decoded (reduced as it is decoded) and
// fitted beside the text; the second is set against the first.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_runs.h"
#include "data/bank/item_index.h"
#include "data/side/picture_attach.h"
#include "datatool/sample_school.h"
#include "plain_read.h"
#include "platform/console.h"
#include "platform/data_folder.h"
#include "program/zunta_program.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "toolkit/headless/headless_backend.h"

namespace {

constexpr std::string_view kSchool =
    "class 5A\npupil Ivanov\ntest 1\nchoice 2\nWhat is shown?\nanswers\n+Square\nCircle\nend\n";

// A photograph-like picture: smooth gradients with detail in them.
std::uint32_t Photo(int x, int y) {
  const auto r = static_cast<std::uint32_t>(x * 255 / 1919), g = static_cast<std::uint32_t>(y * 255 / 1079);
  const auto b = static_cast<std::uint32_t>((x * 7 + y * 13) % 256);
  return r << 16 | g << 8 | b;
}

void BM_ItemView(benchmark::State& state) {
  testing_support::TempFolder dir;
  platform::TDiskFolder folder(dir.Path());
  std::string error;
  if (!BuildSampleSchool(kSchool, folder, error)) return state.SkipWithError(error.c_str());
  if (state.range(0) == 1) {
    bank::TItemIndex index;
    index.LoadIndex(folder);
    platform::TRandom random(1);
    const side::TPictureChange change = side::AttachPicture(folder, index, *index.NthOfTest(1, 0),
                                                            test_pictures::JpegBytes(1920, 1080, Photo, 85), random);
    if (!change.Done) return state.SkipWithError("the picture was not attached");
  }
  platform::TFixedClock clock({2024, 9, 30}, {10, 30, 5, 0});
  for (auto _ : state) {
    RunToTheFirstItemAndLeave(folder, clock);
    state.PauseTiming();
    dir.Write("Statist.prn", "");
    if (dir.Has("Statist.jsl")) dir.Write("Statist.jsl", "");
    state.ResumeTiming();
  }
  if (state.range(0) == 1) bench_support::SetBaseline(state, "BM_ItemView/0");
}
BENCHMARK(BM_ItemView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
