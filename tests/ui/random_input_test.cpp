// Random keys, typing and clicks through the whole program, in both modes:
// nothing a user can do crashes it or leaves a damaged data file behind.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "data/bank/item_index.h"
#include "data/people/class_list.h"
#include "data/session/session_reader.h"
#include "ui/zunta_harness.h"

using namespace testing_support;

namespace {

std::string SampleSchool() {
  std::ifstream in(std::string(ZUNTA_SOURCE_DIR) + "/samples/school.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mostly the keys the program uses, some typing and clicks, now and then the
// window's close box.
TUiScript RandomScript(std::uint32_t seed, int steps) {
  static constexpr std::uint16_t kKeys[] = {kbEnter, kbEnter, kbEnter, kbEsc,     kbDown,    kbUp,  kbPgUp,
                                            kbPgDn,  kbHome,  kbEnd,   kbIns,     kbDel,     kbTab, kbLeft,
                                            kbRight, kbBack,  kbF1,    kbShiftF3, kbShiftTab};
  std::mt19937 random(seed);
  TUiScript script;
  for (int i = 0; i < steps; ++i) {
    const auto roll = random() % 100;
    if (roll < 70) {
      script.Key(kKeys[random() % std::size(kKeys)]);
    } else if (roll < 85) {
      script.Char(static_cast<std::uint8_t>(32 + random() % 224));
    } else if (roll < 98) {
      const TPoint where{static_cast<int>(random() % 640), static_cast<int>(random() % 480)};
      if (random() % 4 == 0)
        script.DoubleClick(where);
      else
        script.Click(where);
    } else {
      script.CloseWindow();
    }
  }
  return script;
}

}  // namespace

TEST(RandomInput, NeitherCrashesNorDamagesTheData) {
  const std::string school = SampleSchool();
  ASSERT_FALSE(school.empty());
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    TZuntaHarness h;
    h.SetSeed(seed);
    h.AllowLeftoverSteps();
    h.BuildSchool(school);
    const std::vector<std::string> parameters = seed % 2 ? std::vector<std::string>{"/T"} : std::vector<std::string>{};
    const TZuntaRun run = h.Run(RandomScript(seed, 400), parameters);
    // Either the program was left through its exit or the script ran out while it waited.
    EXPECT_TRUE(run.exitCode == 0 || !run.failure.empty()) << "seed " << seed;

    bank::TItemIndex index;
    index.LoadIndex(h.Folder());
    for (const bank::TIndexRecord* r = index.Head(); r; r = bank::TItemIndex::Next(r))
      EXPECT_LE(r->Kind, 2) << "seed " << seed;
    const auto classes = people::LoadClassList(h.Folder());
    for (const auto& item : classes) EXPECT_FALSE(item.Name.empty()) << "seed " << seed;
    for (const std::uint8_t test : {std::uint8_t{1}, std::uint8_t{2}}) {
      for (const auto& item : classes) {
        const auto sessions = session::LoadSessions(h.Folder(), test, item.Name);
        EXPECT_FALSE(sessions.DataDamaged) << "seed " << seed;
      }
    }
  }
}
