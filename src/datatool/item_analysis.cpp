/*
 * Builds up the figures of a test's items from sessions given one by one. The constructor fixes
 * the list of answerable items, Add only raises counts and sums, and Result derives the shares,
 * correlations and frequent wrong answers from them. analysis_.Items and answers_ run in parallel:
 * entry k of both belongs to the item numbered k + 1, which is how an answer finds its place.
 * AnalyseTest runs the three steps over a vector.
 */
#include "datatool/item_analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "data/bank/answer_list.h"
#include "data/bank/item_text_file.h"
#include "data/side/item_ids.h"
#include "data/side/item_kind_fit.h"
#include "data/side/test_side_file.h"

namespace datatool {

// What the analysis of one item gathers as sessions come: sums, not the
// answers, so that it does not grow with the log.
struct TItemAnswers {
  // Of the answers of sessions with a mark: how many, how many right, and
  // the sums of those sessions' marks (of all, of their squares, of the right).
  int Marked = 0;
  int MarkedRight = 0;
  double MarkSum = 0, MarkSquares = 0, RightMarkSum = 0;
  // Each wrong answer given: how often, and when it was first given.
  std::map<std::string, std::pair<int, std::size_t>, std::less<>> Wrong;
  std::set<std::string, std::less<>> Lines;  // a choice item's answer lines
  // The points of its answers in thousandths, earned and possible.
  std::uint64_t EarnedThousandths = 0, PossibleThousandths = 0;
  bool PointsUnknown = false;  // an answer without its points
};

namespace {

// Works from the sums alone. Marks 5, 4, 3 and 2 with the first two answers right give MarkSum 14
// and MarkSquares 54: mean 3.5, variance 54 / 4 - 12.25 = 1.25, means 4.5 and 2.5, p 0.5, so the
// result is 2 / 1.118 * 0.5, about 0.89.
std::optional<double> PointBiserial(const TItemAnswers& answers) {
  const double n = answers.Marked;
  if (answers.Marked < 2) return std::nullopt;
  const int right = answers.MarkedRight;
  const int wrong = answers.Marked - right;
  const double mean = answers.MarkSum / n;
  const double variance = answers.MarkSquares / n - mean * mean;
  // Each of these would end in a division by zero. The variance is held against a small bound, not
  // zero, since rounding can leave equal marks a tiny remainder.
  if (right == 0 || wrong == 0 || variance <= 1e-12) return std::nullopt;
  const double meanRight = answers.RightMarkSum / right;
  const double meanWrong = (answers.MarkSum - answers.RightMarkSum) / wrong;
  const double p = right / n;
  return (meanRight - meanWrong) / std::sqrt(variance) * std::sqrt(p * (1 - p));
}

// More frequent first; of equal counts the one given first.
std::vector<std::pair<std::string, int>> MostFrequent(const TItemAnswers& answers) {
  // A copy, so that the texts can be moved out below while the gathered answers stay as they are.
  // No two wrong answers of an item share an order number, so ties have one outcome.
  std::vector<std::pair<std::string, std::pair<int, std::size_t>>> counted(answers.Wrong.begin(), answers.Wrong.end());
  std::sort(counted.begin(), counted.end(), [](const auto& a, const auto& b) {
    return a.second.first != b.second.first ? a.second.first > b.second.first : a.second.second < b.second.second;
  });
  std::vector<std::pair<std::string, int>> frequent;
  for (std::size_t i = 0; i < counted.size() && i < kFrequentWrongAnswers; ++i)
    frequent.emplace_back(std::move(counted[i].first), counted[i].second.first);
  return frequent;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

TTestAnalyser::TTestAnalyser(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test) {
  const side::TSideFileRead sideFile = side::ReadTestSideFile(folder, test);
  const side::TItemIdCensus census(index);
  std::size_t position = 0;
  for (const bank::TIndexRecord* item = index.FirstOfTest(test); item; item = index.NextOfTest(item)) {
    // Counted before the kinds are sifted: if only the test's second item is of another kind, the
    // third gets Position 3 but Number 2.
    ++position;
    if (item->Kind != bank::kChoiceItem && item->Kind != bank::kFixedAnswerItem) continue;
    TItemFigures figures;
    figures.Number = analysis_.Items.size() + 1;
    figures.Position = position;
    figures.Kind = item->Kind;
    // Set only when the fit is kApplies; Add then leaves the item's wrong answers out of the check
    // against its lines.
    if (side::TItemKindNow now = side::KindOfItem(folder, sideFile.File, census, *item);
        now.Fit == side::TKindFit::kApplies)
      figures.NewKind = side::NewKindOf(now.Kind);
    bank::ItemData data;
    auto itemAnswers = std::make_unique<TItemAnswers>();
    if (item->Kind == bank::kChoiceItem) {
      bank::TAppendingAnswerList list;
      data.ListData.List = &list;
      bank::ReadItem(folder, item, data, bank::kChoiceViewMode);
      for (std::size_t i = 0; i < list.Count(); ++i) itemAnswers->Lines.insert(list.At(i));
    } else {
      bank::ReadItem(folder, item, data, bank::kMessageViewMode);
    }
    figures.Text = FirstLine(data.Text);
    analysis_.Items.push_back(std::move(figures));
    answers_.push_back(std::move(itemAnswers));
  }
}

// Defined here, where TItemAnswers is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TTestAnalyser::~TTestAnalyser() = default;

void TTestAnalyser::Add(const TSessionFacts& session) {
  ++analysis_.Sessions;
  if (session.Mark) ++analysis_.MarkedSessions;
  if (!session.ItemsKnown) {
    if (session.Answers.size() > analysis_.Items.size()) ++analysis_.SessionsWithMoreAnswers;
    if (session.Mark && session.Answers.size() < analysis_.Items.size()) ++analysis_.FinishedWithFewerAnswers;
  }
  for (const TGivenAnswer& given : session.Answers) {
    // An answer that points outside the items read has no entry to go to; its session stays in the
    // counts above.
    if (given.Item == 0 || given.Item > analysis_.Items.size()) continue;
    const std::size_t k = given.Item - 1;
    TItemFigures& figures = analysis_.Items[k];
    TItemAnswers& itemAnswers = *answers_[k];
    ++figures.Answered;
    if (given.Right) {
      ++figures.Right;
    } else {
      // Looked up first, so that an order number is used up only by an answer not met before for
      // this item.
      auto wrong = itemAnswers.Wrong.find(given.Text);
      if (wrong == itemAnswers.Wrong.end())
        wrong = itemAnswers.Wrong.try_emplace(std::string(given.Text), 0, wrongGiven_++).first;
      wrong->second.first += 1;
      if (figures.Kind == bank::kChoiceItem && !figures.NewKind && !itemAnswers.Lines.contains(given.Text))
        ++analysis_.AnswersNotAmongLines;
    }
    // 1500 thousandths earned of 2 possible points add 1500 and 2000, a share of 0.75. One answer
    // without points marks the item for good, and Result then gives it no share.
    if (given.EarnedThousandths && given.Possible > 0) {
      itemAnswers.EarnedThousandths += *given.EarnedThousandths;
      itemAnswers.PossibleThousandths += given.Possible * 1000;
    } else {
      itemAnswers.PointsUnknown = true;
    }
    if (session.Mark) {
      const double mark = *session.Mark;
      ++itemAnswers.Marked;
      itemAnswers.MarkSum += mark;
      itemAnswers.MarkSquares += mark * mark;
      if (given.Right) {
        ++itemAnswers.MarkedRight;
        itemAnswers.RightMarkSum += mark;
      }
    }
  }
}

TTestAnalysis TTestAnalyser::Result() const {
  // Works on a copy, so it can be called between sessions and Add can go on afterwards.
  TTestAnalysis analysis = analysis_;
  for (std::size_t k = 0; k < analysis.Items.size(); ++k) {
    TItemFigures& figures = analysis.Items[k];
    if (figures.Answered > 0) figures.RightShare = static_cast<double>(figures.Right) / figures.Answered;
    const TItemAnswers& itemAnswers = *answers_[k];
    if (figures.Answered > 0 && !itemAnswers.PointsUnknown && itemAnswers.PossibleThousandths > 0)
      figures.PointsShare =
          static_cast<double>(itemAnswers.EarnedThousandths) / static_cast<double>(itemAnswers.PossibleThousandths);
    figures.Discrimination = PointBiserial(*answers_[k]);
    figures.FrequentWrong = MostFrequent(*answers_[k]);
  }
  return analysis;
}

TTestAnalysis AnalyseTest(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test,
                          const std::vector<TSessionFacts>& sessions) {
  TTestAnalyser analyser(folder, index, test);
  for (const TSessionFacts& session : sessions) analyser.Add(session);
  return analyser.Result();
}

}  // namespace datatool
