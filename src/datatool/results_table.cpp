/*
 * Turns session facts into table rows, either as vectors of UTF-8 cells or written straight into a
 * CSV stream. A shape is first widened by every session, then the header and all rows are made
 * with that same shape, which keeps them equally wide. The header, the session row, the streamed
 * row and the absent pupil's row each spell out the same column order, so a column added or moved
 * in one has to be changed in all four. Answer columns follow the fixed ones and are placed by one
 * rule, used both when learning the shape and when filling rows.
 */
#include "datatool/results_table.h"

#include <algorithm>
#include <string>

#include "data/session/mark.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// Whether each answer stands in its item's column: when no two answers
// share an item; otherwise each stands in the column of its own place.
bool AnswersByItem(const TSessionFacts& session) {
  const auto& answers = session.Answers;
  // Most often the items are the answers' own places, which share none.
  bool inOrder = true;
  // Items 1, 2, 3 pass here and need neither a copy nor a sort.
  for (std::size_t k = 0; k < answers.size() && inOrder; ++k) inOrder = answers[k].Item == k + 1;
  if (inOrder) return true;
  std::vector<std::uint32_t> items;
  items.reserve(answers.size());
  for (const TGivenAnswer& answer : answers) {
    // Items count from 1, so a 0 has no column, and taking 1 from it would wrap round; the whole
    // session then falls back to the answers' places.
    if (answer.Item == 0) return false;
    items.push_back(answer.Item);
  }
  std::sort(items.begin(), items.end());
  // Sorting brings equal items together: 5, 2, 5 becomes 2, 5, 5, whose neighbours match, so the
  // answers go by place.
  return std::adjacent_find(items.begin(), items.end()) == items.end();
}

// The answer column (from 0) of each answer.
std::vector<std::size_t> ColumnsOfAnswers(const TSessionFacts& session) {
  // Items 4, 2 give columns 3, 1; items 2, 2 are shared and give columns 0, 1.
  const bool byItem = AnswersByItem(session);
  std::vector<std::size_t> columns;
  columns.reserve(session.Answers.size());
  for (std::size_t k = 0; k < session.Answers.size(); ++k)
    columns.push_back(byItem ? session.Answers[k].Item - std::size_t{1} : k);
  return columns;
}

// Empty both when no points are known and when `SharePercent` gives no value for them.
std::string ShareText(const std::optional<side::TPointsEarned>& points) {
  const std::optional<std::uint64_t> share = points ? side::SharePercent(*points) : std::nullopt;
  return share ? std::to_string(*share) : "";
}

// Where the status stands, without and with a column of titles.
constexpr std::size_t kStatusColumn = 9;

// A right answer shows as a plus sign whatever its text was.
void WriteAnswerCell(TCsvStream& csv, const TGivenAnswer& answer) {
  if (answer.Right) {
    csv.Cell("+");
  } else {
    csv.Cp866Cell(answer.Text);
  }
}

}  // namespace

// Can only widen the shape, so the order of the sessions does not matter. Two answers to items 3
// and 7 call for 7 columns; two answers that share an item call for 2.
void TResultsShape::Learn(const TSessionFacts& session) {
  const bool byItem = AnswersByItem(session);
  for (std::size_t k = 0; k < session.Answers.size(); ++k)
    AnswerColumns = std::max(AnswerColumns, byItem ? std::size_t{session.Answers[k].Item} : k + 1);
  Titled = Titled || !session.Title.empty();
}

TCsvRow ResultsHeader(const TResultsShape& shape) {
  TCsvRow header = {"Ученик", "Класс",        "Контрольная", "Начало",    "Конец",  "Отметка",
                    "Баллы",  "Из возможных", "Доля, %",     "Состояние", "Верных", "Неверных"};
  // Only where a test has a title, so that tables of tests without settings
  // stay as they were.
  if (shape.Titled) header.insert(header.begin() + 3, "Название");
  for (std::size_t i = 1; i <= shape.AnswerColumns; ++i) header.push_back("Ответ " + std::to_string(i));
  return header;
}

