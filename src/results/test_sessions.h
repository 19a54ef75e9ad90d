// The sessions of one test as the statistics read them, with what the side
// data and the bank add to each: the item each answer belongs to, whether
// the time ran out, the points, and each answer's item text, right answer
// (read from the item text file when asked) and picture.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/session/session_reader.h"
#include "data/side/drawn_order.h"
#include "data/side/item_picture.h"
#include "data/side/session_points.h"
#include "data/side/session_sides.h"
#include "data/side/test_side_file.h"
#include "platform/data_folder.h"
#include "results/session_texts.h"

namespace stats {

// One answer of a session, whole; texts cp866.
struct TAnswerDetail {
  std::uint32_t Number = 0;  // among the test's answerable items
  bool Right = false;
  std::string ItemText;     // lines separated by CR LF; empty when the item is no longer in the test
  std::string Entered;      // what the pupil entered; empty for a right answer
  std::string RightAnswer;  // empty when the item does not tell it
  std::optional<side::TPointsEarned> Points;
  std::string Picture;  // the item's picture file in the data folder; empty when it has none
};

// Each answer of `session`, whole, in answer order: `numbers` and `points`
// as the side data tell them, one per answer (otherwise each answer is the
// item of its own number, and its points are not known); `items` the test's
// items as they are now (of `index`, with `sideFile` telling the new kinds'
// right answers), whose texts are read from the folder's item file.
std::vector<TAnswerDetail> AnswerDetailsOf(const platform::TDataFolder& folder, const bank::TItemIndex& index,
                                           const side::TTestSideFile& sideFile,
                                           const std::vector<side::TTestItem>& items,
                                           const session::TSessionRecord& session,
                                           const std::vector<std::uint32_t>& numbers,
                                           const std::vector<std::optional<side::TPointsEarned>>& points = {},
                                           const side::TTestPictures& pictures = {});

// Of one answer, what a table of the class shows.
struct TAnsweredItem {
  std::uint32_t Number = 0;  // among the test's answerable items
  bool Right = false;
  std::optional<side::TPointsEarned> Points;
};

class TTestSessions {
 public:
  // `sessions` of `test`, which must outlive this; `index` the items as
  // they are now; `title` the test's (cp866).
  TTestSessions(const session::TSessionList& sessions, const platform::TDataFolder& folder,
                const bank::TItemIndex& index, std::uint8_t test, std::string title);

  // What the side record of a session of the list adds to its texts.
  TSessionExtras ExtrasOf(const session::TSessionRecord& session) const;
  // Each answer of a session of the list, in answer order.
  std::vector<TAnswerDetail> AnswerDetails(const session::TSessionRecord& session) const;
  // The same without the texts, which are not read.
  std::vector<TAnsweredItem> AnsweredItems(const session::TSessionRecord& session) const;
  // How many answerable items the test has now.
  std::uint32_t AnswerableCount() const { return side::AnswerableCount(items_); }
  const std::string& Title() const { return title_; }

 private:
  const platform::TDataFolder& folder_;
  const bank::TItemIndex& index_;
  side::TSessionSides sides_;
  // The test's side file: which items are of the new kinds.
  side::TTestSideFile sideFile_;
  std::vector<side::TTestItem> items_;  // the test's items as they are now
  side::TTestPictures pictures_;        // their pictures
  std::string title_;
};

}  // namespace stats
