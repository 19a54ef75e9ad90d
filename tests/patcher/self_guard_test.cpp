#include "patcher/self_guard.h"

#include <gtest/gtest.h>

#include <string>

#include "support/param_name.h"

namespace patcher {
namespace {

struct TSplitCase {
  std::string what;
  std::string Path;
  std::string NameAndExtension;
};

void PrintTo(const TSplitCase& c, std::ostream* os) { *os << c.Path; }

class NameAndExtensionTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(NameAndExtensionTest, KeepsWhatFollowsTheLastSeparator) {
  EXPECT_EQ(NameAndExtension(GetParam().Path), GetParam().NameAndExtension);
}

// Slash and backslash both separate, even mixed in one path, and the last of either kind counts. A
// colon separates only as the second character after a letter: "C:KORVEL" gives "KORVEL", while
// "ab:c" and "1:x" stay whole. A path ending in a separator gives an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, NameAndExtensionTest,
                         testing::Values(TSplitCase{"unix path", "/usr/local/bin/korvel", "korvel"},
                                         TSplitCase{"dos path", "C:\\TOOLS\\KORVEL.EXE", "KORVEL.EXE"},
                                         TSplitCase{"bare name", "game.exe", "game.exe"},
                                         TSplitCase{"mixed separators", "mixed/dos\\and/unix\\name.ext", "name.ext"},
                                         TSplitCase{"trailing separator", "folder/", ""}, TSplitCase{"empty", "", ""},
                                         TSplitCase{"dot in a folder name", "/a.b/noext", "noext"},
                                         TSplitCase{"drive relative", "C:KORVEL", "KORVEL"},
                                         TSplitCase{"drive relative in lower case", "a:game.exe", "game.exe"},
                                         TSplitCase{"colon further in", "ab:c", "ab:c"},
                                         TSplitCase{"colon after no letter", "1:x", "1:x"}),
                         testing_support::NameFromWhat());

struct TGuardCase {
  std::string what;
  std::string Parameter;
  std::string OwnPath;
  bool Refused;
};

void PrintTo(const TGuardCase& c, std::ostream* os) { *os << c.Parameter; }

class NamesOwnExecutableTest : public testing::TestWithParam<TGuardCase> {};

TEST_P(NamesOwnExecutableTest, ComparesNameAndExtensionInAnyCaseAndFolder) {
  const TGuardCase& c = GetParam();
  EXPECT_EQ(NamesOwnExecutable(c.Parameter, c.OwnPath), c.Refused) << c.Parameter << " vs " << c.OwnPath;
}

// The extension is part of the comparison and is neither added nor dropped: "korvel.exe" is not
// refused when the program is "korvel", nor "korvel" when it is "korvel.exe". A folder called
// korvel does not matter either, since only the last part, here "game.exe", is compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesOwnExecutableTest,
    testing::Values(TGuardCase{"bare name", "korvel", "/opt/zunta/korvel", true},
                    TGuardCase{"in another folder", "/somewhere/else/korvel", "/opt/zunta/korvel", true},
                    TGuardCase{"mixed case", "KoRvEl", "/opt/zunta/korvel", true},
                    TGuardCase{"dos path in capitals", "C:\\UTILS\\KORVEL", "/opt/zunta/korvel", true},
                    TGuardCase{"with its extension", "a:\\KORVEL.EXE", "/opt/zunta/korvel.exe", true},
                    TGuardCase{"drive relative", "C:KORVEL", "/opt/zunta/korvel", true},
                    TGuardCase{"drive relative with its extension", "c:korvel.exe", "/opt/zunta/korvel.exe", true},
                    TGuardCase{"extension it does not have", "korvel.exe", "/opt/zunta/korvel", false},
                    TGuardCase{"extension left out", "korvel", "/opt/zunta/korvel.exe", false},
                    TGuardCase{"longer name", "korvel2", "/opt/zunta/korvel", false},
                    TGuardCase{"file in a folder of its name", "/opt/zunta/korvel/game.exe", "/opt/zunta/korvel",
                               false},
                    TGuardCase{"its folder", "/opt/zunta/", "/opt/zunta/korvel", false},
                    TGuardCase{"other program", "game.exe", "/opt/zunta/korvel", false}),
    testing_support::NameFromWhat());

}  // namespace
}  // namespace patcher
