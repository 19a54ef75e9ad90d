/*
 * Checks how a session's items are drawn from a test: which are picked, in what order, and which
 * must stay together. Tests are written as strings of kinds, and ShapeOf works out from such a
 * string the introduction, groups and close that a drawn session has to consist of. GroupsShown
 * walks a session against that shape and reports the group order, which the parameterised rule
 * then judges over many seeds. Separate tests cover the untouched order, the evenness of the draw
 * and a test of 70000 items.
 */
#include "data/side/drawn_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace side {
namespace {

// A test written as its kinds: 'M' a message item, 'A' an answerable one.
std::vector<TTestItem> TestOf(std::string_view kinds) {
  // Positions equal indexes here, which lets the tests look up a drawn item's original as
  // `items[item.Position]`.
  std::vector<TTestItem> items;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    items.push_back({static_cast<std::uint32_t>(i), kinds[i] == 'A', TItemId{100 + i}, nullptr});
  return items;
}

std::vector<std::uint32_t> Positions(const std::vector<TTestItem>& items) {
  std::vector<std::uint32_t> positions;
  for (const TTestItem& item : items) positions.push_back(item.Position);
  return positions;
}

// A pool of 0 sets no limit; otherwise it counts answerable items, not messages.
TTestSettings With(TItemOrder order, std::uint32_t pool) {
  TTestSettings settings;
  settings.Order = order;
  settings.Pool = pool;
  return settings;
}

// The groups of a test in the rule's terms, each as its positions: the
// introduction first, then one per answerable item with the messages before
// it, then the close.
struct TShape {
  std::vector<std::uint32_t> intro, close;
  std::vector<std::vector<std::uint32_t>> groups;
};

// "MMAMAAMAM" gives the introduction {0,1}, the groups {2}, {3,4}, {5}, {6,7} and the close {8}.
TShape ShapeOf(std::string_view kinds) {
  TShape shape;
  std::vector<std::uint32_t> pending;
  for (std::uint32_t i = 0; i < kinds.size(); ++i) {
    pending.push_back(i);
    if (kinds[i] != 'A') continue;
    // Messages before the first answerable item become the introduction, not part of its group, so
    // they stay in front even when that item is moved or left out.
    if (shape.groups.empty()) {
      shape.intro.assign(pending.begin(), pending.end() - 1);
      shape.groups.push_back({i});
    } else {
      shape.groups.push_back(pending);
    }
    pending.clear();
  }
  (shape.groups.empty() ? shape.intro : shape.close) = pending;
  return shape;
}

// Checks that `session` is the introduction, `expectedGroups` whole groups,
// each once, and the close; returns the groups in the order shown.
std::vector<std::size_t> GroupsShown(std::string_view kinds, const std::vector<std::uint32_t>& session,
                                     std::size_t expectedGroups) {
  const TShape shape = ShapeOf(kinds);
  std::vector<std::size_t> shown;
  std::size_t at = 0;
  // Moves `at` past the run only when the session continues with exactly that run. `at` therefore
  // never exceeds the session's size, and the subtraction cannot wrap.
  const auto takes = [&](const std::vector<std::uint32_t>& run) {
    if (session.size() - at < run.size() ||
        !std::equal(run.begin(), run.end(), session.begin() + static_cast<std::ptrdiff_t>(at)))
      return false;
    at += run.size();
    return true;
  };
  EXPECT_TRUE(takes(shape.intro)) << "the introduction comes first";
  while (shown.size() < expectedGroups) {
    // A position belongs to one group only, so the first position identifies the group. At the end
    // of the session the search runs through to groups.size() and is reported as a failure.
    std::size_t group = 0;
    while (group < shape.groups.size() && !(session.size() > at && shape.groups[group].front() == session[at])) ++group;
    if (group == shape.groups.size() || !takes(shape.groups[group])) {
      ADD_FAILURE() << "a group is broken at session place " << at;
      return shown;
    }
    shown.push_back(group);
  }
  EXPECT_TRUE(takes(shape.close)) << "the close comes last";
  EXPECT_EQ(at, session.size());
  // The loop above accepts a repeated group; the set exposes it by being smaller than the list.
  EXPECT_EQ(std::set<std::size_t>(shown.begin(), shown.end()).size(), shown.size()) << "a group twice";
  return shown;
}

struct TDrawCase {
  const char* kinds;
  TItemOrder order;
  std::uint32_t pool;
  std::size_t groups;  // drawn
};

class DrawItemsRule : public ::testing::TestWithParam<TDrawCase> {};

TEST_P(DrawItemsRule, KeepsTheIntroductionTheCloseAndEachMessageWithItsItem) {
  const TDrawCase& c = GetParam();
  const std::vector<TTestItem> items = TestOf(c.kinds);
  std::set<std::vector<std::uint32_t>> sessions;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // Two generators from one seed, since the first draw may advance its own and the second must
    // start from the same state.
    platform::TRandom random(seed), again(seed);
    const std::vector<TTestItem> session = DrawItems(items, With(c.order, c.pool), random);
    ASSERT_EQ(session, DrawItems(items, With(c.order, c.pool), again)) << "the same seed, the same session";
    // Compares the whole item, so a draw that changed anything but the order would show.
    for (const TTestItem& item : session) EXPECT_EQ(item, items[item.Position]);
    const std::vector<std::size_t> shown = GroupsShown(c.kinds, Positions(session), c.groups);
    if (c.order == TItemOrder::kStored) {
      EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    }
    sessions.insert(Positions(session));
  }
  // Something is drawn at random only where there is something to choose.
  const std::size_t groups = ShapeOf(c.kinds).groups.size();
  // There is a choice when the pool leaves groups out, or when more than one group is shuffled.
  // Stored order with 2 of 4 groups has six possible sessions; a single group has one, and then
  // all 40 seeds must agree.
  const bool choice = c.groups > 0 && (c.groups < groups || (c.order == TItemOrder::kRandom && groups > 1));
  EXPECT_EQ(sessions.size() > 1, choice) << sessions.size() << " different sessions";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawItemsRule,
    ::testing::Values(TDrawCase{"MMAMAAMAM", TItemOrder::kStored, 0, 4},  // as today
                      TDrawCase{"MMAMAAMAM", TItemOrder::kRandom, 0, 4},
                      TDrawCase{"MMAMAAMAM", TItemOrder::kStored, 2, 2},
                      TDrawCase{"MMAMAAMAM", TItemOrder::kRandom, 3, 3},
                      TDrawCase{"MMAMAAMAM", TItemOrder::kRandom, 9, 4},  // more than there are: all
                      TDrawCase{"AAAAAAAA", TItemOrder::kRandom, 0, 8},
                      TDrawCase{"AAAAAAAA", TItemOrder::kStored, 1, 1},
                      TDrawCase{"MMM", TItemOrder::kRandom, 2, 0},  // messages only
                      TDrawCase{"", TItemOrder::kRandom, 0, 0}, TDrawCase{"A", TItemOrder::kRandom, 0, 1},
                      TDrawCase{"MAM", TItemOrder::kStored, 1, 1}));

