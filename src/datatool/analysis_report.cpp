/*
 * Renders one computed analysis in two forms, rows for a spreadsheet and lines for the terminal.
 * Both walk the items in their given order and share the helpers for decimals, kind names and
 * wrong answers; the helpers' cp866 text is converted to UTF-8 only as the table fills its cells.
 * The table gains a column for the share of points when any one item needs it, while the lines
 * decide that item by item.
 */
#include "datatool/analysis_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/bank/item_index.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

// The number is printed with a point, which is then swapped: 0.456 with two decimals becomes
// "0,46".
std::string Decimal(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string shown = text;
  for (char& c : shown)
    if (c == '.') c = ',';
  return shown;
}

// NewKind, when set, decides alone; Kind is looked at only without it.
std::string_view KindName(const TItemFigures& item) {
  if (item.NewKind) {
    switch (*item.NewKind) {
      case side::TNewKind::kSeveral: return "с несколькими верными"_cp;
      case side::TNewKind::kAnswers: return "с несколькими ответами"_cp;
      case side::TNewKind::kNumber: return "с ответом-числом"_cp;
      case side::TNewKind::kOrdering: return "на порядок"_cp;
      case side::TNewKind::kMatching: return "на соответствие"_cp;
    }
  }
  return item.Kind == bank::kChoiceItem ? "с выбором ответа"_cp : "с ответом"_cp;
}

// Whether some item's answers earned shares of its points: the report then
// gives the share of points beside the share of right answers.
bool AnyShares(const TTestAnalysis& analysis) {
  // An item lacking either share does not count, and a gap of up to 1e-12 is taken as rounding
  // rather than partial credit.
  return std::any_of(analysis.Items.begin(), analysis.Items.end(), [](const TItemFigures& item) {
    return item.PointsShare && item.RightShare && std::abs(*item.PointsShare - *item.RightShare) > 1e-12;
  });
}

// Two wrong answers come out as "12" (3), "15" (1): the answer in quotes, then how often it was
// given.
std::string WrongAnswersText(const TItemFigures& item) {
  std::string text;
  for (const auto& [answer, count] : item.FrequentWrong)
    text.append(text.empty() ? "" : ", ").append(Join("\"", answer, "\" (", count, ")"));
  return text;
}

}  // namespace

std::vector<TCsvRow> AnalysisTable(const TTestAnalysis& analysis) {
  std::vector<TCsvRow> rows = {{"Вопрос", "Место в контрольной", "Вид", "Текст", "Ответили", "Верно", "Доля верных",
                                "Различительная сила", "Частые неверные ответы"}};
  const bool shares = AnyShares(analysis);
  // Index 7 is just after the share of right answers; each row below inserts at the same index, so
  // cells stay under their headings.
  if (shares) rows.front().insert(rows.front().begin() + 7, "Доля баллов");
  for (const TItemFigures& item : analysis.Items) {
    rows.push_back({std::to_string(item.Number), std::to_string(item.Position), cp866::ToUtf8(KindName(item)),
                    cp866::ToUtf8(item.Text), std::to_string(item.Answered), std::to_string(item.Right),
                    item.RightShare ? Decimal(*item.RightShare, 2) : "",
                    item.Discrimination ? Decimal(*item.Discrimination, 2) : "",
                    cp866::ToUtf8(WrongAnswersText(item))});
    // An item without a share of points still gets an empty cell, or its later cells would shift
    // left.
    if (shares) rows.back().insert(rows.back().begin() + 7, item.PointsShare ? Decimal(*item.PointsShare, 2) : "");
  }
  return rows;
}

std::vector<std::string> AnalysisLines(const TTestAnalysis& analysis, std::uint8_t test, std::string_view className) {
  std::vector<std::string> lines;
  const auto out = [&](std::string_view line) { lines.emplace_back(line); };
  out(Join("Контрольная "_cp, test, ", класс "_cp, className, ": сеансов "_cp, static_cast<int>(analysis.Sessions),
           ", из них с отметкой "_cp, static_cast<int>(analysis.MarkedSessions), "."));
  if (analysis.SessionsWithMoreAnswers > 0)
    out(Join("Внимание: сеансов с ответами сверх числа вопросов: "_cp, analysis.SessionsWithMoreAnswers,
             "; вопросы контрольной менялись после них."_cp));
  if (analysis.FinishedWithFewerAnswers > 0)
    out(Join("Внимание: завершённых сеансов, где ответов меньше, чем вопросов: "_cp, analysis.FinishedWithFewerAnswers,
             "; вопросы контрольной менялись."_cp));
  if (analysis.AnswersNotAmongLines > 0)
    out(Join("Внимание: неверных ответов, которых нет среди вариантов их вопроса: "_cp, analysis.AnswersNotAmongLines,
             "; вопросы контрольной менялись."_cp));
  out("Различительная сила: точечно-бисериальная корреляция верности ответа с отметкой."_cp);
  for (const TItemFigures& item : analysis.Items) {
    out("");
    out(Join("Вопрос "_cp, static_cast<int>(item.Number), " (", KindName(item), ", "_cp,
             static_cast<int>(item.Position), "-й в контрольной): "_cp, item.Text));
    // Leaving here keeps the unchecked reads of RightShare below to items that were answered; the
    // analysis must set it for all of those.
    if (item.Answered == 0) {
      out("  ответов нет"_cp);
      continue;
    }
    out(Join("  ответили: "_cp, item.Answered, ", верно: "_cp, item.Right, " ("_cp, Decimal(*item.RightShare * 100, 0),
             "%)"));
    // The same tolerance as in AnyShares, so both forms agree on which items have partial credit.
    if (item.PointsShare && std::abs(*item.PointsShare - *item.RightShare) > 1e-12)
      out(Join("  набрано баллов с частичным зачётом: "_cp, Decimal(*item.PointsShare * 100, 0), "% возможных"_cp));
    out(Join("  различительная сила: "_cp,
             item.Discrimination ? Decimal(*item.Discrimination, 2) : std::string("нет значения"_cp)));
    if (!item.FrequentWrong.empty()) out(Join("  частые неверные ответы: "_cp, WrongAnswersText(item)));
  }
  return lines;
}

}  // namespace datatool
