/*
 * Feeds report bytes to LayOutReport and compares the resulting sheets, redrawn as text, with the
 * expected ones. Pages runs the layout and hands each sheet to Draw, which places its runs in a
 * grid of cells, marks emphasis with stars and returns UTF-8 lines. An empty sheet becomes an
 * empty list of lines, while a blank line above a printed one becomes an empty string, so the two
 * stay distinct in the table of cases.
 */
#include "printing/report_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"

using namespace platform;

namespace {

// A page drawn as text: one string per line, later characters over earlier
// ones, '*' around each emphasized stretch.
std::vector<std::string> Draw(const TReportPage& page) {
  std::vector<std::u32string> chars;
  std::vector<std::vector<bool>> emphasized;
  for (const TReportRun& run : page.Runs) {
    const auto line = static_cast<std::size_t>(run.Line);
    // Both grids must grow together, since the drawing loop below indexes them with the same line
    // and column. Lines that no run touches stay empty.
    if (chars.size() <= line) chars.resize(line + 1), emphasized.resize(line + 1);
    for (std::size_t i = 0; i < run.Text.size(); ++i) {
      const std::size_t column = static_cast<std::size_t>(run.Column) + i;
      // Cells skipped before a run become plain spaces: a run at column 8 after two characters
      // leaves six of them.
      if (chars[line].size() <= column) chars[line].resize(column + 1, U' '), emphasized[line].resize(column + 1);
      // A later run replaces the emphasis along with the character, so X printed over "abc" from
      // column 0 gives "Xbc".
      chars[line][column] = run.Text[i];
      emphasized[line][column] = run.Emphasized;
    }
  }
  std::vector<std::string> lines;
  for (std::size_t line = 0; line < chars.size(); ++line) {
    std::string text;
    bool inside = false;
    for (std::size_t column = 0; column < chars[line].size(); ++column) {
      if (emphasized[line][column] != inside) text += '*', inside = !inside;
      cp866::AppendUtf8(text, chars[line][column]);
    }
    // Emphasis that reaches the end of a line is closed here, so a stretch over two lines reads
    // "*one*", "*two*".
    if (inside) text += '*';
    lines.push_back(text);
  }
  return lines;
}

std::string Repeated(std::string_view part, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += part;
  return all;
}

std::vector<std::vector<std::string>> Pages(std::string_view bytes) {
  std::vector<std::vector<std::string>> pages;
  for (const TReportPage& page : LayOutReport(bytes)) pages.push_back(Draw(page));
  return pages;
}

using TLines = std::vector<std::string>;

}  // namespace

// String literals are split after a hex escape when the next letter is itself a hex digit, as E, F
// and b are; joined, the letter would become part of the escape.
TEST(ReportLayout, LinesFaceAndSheets) {
  struct {
    const char* Description;
    std::string Bytes;
    std::vector<TLines> Pages;
  } const cases[] = {
      {"emphasized title, empty line, text, form feed",
       std::string("\x1B"
                   "E") +
           std::string("9А /Контрольная  5"_cp) +
           "\x1B"
           "F\r\n\r\n" +
           std::string("Иванов   5"_cp) + "\r\n\x0C\r\n",
       {{"*9А /Контрольная  5*", "", "Иванов   5"}}},
      {"emphasis across line ends",
       "\r\n\x1B"
       "Eone\r\ntwo\x1B"
       "F\r\nthree\r\n",
       {{"", "*one*", "*two*", "three"}}},
      {"a form feed between two parts makes two sheets", "first\r\n\x0C\r\nsecond\r\n", {{"first"}, {"", "second"}}},
      {"only a form feed: one empty sheet", "\x0C\r\n", {{}}},
      {"nothing at all: one empty sheet", "", {{}}},
      {"control codes print nothing",
       std::string("a\x01\x07\x0B\x0E\x7F"
                   "b\x1B"
                   "@c",
                   10),
       {{"abc"}}},
      {"unknown escape commands are dropped with their letter", "a\x1Bxb", {{"ab"}}},
      {"a tab goes to the next eighth column", "ab\tc", {{"ab      c"}}},
      {"a carriage return alone prints over the line", "abc\rX", {{"Xbc"}}},
      {"box drawing and the other high half", "\xB3\xC4\xDB\xF8\xFC", {{"│─█°№"}}},
      {"a line longer than the sheet goes on on the next line",
       std::string(85, 'x'),
       {{std::string(80, 'x'), std::string(5, 'x')}}},
      {"a sheet full of lines goes on on the next sheet",
       Repeated("n\r\n", kReportLinesPerPage + 1),
       {TLines(kReportLinesPerPage, "n"), {"n"}}},
      {"empty lines after the last print make no sheet", "n\r\n\r\n\r\n", {{"n"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    EXPECT_EQ(Pages(c.Bytes), c.Pages);
  }
}
