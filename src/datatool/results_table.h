// The results of sessions as a table for a spreadsheet: a header row, then
// one row per session in log order: pupil, class, test, start and end, mark
// (empty when the session gave none), the points earned and possible and the
// share in whole percent (empty when not known), status, the numbers of
// right and of wrong answers, then the answers ("+" for a right one, the answer typed or
// the line chosen for a wrong one): column N holds the answer to the test's
// N-th answerable item, so a session that drew some of the items, in any
// order, leaves the others empty; without a side record each answer stands
// in the column of its own number, as every item is answered once, in
// order. Where some test has a title, a column of titles follows the test's
// number; where some session's side record tells the points earned (partial
// credit earns a share of an item's), the points ("8,5") and the points
// possible follow the numbers of right and wrong answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "datatool/csv_stream.h"
#include "datatool/csv_table.h"
#include "datatool/session_facts.h"

namespace datatool {

// The rows, cells in UTF-8; as many answer columns as the longest session has.
std::vector<TCsvRow> ResultsTable(const std::vector<TSessionFacts>& sessions);

// The same a row at a time, for sessions that are not all held at once: the
// shape is learnt from every session first, then the header and each row
// are made with it.
struct TResultsShape {
  std::size_t AnswerColumns = 0;
  bool Titled = false;  // some test has a title: a column of titles
  void Learn(const TSessionFacts& session);
};
TCsvRow ResultsHeader(const TResultsShape& shape);
// The row of `session`, as wide as the header; an answer beyond the shape's
// columns (a session the shape never learnt) is left out.
TCsvRow ResultsRow(const TSessionFacts& session, const TResultsShape& shape);
// The same row written cell by cell into `csv`, whose width is the header's.
void WriteResultsRow(TCsvStream& csv, const TSessionFacts& session, const TResultsShape& shape);
// The row of a pupil (cp866) without a session: name, class, the test when
// one is meant, the title, and the status "нет сеанса".
TCsvRow AbsentRow(std::string_view pupil, std::string_view className, std::optional<std::uint8_t> test,
                  std::string_view title, const TResultsShape& shape);

}  // namespace datatool
