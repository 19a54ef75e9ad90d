#include "datatool/results_table.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"

namespace datatool {
namespace {

// The answer column (from 0) of each answer: its item's, when no two answers
// share an item; otherwise the answer's own place.
std::vector<std::size_t> ColumnsOfAnswers(const TSessionFacts& session) {
  std::vector<std::size_t> columns;
  columns.reserve(session.Answers.size());
  for (const TGivenAnswer& answer : session.Answers) columns.push_back(answer.Item - std::size_t{1});
  std::vector<std::size_t> sorted = columns;
  std::sort(sorted.begin(), sorted.end());
  const bool shared = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
  const bool unknown = std::any_of(session.Answers.begin(), session.Answers.end(),
                                   [](const TGivenAnswer& answer) { return answer.Item == 0; });
  if (shared || unknown)
    for (std::size_t k = 0; k < columns.size(); ++k) columns[k] = k;
  return columns;
}

std::string ShareText(const std::optional<side::TPointsEarned>& points) {
  const std::optional<std::uint64_t> share = points ? side::SharePercent(*points) : std::nullopt;
  return share ? std::to_string(*share) : "";
}

// Where the status stands, without and with a column of titles.
constexpr std::size_t kStatusColumn = 9;

}  // namespace

void TResultsShape::Learn(const TSessionFacts& session) {
  for (const std::size_t column : ColumnsOfAnswers(session)) AnswerColumns = std::max(AnswerColumns, column + 1);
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

TCsvRow ResultsRow(const TSessionFacts& session, const TResultsShape& shape) {
  TCsvRow row = {cp866::ToUtf8(session.Pupil),
                 cp866::ToUtf8(session.ClassName),
                 std::to_string(session.Test),
                 StampText(session.Start),
                 session.End ? StampText(*session.End) : "",
                 session.Mark ? std::to_string(*session.Mark) : "",
                 session.Points ? std::to_string(session.Points->Earned) : "",
                 session.Points ? std::to_string(session.Points->Possible) : "",
                 ShareText(session.Points),
                 cp866::ToUtf8(StatusText(session.Status)),
                 std::to_string(session.RightCount),
                 std::to_string(session.WrongCount)};
  if (shape.Titled) row.insert(row.begin() + 3, cp866::ToUtf8(session.Title));
  const std::size_t first = row.size();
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
  TCsvRow row(ResultsHeader(shape).size());
  row[0] = cp866::ToUtf8(pupil);
  row[1] = cp866::ToUtf8(className);
  if (test) row[2] = std::to_string(*test);
  if (shape.Titled) row[3] = cp866::ToUtf8(title);
  row[kStatusColumn + (shape.Titled ? 1 : 0)] = "нет сеанса";
  return row;
}

std::vector<TCsvRow> ResultsTable(const std::vector<TSessionFacts>& sessions) {
  TResultsShape shape;
  for (const TSessionFacts& session : sessions) shape.Learn(session);
  std::vector<TCsvRow> rows;
  rows.push_back(ResultsHeader(shape));
  for (const TSessionFacts& session : sessions) rows.push_back(ResultsRow(session, shape));
  return rows;
}

}  // namespace datatool
