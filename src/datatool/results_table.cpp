/*
 * Turns session facts into rows of equal width for a CSV table. A first pass over the sessions
 * finds the largest number of answers, which fixes the header; a second pass builds one row per
 * session, converts its cp866 texts to UTF-8 and pads it to the header's width.
 */
#include "datatool/results_table.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"

namespace datatool {

std::vector<TCsvRow> ResultsTable(const std::vector<TSessionFacts>& sessions) {
  std::size_t answerColumns = 0;
  for (const TSessionFacts& session : sessions) answerColumns = std::max(answerColumns, session.Answers.size());

  std::vector<TCsvRow> rows;
  TCsvRow header = {"Ученик", "Класс", "Контрольная", "Начало", "Конец", "Отметка", "Состояние", "Верных", "Неверных"};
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
    for (const TGivenAnswer& answer : session.Answers) row.push_back(answer.Right ? "+" : cp866::ToUtf8(answer.Text));
    // Pads with empty cells. With sessions of 3 and 5 answers the header has 9 + 5 = 14 cells, and
    // the first session's 12 cells grow to 14.
    row.resize(rows.front().size());
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace datatool
