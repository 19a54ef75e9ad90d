#include "datatool/item_analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "data/bank/answer_list.h"
#include "data/bank/item_text_file.h"
#include "data/side/item_ids.h"
#include "data/side/item_kind_fit.h"
#include "data/side/test_side_file.h"

namespace datatool {
namespace {

struct TItemAnswers {
  std::vector<std::pair<bool, int>> Marked;  // right or not, and the session's mark
  std::vector<std::string> WrongInOrder;
  std::set<std::string> Lines;  // a choice item's answer lines
  std::uint64_t EarnedThousandths = 0, PossibleThousandths = 0;
  bool PointsUnknown = false;  // an answer without its points
};

std::optional<double> PointBiserial(const std::vector<std::pair<bool, int>>& answers) {
  const double n = static_cast<double>(answers.size());
  if (answers.size() < 2) return std::nullopt;
  double sum = 0, sumSquares = 0, sumRight = 0;
  int right = 0;
  for (const auto& [isRight, mark] : answers) {
    sum += mark;
    sumSquares += static_cast<double>(mark) * mark;
    if (isRight) {
      sumRight += mark;
      ++right;
    }
  }
  const int wrong = static_cast<int>(answers.size()) - right;
  const double mean = sum / n;
  const double variance = sumSquares / n - mean * mean;
  if (right == 0 || wrong == 0 || variance <= 1e-12) return std::nullopt;
  const double meanRight = sumRight / right;
  const double meanWrong = (sum - sumRight) / wrong;
  const double p = right / n;
  return (meanRight - meanWrong) / std::sqrt(variance) * std::sqrt(p * (1 - p));
}

std::vector<std::pair<std::string, int>> MostFrequent(const std::vector<std::string>& inOrder) {
  std::vector<std::pair<std::string, int>> counted;
  std::map<std::string, std::size_t> at;
  for (const std::string& answer : inOrder) {
    const auto [found, fresh] = at.emplace(answer, counted.size());
    if (fresh) counted.emplace_back(answer, 0);
    ++counted[found->second].second;
  }
  std::stable_sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (counted.size() > kFrequentWrongAnswers) counted.resize(kFrequentWrongAnswers);
  return counted;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

TTestAnalysis AnalyseTest(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test,
                          const std::vector<TSessionFacts>& sessions) {
  TTestAnalysis analysis;
  std::vector<TItemAnswers> answers;
  const side::TSideFileRead sideFile = side::ReadTestSideFile(folder, test);
  const side::TItemIdCensus census(index);
  std::size_t position = 0;
  for (const bank::TIndexRecord* item = index.FirstOfTest(test); item; item = index.NextOfTest(item)) {
    ++position;
    if (item->Kind != bank::kChoiceItem && item->Kind != bank::kFixedAnswerItem) continue;
    TItemFigures figures;
    figures.Number = analysis.Items.size() + 1;
    figures.Position = position;
    figures.Kind = item->Kind;
    if (side::TItemKindNow now = side::KindOfItem(folder, sideFile.File, census, *item);
        now.Fit == side::TKindFit::kApplies)
      figures.NewKind = side::NewKindOf(now.Kind);
    bank::ItemData data;
    TItemAnswers itemAnswers;
    if (item->Kind == bank::kChoiceItem) {
      bank::TAppendingAnswerList list;
      data.ListData.List = &list;
      bank::ReadItem(folder, item, data, bank::kChoiceViewMode);
      for (std::size_t i = 0; i < list.Count(); ++i) itemAnswers.Lines.insert(list.At(i));
    } else {
      bank::ReadItem(folder, item, data, bank::kMessageViewMode);
    }
    figures.Text = FirstLine(data.Text);
    analysis.Items.push_back(std::move(figures));
    answers.push_back(std::move(itemAnswers));
  }

  for (const TSessionFacts& session : sessions) {
    ++analysis.Sessions;
    if (session.Mark) ++analysis.MarkedSessions;
    if (!session.ItemsKnown) {
      if (session.Answers.size() > analysis.Items.size()) ++analysis.SessionsWithMoreAnswers;
      if (session.Mark && session.Answers.size() < analysis.Items.size()) ++analysis.FinishedWithFewerAnswers;
    }
    for (const TGivenAnswer& given : session.Answers) {
      if (given.Item == 0 || given.Item > analysis.Items.size()) continue;
      const std::size_t k = given.Item - 1;
      TItemFigures& figures = analysis.Items[k];
      TItemAnswers& itemAnswers = answers[k];
      ++figures.Answered;
      if (given.Right) {
        ++figures.Right;
      } else {
        itemAnswers.WrongInOrder.push_back(given.Text);
        if (figures.Kind == bank::kChoiceItem && !figures.NewKind && !itemAnswers.Lines.contains(given.Text))
          ++analysis.AnswersNotAmongLines;
      }
      if (given.EarnedThousandths && given.Possible > 0) {
        itemAnswers.EarnedThousandths += *given.EarnedThousandths;
        itemAnswers.PossibleThousandths += given.Possible * 1000;
      } else {
        itemAnswers.PointsUnknown = true;
      }
      if (session.Mark) itemAnswers.Marked.emplace_back(given.Right, *session.Mark);
    }
  }

  for (std::size_t k = 0; k < analysis.Items.size(); ++k) {
    TItemFigures& figures = analysis.Items[k];
    if (figures.Answered > 0) figures.RightShare = static_cast<double>(figures.Right) / figures.Answered;
    if (figures.Answered > 0 && !answers[k].PointsUnknown && answers[k].PossibleThousandths > 0)
      figures.PointsShare =
          static_cast<double>(answers[k].EarnedThousandths) / static_cast<double>(answers[k].PossibleThousandths);
    figures.Discrimination = PointBiserial(answers[k].Marked);
    figures.FrequentWrong = MostFrequent(answers[k].WrongInOrder);
  }
  return analysis;
}

}  // namespace datatool
