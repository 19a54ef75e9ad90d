/*
 * Checks how cells and whole tables become CSV bytes: quoting, the guard against cells a
 * spreadsheet would run as formulas, and the layout of rows.
 */
#include "datatool/csv_table.h"

#include <gtest/gtest.h>

#include <string>

namespace datatool {
namespace {

struct TCellCase {
  const char* text;
  const char* stored;
};

class CsvCells : public ::testing::TestWithParam<TCellCase> {};

TEST_P(CsvCells, AreQuotedAndNeutralisedAsNeeded) { EXPECT_EQ(CsvCell(GetParam().text), GetParam().stored); }

// Plain numbers such as "-5" and "+3,5" stay as they are, while "-2+3" gets an apostrophe. The
// apostrophe goes in before the quoting, so "=a;b" ends up inside the quotes as '=a;b.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvCells,
    ::testing::Values(TCellCase{"plain", "plain"}, TCellCase{"", ""}, TCellCase{"a;b", "\"a;b\""},
                      TCellCase{"say \"hi\"", "\"say \"\"hi\"\"\""}, TCellCase{"two\nlines", "\"two\nlines\""},
                      TCellCase{"cr\rhere", "\"cr\rhere\""}, TCellCase{"a,b", "a,b"}, TCellCase{"+", "+"},
                      TCellCase{"-", "-"}, TCellCase{"-5", "-5"}, TCellCase{"+3,5", "+3,5"}, TCellCase{"=1+1", "'=1+1"},
                      TCellCase{"+A1", "'+A1"}, TCellCase{"-2+3", "'-2+3"}, TCellCase{"@SUM(A1)", "'@SUM(A1)"},
                      TCellCase{"\tx", "'\tx"}, TCellCase{"=a;b", "\"'=a;b\""}));

// Short rows are padded to the widest: "1" becomes "1;;".
TEST(CsvTable, WritesTheMarkSemicolonsCrLfAndRowsOfOneWidth) {
  EXPECT_EQ(CsvBytes({{"a", "b", "c"}, {"1"}, {"x;y", "", "z"}}),
            "\xEF\xBB\xBF"
            "a;b;c\r\n"
            "1;;\r\n"
            "\"x;y\";;z\r\n");
}

TEST(CsvTable, AnEmptyTableIsTheMarkAlone) { EXPECT_EQ(CsvBytes({}), "\xEF\xBB\xBF"); }

}  // namespace
}  // namespace datatool
