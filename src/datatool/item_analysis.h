// Item analysis of one test over the sessions of one class: for each
// answerable item (choice and fixed-answer items, in test order) how many
// answered it, the share of right answers, its discrimination and the most
// frequent wrong answers.
//
// A session's side record tells which item each answer belongs to (the
// items a session draws may be some of the test's, in any order). Without
// one the log does not say: every answerable item is answered once, in
// order, so the k-th answer of a session is taken for the k-th answerable
// item. When the test's items changed after the sessions that cannot hold,
// and the analysis counts the signs of it: sessions without a side record
// with more answers than the test has answerable items, or finished with
// fewer, and wrong answers to a choice item that are none of its lines (an
// item of a new kind stored as a choice item is answered otherwise).
//
// Discrimination is the point-biserial correlation between an answer being
// right (1) or wrong (0) and the session's mark, over the sessions with a
// mark that answered the item: (M1 - M0) / s * sqrt(p * q), where M1 and M0
// are the mean marks of those who answered right and wrong, s the standard
// deviation of the marks (over all n, not n - 1), p the share of right
// answers among them and q = 1 - p. It has no value when every such answer
// is right, or every one wrong, or all marks are equal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/bank/item_index.h"
#include "data/side/item_kind_text.h"
#include "datatool/session_facts.h"
#include "platform/data_folder.h"

namespace datatool {

inline constexpr std::size_t kFrequentWrongAnswers = 3;

struct TItemFigures {
  std::size_t Number = 0;    // among the answerable items, from 1
  std::size_t Position = 0;  // among all items of the test, from 1
  std::uint8_t Kind = 0;
  std::string Text;  // cp866: the item text's first line
  // The new kind the item is of (item_kind.h), none for an old kind.
  std::optional<side::TNewKind> NewKind;
  int Answered = 0;
  int Right = 0;
  std::optional<double> RightShare;
  // The share of the item's points its answers earned (partial credit earns
  // a part), when the side records tell the points of every answer to it.
  std::optional<double> PointsShare;
  std::optional<double> Discrimination;
  // The most frequent wrong answers (cp866) with their counts; more frequent
  // first, of equal counts the one given first.
  std::vector<std::pair<std::string, int>> FrequentWrong;
};

struct TTestAnalysis {
  std::vector<TItemFigures> Items;
  std::size_t Sessions = 0;
  std::size_t MarkedSessions = 0;
  std::size_t SessionsWithMoreAnswers = 0;
  std::size_t FinishedWithFewerAnswers = 0;
  std::size_t AnswersNotAmongLines = 0;

  bool ItemsChanged() const {
    return SessionsWithMoreAnswers > 0 || FinishedWithFewerAnswers > 0 || AnswersNotAmongLines > 0;
  }
};

struct TItemAnswers;

// The analysis taken as the sessions come, one at a time in log order: what
// it holds grows with the test's items and the different wrong answers
// given, never with the number of sessions.
class TTestAnalyser {
 public:
  // Reads the test's items; `index` need not outlive this.
  TTestAnalyser(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test);
  ~TTestAnalyser();
  TTestAnalyser(const TTestAnalyser&) = delete;
  TTestAnalyser& operator=(const TTestAnalyser&) = delete;

  void Add(const TSessionFacts& session);
  // The analysis of the sessions added so far.
  TTestAnalysis Result() const;

 private:
  TTestAnalysis analysis_;
  std::vector<std::unique_ptr<TItemAnswers>> answers_;
  std::size_t wrongGiven_ = 0;  // wrong answers counted so far, for their order
};

// The same over sessions held at once.
TTestAnalysis AnalyseTest(const platform::TDataFolder& folder, const bank::TItemIndex& index, std::uint8_t test,
                          const std::vector<TSessionFacts>& sessions);

}  // namespace datatool
