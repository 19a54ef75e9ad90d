// The window zunta asks of the SDL back-end: its title and when it starts in
// full screen.
#include "program/window/zunta_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The title must not depend on the full-screen setting, whether that is null or "1".
TEST(ZuntaWindow, IsTitledZunta) {
  EXPECT_EQ(ZuntaWindowOptions(nullptr).Title, "ZUNTA");
  EXPECT_EQ(ZuntaWindowOptions("1").Title, "ZUNTA");
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. A null setting stands for a variable that is not set.
struct TFullScreenCase {
  const char* name;
  const char* setting;
  bool fullScreen;
};

class ZuntaFullScreen : public testing::TestWithParam<TFullScreenCase> {};

// The setting has to be exactly "1": "10" and " 1" are refused, so neither a prefix match nor a
// number parse would pass.
TEST_P(ZuntaFullScreen, OnlyOneAsksForIt) {
  EXPECT_EQ(ZuntaWindowOptions(GetParam().setting).FullScreen, GetParam().fullScreen);
}

INSTANTIATE_TEST_SUITE_P(Settings, ZuntaFullScreen,
                         testing::Values(TFullScreenCase{"unset", nullptr, false}, TFullScreenCase{"empty", "", false},
                                         TFullScreenCase{"zero", "0", false}, TFullScreenCase{"one", "1", true},
                                         TFullScreenCase{"yes", "yes", false}, TFullScreenCase{"ten", "10", false},
                                         TFullScreenCase{"space_one", " 1", false}),
                         [](const testing::TestParamInfo<TFullScreenCase>& testCase) { return testCase.param.name; });

TEST(ZuntaWindow, ReadsTheEnvironment) {
  ASSERT_EQ(setenv(kFullScreenVariable, "1", 1), 0);
  // A failed EXPECT goes on to the unsetenv below, so the variable does not stay set for later
  // tests.
  EXPECT_TRUE(ZuntaWindowOptionsFromEnvironment().FullScreen);
  ASSERT_EQ(unsetenv(kFullScreenVariable), 0);
  EXPECT_FALSE(ZuntaWindowOptionsFromEnvironment().FullScreen);
}

}  // namespace
