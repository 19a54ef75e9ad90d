#include "datatool/results_table.h"

#include <algorithm>
#include <set>
#include <string>

#include "data/session/mark.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// The answer column (from 0) of each answer: its item's, when no two answers
// share an item; otherwise the answer's own place.
std::vector<std::size_t> AnswerColumns(const TSessionFacts& session) {
  std::vector<std::size_t> columns;
  std::set<std::uint32_t> items;
  for (const TGivenAnswer& answer : session.Answers)
    if (answer.Item == 0 || !items.insert(answer.Item).second) {
      for (std::size_t k = 0; k < session.Answers.size(); ++k) columns.push_back(k);
      return columns;
    }
  for (const TGivenAnswer& answer : session.Answers) columns.push_back(answer.Item - 1);
  return columns;
}

}  // namespace

std::vector<TCsvRow> ResultsTable(const std::vector<TSessionFacts>& sessions) {
  std::size_t answerColumns = 0;
  bool titled = false, scored = false;
  for (const TSessionFacts& session : sessions) {
    for (const std::size_t column : AnswerColumns(session)) answerColumns = std::max(answerColumns, column + 1);
    titled = titled || !session.Title.empty();
    scored = scored || session.EarnedThousandths.has_value();
  }

  std::vector<TCsvRow> rows;
  TCsvRow header = {"Ученик", "Класс", "Контрольная", "Начало", "Конец", "Отметка", "Состояние", "Верных", "Неверных"};
  // Only where a test has a title, so that tables of tests without settings
  // stay as they were.
  if (titled) header.insert(header.begin() + 3, "Название");
  // Likewise the points, where some session's side record tells them.
  if (scored) header.insert(header.end(), {"Баллы", "Из возможных"});
  for (std::size_t i = 1; i <= answerColumns; ++i) header.push_back("Ответ " + std::to_string(i));
  rows.push_back(std::move(header));

  for (const TSessionFacts& session : sessions) {
    TCsvRow row = {cp866::ToUtf8(session.Pupil),
                   cp866::ToUtf8(session.ClassName),
                   std::to_string(session.Test),
                   StampText(session.Start),
                   session.End ? StampText(*session.End) : "",
                   session.Mark ? std::to_string(*session.Mark) : "",
                   cp866::ToUtf8(StatusText(session.Status)),
                   std::to_string(session.RightCount),
                   std::to_string(session.WrongCount)};
    if (titled) row.insert(row.begin() + 3, cp866::ToUtf8(session.Title));
    if (scored && session.EarnedThousandths)
      row.insert(row.end(), {session::PointsText(*session.EarnedThousandths), std::to_string(session.Possible)});
    else if (scored)
      row.insert(row.end(), {"", ""});
    const std::size_t first = row.size();
    row.resize(rows.front().size());
    const std::vector<std::size_t> columns = AnswerColumns(session);
    for (std::size_t k = 0; k < session.Answers.size(); ++k) {
      const TGivenAnswer& answer = session.Answers[k];
      row[first + columns[k]] = answer.Right ? "+" : cp866::ToUtf8(answer.Text);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace datatool
