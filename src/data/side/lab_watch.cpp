/*
 * Builds one snapshot of the lab per call of Look, which the getters hand out until the next call.
 * Look sorts the sessions found in the folder into running and ended ones, adds the recent ones
 * from the log tail and the refused PINs, and sends each running session through Watch for its
 * progress and time. The class names and the two tails live on between looks, while the titles
 * last for one look.
 */
#include "data/side/lab_watch.h"

#include <algorithm>

#include "data/people/class_list.h"
#include "data/session/start_names.h"
#include "data/side/drawn_order.h"
#include "data/side/session_sides.h"

namespace side {
namespace {

// The answerable items among those a session drew, as the test holds them now.
std::optional<std::uint32_t> AnswerableDrawn(const std::vector<TDrawnItem>& drawn,
                                             const std::vector<TTestItem>& items) {
  std::uint32_t count = 0;
  for (const TDrawnItem& shown : drawn) {
    const auto item =
        std::find_if(items.begin(), items.end(), [&](const TTestItem& i) { return i.Position == shown.Position; });
    if (item == items.end()) return std::nullopt;  // the test changed since
    if (item->Answerable) ++count;
  }
  return count;
}

}  // namespace

const std::vector<std::string>& TLabWatch::ClassNames() {
  const std::optional<platform::TFileStamp> stamp = folder_.StampOf(people::kClassFileName);
  // An empty stamp would equal the unset classStamp_, so the flag is what forces the first load.
  if (!classesRead_ || stamp != classStamp_) {
    classesRead_ = true;
    classStamp_ = stamp;
    classNames_.clear();
    for (const people::TClassItem& item : people::LoadClassList(folder_)) classNames_.push_back(item.Name);
  }
  return classNames_;
}

const std::string& TLabWatch::TitleOf(std::uint8_t test) {
  // Each test's side file is looked at once a look, however many sessions of it there are.
  const auto [title, added] = titles_.try_emplace(test);
  // An empty title is kept too, so a test without a usable side file is not tried again in this
  // look.
  if (added) {
    const TSideFileRead& read = sides_.Get(folder_, test);
    if (read.Usable()) title->second = read.File.Settings.Title;
  }
  return title->second;
}

TWatchedSession TLabWatch::Watch(TRunningSession running, std::int64_t now) {
  TWatchedSession watched;
  const std::uint8_t test = running.Session.Test;
  watched.TestTitle = TitleOf(test);
  const std::vector<TTestItem> items = TestItemsOf(index_, test);
  const TSideRecord* side = running.Side ? &*running.Side : nullptr;
  if (side && !side->Drawn.empty())
    watched.Items = AnswerableDrawn(side->Drawn, items);
  else if (const std::uint32_t answerable = AnswerableCount(items); answerable > 0)
    watched.Items = answerable;
  watched.Item = static_cast<std::uint32_t>(running.Answered + 1);
  // With 10 items and 10 answered, 11 is brought back to 10; with no answerable item the inner max
  // keeps the place at 1.
  if (watched.Items) watched.Item = std::min(watched.Item, std::max<std::uint32_t>(*watched.Items, 1));

  const std::optional<std::int64_t> began = session::SecondsOf(running.Session.Start);
  // An unreadable start, or a teacher's clock behind it, counts as 0; the unsigned difference
  // would otherwise wrap.
  std::uint64_t used = began && now > *began ? static_cast<std::uint64_t>(now - *began) : 0;
  if (side) used = std::max(used, side->SecondsUsed);
  if (running.SecondsAllowed) {
    // Capped before the subtraction, so SecondsLeft cannot wrap: 2500 used of 2400 allowed gives
    // 2400 used and 0 left.
    used = std::min(used, *running.SecondsAllowed);
    watched.SecondsLeft = *running.SecondsAllowed - used;
  }
  watched.SecondsUsed = used;
  watched.ItemNumbers = AnsweredItemNumbers(running.Session, side, items);
  // Moved last: `side` points into `running`, and the lines above still read both.
  watched.Running = std::move(running);
  return watched;
}

void TLabWatch::Look(const platform::TMoment& now) {
  const std::int64_t nowSeconds = session::SecondsOf(session::StampOf(now)).value_or(0);
  const std::int64_t since = nowSeconds - kRecentSeconds;
  const std::vector<std::string>& classNames = ClassNames();
  titles_.clear();

  TRunningSessions found = ReadRunningSessions(folder_, classNames);
  locksUnknown_ = found.LocksUnknown;
  running_.clear();
  ended_.clear();
  for (TRunningSession& running : found.Sessions) {
    if (!running.Ended) {
      running_.push_back(Watch(std::move(running), nowSeconds));
      continue;
    }
    TEndedSession ended;
    ended.Answers = {running.Answered, running.Right};
    ended.Pupil = std::move(running.Pupil);
    ended.ClassName = std::move(running.ClassName);
    ended.TestTitle = TitleOf(running.Session.Test);
    ended.At = session::SessionTimeOf(running.Session).value_or(nowSeconds);
    ended.InJournal = true;
    // Moved only now, as the title and the time above are read from it.
    ended.Session = std::move(running.Session);
    ended_.push_back(std::move(ended));
  }
  const std::vector<session::TSessionRecord>& tail = log_.Read(folder_, since);
  for (auto record = tail.rbegin(); record != tail.rend(); ++record) {
    const std::optional<std::int64_t> at = session::SessionTimeOf(*record);
    if (record->Damaged || !at || *at < since) continue;
    TEndedSession ended;
    session::TStartNames names = session::NamesOfStart(record->Header, classNames);
    ended.Pupil = std::move(names.Pupil);
    ended.ClassName = std::move(names.ClassName);
    ended.TestTitle = TitleOf(record->Test);
    ended.Answers = CountAnswers(*record);
    ended.At = *at;
    ended.Session = *record;
    ended_.push_back(std::move(ended));
  }
  // Stable, so at equal times a journal's session stays ahead of the log's, and the backward walk
  // above keeps later log records first.
  std::stable_sort(ended_.begin(), ended_.end(),
                   [](const TEndedSession& a, const TEndedSession& b) { return a.At > b.At; });
  refused_ = pins_.Read(folder_, since);
  std::reverse(refused_.begin(), refused_.end());
}

}  // namespace side
