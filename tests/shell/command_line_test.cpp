/*
 * Runs a table of argument lists through ParseCommandLine and compares the outcome, the
 * new-password flag and the password text of each result. The rows cover pupil mode, teacher mode
 * with and without a new password, and usage errors.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"

using shell::ParseCommandLine;
using shell::TCommandLine;
using TOutcome = TCommandLine::TOutcome;

TEST(CommandLine, EveryFormOfTheSwitch) {
  struct Case {
    std::vector<std::string> parameters;
    TOutcome outcome;
    bool newPassword;
    std::string password;
  };
  // A password counts as given only when a colon comes straight after the T and text follows it,
  // so /T: and /Tx:abc both leave the flag false. The text is upper-cased and cut to ten
  // characters: abcdefghijklmno becomes ABCDEFGHIJ.
  const Case cases[] = {
      {{}, TOutcome::PupilMode, false, ""},
      {{"/T"}, TOutcome::TeacherMode, false, ""},
      {{"/t"}, TOutcome::TeacherMode, false, ""},
      {{"-T"}, TOutcome::TeacherMode, false, ""},
      {{"-t"}, TOutcome::TeacherMode, false, ""},
      {{"/T:"}, TOutcome::TeacherMode, false, ""},
      {{"/T:abc"}, TOutcome::TeacherMode, true, "ABC"},
      {{"/t:abcdefghijklmno"}, TOutcome::TeacherMode, true, "ABCDEFGHIJ"},
      {{std::string("/T:пароль"_cp)}, TOutcome::TeacherMode, true, std::string("ПАРОЛЬ"_cp)},
      {{"/Tx"}, TOutcome::TeacherMode, false, ""},
      {{"/Tx:abc"}, TOutcome::TeacherMode, false, ""},
      {{"T"}, TOutcome::UsageError, false, ""},
      {{"/X"}, TOutcome::UsageError, false, ""},
      {{"/"}, TOutcome::UsageError, false, ""},
      {{"+T"}, TOutcome::UsageError, false, ""},
      {{"/T", "x"}, TOutcome::UsageError, false, ""},
      {{"a", "b", "c"}, TOutcome::UsageError, false, ""},
  };
  for (const auto& c : cases) {
    // front() on an empty vector is undefined, so the row without parameters gets its own label.
    const std::string shown = c.parameters.empty() ? "(none)" : c.parameters.front();
    const TCommandLine result = ParseCommandLine(c.parameters);
    EXPECT_EQ(result.Outcome, c.outcome) << shown;
    EXPECT_EQ(result.NewPasswordGiven, c.newPassword) << shown;
    EXPECT_EQ(result.NewPassword, c.password) << shown;
  }
}
