/*
 * Turns the results lines of a class into a table of typed cells for a spreadsheet. ResultsSheet
 * first settles the header, whose length depends on the highest item number the sessions name, and
 * then builds one row per line at exactly that width. A row takes its name and attempt from the
 * list, its date and mark from the log record, and its points from the test's sessions. What is
 * not known stays an empty cell, because a new row starts out as empty variants.
 */
#include "results/results_workbook.h"

#include <algorithm>

#include "platform/cp866.h"

namespace stats {
namespace {

// A sheet's name holds at most 31 characters, none of these.
constexpr std::size_t kMostSheetNameCharacters = 31;
constexpr std::string_view kNotInSheetNames = "[]:*?/\\'";

// The first `characters` characters of the UTF-8 `text`.
std::string FirstCharacters(const std::string& text, std::size_t characters) {
  std::size_t at = 0;
  // Each pass takes one lead byte, and the inner loop takes the continuation bytes (10xxxxxx)
  // after it, so the cut never falls inside a character. "№" is three bytes but counts once.
  for (std::size_t counted = 0; at < text.size() && counted < characters; ++counted) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

std::string SheetName(std::string_view className, std::uint8_t test) {
  std::string name;
  // Going byte by byte is enough here: the forbidden characters are ASCII, and the bytes of a
  // multi-byte UTF-8 character are all 0x80 or above, so Cyrillic letters pass unchanged.
  for (const char c : cp866::ToUtf8(className))
    name += kNotInSheetNames.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20 ? '_' : c;
  const std::string suffix = " №" + std::to_string(test);
  // The class name is shortened, not the suffix, so the test number stays readable. The 2 stands
  // for the space and "№": for test 12 the name keeps 31 - 2 - 2 = 27 characters, and the suffix
  // adds 4.
  return FirstCharacters(name, kMostSheetNameCharacters - 2 - std::to_string(test).size()) + suffix;
}

std::string SheetTitle(std::string_view className, std::uint8_t test, const std::string& title) {
  std::string text = cp866::ToUtf8(className) + ", контрольная " + std::to_string(test);
  if (!title.empty()) text += ": " + cp866::ToUtf8(title);
  return text;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int month, int year) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so the caller must have checked that it is 1 to 12.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

TWorkbookCell MarkCell(const session::TSessionRecord& session) {
  const char sign = MarkSign(session);
  // A digit becomes a number so that the spreadsheet can calculate with it; the other signs are
  // cp866 characters and become UTF-8 text.
  if (sign >= '1' && sign <= '5') return static_cast<double>(sign - '0');
  if (sign == ' ') return std::monostate{};
  return cp866::ToUtf8(std::string(1, sign));
}

// The row of the line at `at`: name, attempt, date, points, share, mark and
// the points of each item answered, in the item's column.
TWorkbookRow RowOf(const TResultLines& lines, std::size_t at, const TTestSessions& sessions, std::size_t width) {
  const TResultLine& line = lines.At(at);
  // The width is the length of the header, which has seven fixed columns at least, so the indices
  // 0 to 6 below exist in each row.
  TWorkbookRow row(width);
  row[0] = cp866::ToUtf8(PupilOfLine(line));
  // The attempt and what follows describe a session, so a pupil without one gets the name and
  // empty cells.
  if (!line.Session) return row;
  const session::TSessionRecord& session = *line.Session;
  row[1] = static_cast<double>(AttemptOf(lines, at));
  if (const std::optional<TWorkbookDate> date = WorkbookDateOf(session.Start)) row[2] = *date;
  if (const std::optional<side::TPointsEarned> points = sessions.ExtrasOf(session).Points) {
    row[3] = static_cast<double>(points->Earned);
    row[4] = static_cast<double>(points->Possible);
    // The points may be known without a share; then this one cell stays empty.
    if (const std::optional<std::uint64_t> share = side::SharePercent(*points)) row[5] = static_cast<double>(*share);
  }
  row[6] = MarkCell(session);
  const std::size_t first = 7;
  for (const TAnsweredItem& answer : sessions.AnsweredItems(session)) {
    // Item 1 goes to column 7 and item 3 to column 9. Number 0 would give column 6 and overwrite
    // the mark, and a number past the header would write beyond the row.
    if (answer.Number == 0 || first + answer.Number - 1 >= width) continue;
    TWorkbookCell& cell = row[first + answer.Number - 1];
    if (answer.Points)
      cell = static_cast<double>(answer.Points->Earned);
    else
      cell = std::string(answer.Right ? "+" : "-");
  }
  return row;
}

}  // namespace

std::optional<TWorkbookDate> WorkbookDateOf(const session::TLogStamp& stamp) {
  const TWorkbookDate date{stamp.Year, stamp.Month, stamp.Day, stamp.Hour, stamp.Minute, stamp.Second};
  // Spreadsheets count their days from 1900 (a day before 1 March 1900 they
  // count differently) to 9999.
  if (date.Year < 1901 || date.Year > 9999 || date.Month < 1 || date.Month > 12) return std::nullopt;
  // This must follow the month check above, since DaysIn uses the month as an index. 29 February
  // passes for 2024 but not for 2023.
  if (date.Day < 1 || date.Day > DaysIn(date.Month, date.Year)) return std::nullopt;
  if (date.Hour > 23 || date.Minute > 59 || date.Second > 59) return std::nullopt;
  return date;
}

TResultsSheet ResultsSheet(std::string_view className, std::uint8_t test, const TResultLines& lines,
                           const TTestSessions& sessions) {
  TResultsSheet sheet;
  sheet.Name = SheetName(className, test);
  sheet.Title = SheetTitle(className, test, sessions.Title());
  sheet.Header = {"Ученик", "Попытка", "Дата", "Баллы", "Из возможных", "Доля, %", "Отметка"};
  // A column for every item the test has now, and for any item number a
  // session names beyond them (the old program's sessions of a longer test).
  std::uint32_t items = sessions.AnswerableCount();
  for (std::size_t i = 0; i < lines.Count(); ++i)
    if (const session::TSessionRecord* session = lines.At(i).Session)
      for (const TAnsweredItem& answer : sessions.AnsweredItems(*session)) items = std::max(items, answer.Number);
  for (std::uint32_t item = 1; item <= items; ++item) sheet.Header.push_back("Вопрос " + std::to_string(item));
  // The rows come after the header is complete, because its size is their width. With 10 items now
  // and a session that names item 12, there are 12 item columns and each row has 19 cells.
  for (std::size_t i = 0; i < lines.Count(); ++i) sheet.Rows.push_back(RowOf(lines, i, sessions, sheet.Header.size()));
  sheet.Legend = {
      "Отметка: 5–1 — отметка за работу; П — работа прервана учеником; Н — работа не закончена (программа была "
      "остановлена); «-» — контрольная без отметки.",
      "Попытка — номер работы ученика по этой контрольной. Вопрос N — баллы за ответ на N-й вопрос контрольной "
      "(«+» или «-», когда баллы вопроса неизвестны); пусто — вопрос не задавался.",
  };
  return sheet;
}

}  // namespace stats