TEST(DrawItems, StoredOrderWithoutAPoolIsTheTestAsItIs) {
  const std::vector<TTestItem> items = TestOf("MAMAAM");
  platform::TRandom random(3);
  EXPECT_EQ(DrawItems(items, TTestSettings{}, random), items);
}

// Each session shows 2 of 4 items, so an item is expected in 2000 of the 4000. The standard
// deviation is about 32, which makes 150 a wide margin.
TEST(DrawItems, APoolDrawsEveryItemAsOftenOverManySessions) {
  const std::vector<TTestItem> items = TestOf("AAAA");
  platform::TRandom random(11);
  std::map<std::uint32_t, int> drawn;
  std::map<std::vector<std::uint32_t>, int> orders;
  for (int i = 0; i < 4000; ++i) {
    const std::vector<TTestItem> session = DrawItems(items, With(TItemOrder::kRandom, 2), random);
    ASSERT_EQ(session.size(), 2u);
    for (const TTestItem& item : session) ++drawn[item.Position];
    ++orders[Positions(session)];
  }
  for (std::uint32_t position = 0; position < 4; ++position)
    EXPECT_NEAR(drawn[position], 2000, 150) << "position " << position;
  // Four choices for the first place times three for the second; a draw that favoured stored order
  // would miss some.
  EXPECT_EQ(orders.size(), 12u);  // every ordered pair of the four
}

TEST(DrawItems, TheItemsOfATestCountPastSixteenBits) {
  bank::TItemIndex index;
  for (std::uint32_t i = 0; i < 70000; ++i) {
    auto record = std::make_unique<bank::TIndexRecord>(3, i % 3 == 0 ? bank::kMessageItem : bank::kChoiceItem);
    // Only the last record gets this id, so finding it below shows that the listing reached the
    // end.
    if (i == 69999) SetItemId(*record, 0xABC);
    index.InsertRecord(std::move(record), nullptr);
    // Adds 70 records of another test in between; they must neither be listed under test 3 nor
    // shift its positions.
    if (i % 1000 == 0) index.InsertRecord(std::make_unique<bank::TIndexRecord>(4, bank::kChoiceItem), nullptr);
  }
  const std::vector<TTestItem> items = TestItemsOf(index, 3);
  ASSERT_EQ(items.size(), 70000u);
  EXPECT_EQ(items.back().Position, 69999u);
  EXPECT_EQ(items.back().Id, 0xABCu);
  EXPECT_EQ(items.back().Record->Test, 3);
  EXPECT_FALSE(items[69999 - 69999 % 3].Answerable);
  // Every third record from 0 to 69999 is a message, 23334 in all, which leaves 46666 answerable.
  EXPECT_EQ(AnswerableCount(items), 70000u - 23334u);
  EXPECT_EQ(TestItemsOf(index, 4).size(), 70u);

  platform::TRandom random(1);
  // The pool is below 46666, so items really are left out; the messages drawn along with the rest
  // do not count towards it.
  const std::vector<TTestItem> session = DrawItems(items, With(TItemOrder::kStored, 40000), random);
  EXPECT_EQ(AnswerableCount(session), 40000u);
  EXPECT_TRUE(std::is_sorted(session.begin(), session.end(),
                             [](const TTestItem& a, const TTestItem& b) { return a.Position < b.Position; }));
}

}  // namespace
}  // namespace side
