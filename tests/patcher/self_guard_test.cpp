#include "patcher/self_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace patcher {
namespace {

struct TSplitCase {
  std::string path;
  std::string nameAndExtension;
};

void PrintTo(const TSplitCase& c, std::ostream* os) { *os << c.path; }

class NameAndExtensionTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(NameAndExtensionTest, KeepsWhatFollowsTheLastSeparator) {
  EXPECT_EQ(NameAndExtension(GetParam().path), GetParam().nameAndExtension);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameAndExtensionTest,
                         testing::Values(TSplitCase{"/usr/local/bin/korvel", "korvel"},
                                         TSplitCase{"C:\\TOOLS\\KORVEL.EXE", "KORVEL.EXE"},
                                         TSplitCase{"game.exe", "game.exe"},
                                         TSplitCase{"mixed/dos\\and/unix\\name.ext", "name.ext"},
                                         TSplitCase{"folder/", ""}, TSplitCase{"", ""},
                                         TSplitCase{"/a.b/noext", "noext"}));

struct TGuardCase {
  std::string parameter;
  std::string ownPath;
  bool refused;
};

void PrintTo(const TGuardCase& c, std::ostream* os) { *os << c.parameter; }

class NamesOwnExecutableTest : public testing::TestWithParam<TGuardCase> {};

TEST_P(NamesOwnExecutableTest, ComparesNameAndExtensionInAnyCaseAndFolder) {
  const TGuardCase& c = GetParam();
  EXPECT_EQ(NamesOwnExecutable(c.parameter, c.ownPath), c.refused) << c.parameter << " vs " << c.ownPath;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NamesOwnExecutableTest,
    testing::Values(TGuardCase{"korvel", "/opt/zunta/korvel", true},
                    TGuardCase{"/somewhere/else/korvel", "/opt/zunta/korvel", true},
                    TGuardCase{"KoRvEl", "/opt/zunta/korvel", true},
                    TGuardCase{"C:\\UTILS\\KORVEL", "/opt/zunta/korvel", true},
                    TGuardCase{"a:\\KORVEL.EXE", "/opt/zunta/korvel.exe", true},
                    TGuardCase{"korvel.exe", "/opt/zunta/korvel", false},
                    TGuardCase{"korvel", "/opt/zunta/korvel.exe", false},
                    TGuardCase{"korvel2", "/opt/zunta/korvel", false},
                    TGuardCase{"/opt/zunta/korvel/game.exe", "/opt/zunta/korvel", false},
                    TGuardCase{"/opt/zunta/", "/opt/zunta/korvel", false},
                    TGuardCase{"game.exe", "/opt/zunta/korvel", false}));

}  // namespace
}  // namespace patcher
