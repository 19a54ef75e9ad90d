/*
 * Checks how a class name, a test number and a date become a file name stem.
 */
#include "printers/report_file_stem.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"

using namespace platform;

// An unsafe character inside the class name becomes an underscore, and those at its ends vanish:
// "a\x01b\x7F" gives "a_b". A part that comes out empty goes together with its separator, as with
// the class "/.." or test 0.
TEST(ReportFileStem, ClassTestAndDateWithNothingUnsafeOfTheClassName) {
  struct {
    const char* Description;
    std::string ClassUtf8;
    int Test;
    const char* Stem;
  } const cases[] = {
      {"a class", "9А", 5, "9А_контрольная_05_2026-12-23"},
      {"a test of two digits", "11Б", 42, "11Б_контрольная_42_2026-12-23"},
      {"blanks", "9 А класс", 5, "9_А_класс_контрольная_05_2026-12-23"},
      {"a path in the class name", "../../etc/passwd", 5, "etc_passwd_контрольная_05_2026-12-23"},
      {"a hidden name", ".9А", 5, "9А_контрольная_05_2026-12-23"},
      {"an option", "-rf", 5, "rf_контрольная_05_2026-12-23"},
      {"characters a file system refuses", "a\\b:c*d?e\"f<g>h|i", 5, "a_b_c_d_e_f_g_h_i_контрольная_05_2026-12-23"},
      {"control characters",
       "a\x01"
       "b\x7F",
       5, "a_b_контрольная_05_2026-12-23"},
      {"nothing left of the class name", "/..", 5, "контрольная_05_2026-12-23"},
      {"no test", "9А", 0, "9А_2026-12-23"},
      {"a long name is cut", std::string(60, 'x'), 5,
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx_контрольная_05_2026-12-23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    // The class name goes in as CP866, but the stem is compared as UTF-8.
    EXPECT_EQ(ReportFileStem({cp866::FromUtf8(c.ClassUtf8), c.Test}, {2026, 12, 23}), c.Stem);
  }
}
