#include "patcher/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "support/param_name.h"

namespace patcher {
namespace {

TEST(Messages, BannerAndUsageAreExact) {
  EXPECT_EQ(Banner(),
            "\r\nRuntime Error 200 fixer for Borland Pascal programs\r\n"
            "Changes the delay-loop divisor in place; size, date and time are kept.\r\n\r\n");
  EXPECT_EQ(UsageText(), "Usage: KORVEL <executable_filename>\r\n\r\n");
}

struct TMessageCase {
  std::string what;
  TMessageKind Kind;
  std::string Line;
};

void PrintTo(const TMessageCase& c, std::ostream* os) { *os << c.Line; }

class MessageLineTest : public testing::TestWithParam<TMessageCase> {};

TEST_P(MessageLineTest, IsExactAndFramedByEmptyLines) {
  const TMessageCase& c = GetParam();
  EXPECT_EQ(MessageLine(c.Kind, "C:\\PROG\\GAME.EXE"), c.Line);
  EXPECT_EQ(ReportAndStop(c.Kind, "C:\\PROG\\GAME.EXE"), "\r\n" + c.Line + "\r\n\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLineTest,
    testing::Values(
        // The trailing space after "found." and the space before "!" belong
        // to the messages.
        TMessageCase{"file not found", TMessageKind::kFileNotFound, "Error: File C:\\PROG\\GAME.EXE not found. "},
        TMessageCase{"patched", TMessageKind::kPatched, "Program C:\\PROG\\GAME.EXE successfully patched !"},
        TMessageCase{"already patched", TMessageKind::kAlreadyPatched,
                     "File C:\\PROG\\GAME.EXE has already been patched with KORVEL."},
        TMessageCase{"no patch needed", TMessageKind::kNoPatchNeeded,
                     "File C:\\PROG\\GAME.EXE does not require a patch"},
        TMessageCase{"own executable", TMessageKind::kOwnExecutable, "Error: This executable won't patch itself !"},
        TMessageCase{"no read buffer", TMessageKind::kNoReadBuffer,
                     "Error: Not enough memory to read file C:\\PROG\\GAME.EXE; it has not been changed."},
        TMessageCase{"read failed", TMessageKind::kReadFailed,
                     "Error: File C:\\PROG\\GAME.EXE could not be read; it has not been changed."},
        TMessageCase{"times unreadable", TMessageKind::kTimesUnreadable,
                     "Error: The date and time of file C:\\PROG\\GAME.EXE could not be read; it has not been changed."},
        TMessageCase{"write failed", TMessageKind::kWriteFailed,
                     "Error: File C:\\PROG\\GAME.EXE could not be written; it has not been patched."},
        TMessageCase{"times not restored", TMessageKind::kTimesNotRestored,
                     "Error: File C:\\PROG\\GAME.EXE was patched, but its date and time could not be kept."},
        TMessageCase{"empty name", TMessageKind::kEmptyName,
                     "Error: The file name is empty; name the executable to patch."},
        TMessageCase{"not saved", TMessageKind::kNotSaved,
                     "Error: File C:\\PROG\\GAME.EXE may not be patched: the change could not be saved to disk."}),
    testing_support::NameFromWhat());

TEST(Messages, ShowTheNameAsGiven) {
  EXPECT_EQ(MessageLine(TMessageKind::kNoPatchNeeded, ""), "File  does not require a patch");
  EXPECT_EQ(MessageLine(TMessageKind::kPatched, "A B"), "Program A B successfully patched !");
}

}  // namespace
}  // namespace patcher