// The cells before the answers have to match `ResultsHeader` one for one; a value that is not
// known still takes its place as an empty cell.
TCsvRow ResultsRow(const TSessionFacts& session, const TResultsShape& shape) {
  TCsvRow row = {cp866::ToUtf8(session.Pupil),
                 cp866::ToUtf8(session.ClassName),
                 std::to_string(session.Test),
                 StampText(session.Start),
                 session.End ? StampText(*session.End) : "",
                 session.Mark ? std::to_string(*session.Mark) : "",
                 session.Points ? session::PointsText(session.Points->Thousandths()) : "",
                 session.Points ? std::to_string(session.Points->Possible) : "",
                 ShareText(session.Points),
                 cp866::ToUtf8(StatusText(session.Status)),
                 std::to_string(session.RightCount),
                 std::to_string(session.WrongCount)};
  // Position 3, right after the test's number, as in the header; it has to go in before `first` is
  // taken, or the answers would start one cell early.
  if (shape.Titled) row.insert(row.begin() + 3, cp866::ToUtf8(session.Title));
  const std::size_t first = row.size();
  // Makes all answer cells empty first, so items without an answer stay blank.
  row.resize(first + shape.AnswerColumns);
  const std::vector<std::size_t> columns = ColumnsOfAnswers(session);
  for (std::size_t k = 0; k < session.Answers.size(); ++k) {
    if (columns[k] >= shape.AnswerColumns) continue;
    const TGivenAnswer& answer = session.Answers[k];
    row[first + columns[k]] = answer.Right ? "+" : cp866::ToUtf8(answer.Text);
  }
  return row;
}

TCsvRow AbsentRow(std::string_view pupil, std::string_view className, std::optional<std::uint8_t> test,
                  std::string_view title, const TResultsShape& shape) {
  // The header is built just for its width, so that the row grows with it.
  TCsvRow row(ResultsHeader(shape).size());
  row[0] = cp866::ToUtf8(pupil);
  row[1] = cp866::ToUtf8(className);
  if (test) row[2] = std::to_string(*test);
  if (shape.Titled) row[3] = cp866::ToUtf8(title);
  // The title column shifts the status from index 9 to 10.
  row[kStatusColumn + (shape.Titled ? 1 : 0)] = "нет сеанса";
  return row;
}

// The stream takes cells strictly from left to right, so each branch must write exactly as many
// cells as the columns it stands for.
void WriteResultsRow(TCsvStream& csv, const TSessionFacts& session, const TResultsShape& shape) {
  csv.Cp866Cell(session.Pupil);
  csv.Cp866Cell(session.ClassName);
  csv.NumberCell(session.Test);
  if (shape.Titled) csv.Cp866Cell(session.Title);
  csv.Cell(StampChars(session.Start).View());
  if (session.End) {
    csv.Cell(StampChars(*session.End).View());
  } else {
    csv.EmptyCells(1);
  }
  if (session.Mark) {
    csv.NumberCell(*session.Mark);
  } else {
    csv.EmptyCells(1);
  }
  if (session.Points) {
    // Exact for any 64-bit count; short enough to need no allocation.
    csv.Cell(session::PointsText(session.Points->Thousandths()));
    csv.Cell(std::to_string(session.Points->Possible));
    csv.Cell(ShareText(session.Points));
  } else {
    // Stands for the points earned, the points possible and the share, which are known or missing
    // together.
    csv.EmptyCells(3);
  }
  csv.Cp866Cell(StatusText(session.Status));
  csv.NumberCell(session.RightCount);
  csv.NumberCell(session.WrongCount);
  // The answers in the order of their columns: as given where each stands
  // in its own place's column, else placed first.
  const auto& answers = session.Answers;
  const bool byItem = AnswersByItem(session);
  bool inOrder = true;
  // True when the answers can be streamed as they stand: either they go by place, or their items
  // run 1, 2, 3 and so on.
  for (std::size_t k = 0; k < answers.size() && inOrder; ++k) inOrder = !byItem || answers[k].Item == k + 1;
  if (inOrder) {
    // The smaller of the two, so the subtraction below cannot wrap round for a session longer than
    // the shape.
    const std::size_t shown = std::min(answers.size(), shape.AnswerColumns);
    for (std::size_t k = 0; k < shown; ++k) WriteAnswerCell(csv, answers[k]);
    csv.EmptyCells(shape.AnswerColumns - shown);
  } else {
    // Reached only when the answers go by item, so each item is at least 1 and no two claim the
    // same slot. Items 3, 1 with 4 columns give answer, empty, answer, empty.
    std::vector<const TGivenAnswer*> inColumn(shape.AnswerColumns, nullptr);
    for (const TGivenAnswer& answer : answers)
      if (answer.Item - std::size_t{1} < shape.AnswerColumns) inColumn[answer.Item - 1] = &answer;
    for (const TGivenAnswer* answer : inColumn) {
      if (answer) {
        WriteAnswerCell(csv, *answer);
      } else {
        csv.EmptyCells(1);
      }
    }
  }
  csv.EndRow();
}

// Goes over the sessions twice, because a late session can still widen the header and every
// earlier row.
std::vector<TCsvRow> ResultsTable(const std::vector<TSessionFacts>& sessions) {
  TResultsShape shape;
  for (const TSessionFacts& session : sessions) shape.Learn(session);
  std::vector<TCsvRow> rows;
  rows.push_back(ResultsHeader(shape));
  for (const TSessionFacts& session : sessions) rows.push_back(ResultsRow(session, shape));
  return rows;
}

}  // namespace datatool
