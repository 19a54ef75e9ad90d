// What the teacher's view of a running lab shows, looked up afresh at each
// look: the sessions under way (running_sessions.h) with their test, how far
// they are and their time; the sessions that ended in the last hour, from
// the end of the session log (log_tail.h) and from journals that wait to go
// there; and the PINs refused in the last hour (pin_refusals.h). Nothing is
// written and no lock is taken; the log, the log of PINs, the class list and
// the tests' settings are read again only when they changed, so a look at a
// lab of 30 PCs costs about what reading their journals does.
//
// Times are the teacher's clock against the stamps the pupils' PCs wrote:
// the clocks of a lab are taken to agree. A session's time used is at least
// what its companion last said.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/session/log_tail.h"
#include "data/side/pin_refusals.h"
#include "data/side/running_sessions.h"
#include "data/side/test_side_cache.h"
#include "platform/clock.h"
#include "platform/data_folder.h"

namespace side {

struct TWatchedSession {
  TRunningSession Running;
  std::string TestTitle;  // cp866; empty when the test has none
  // The answerable items the session shows, and the one the pupil is at
  // (from 1; the last once all are answered); nothing when not known.
  std::optional<std::uint32_t> Items;
  std::uint32_t Item = 1;
  std::uint64_t SecondsUsed = 0;
  std::optional<std::uint64_t> SecondsLeft;  // for a timed session
  // The number among the test's answerable items of each answer's item.
  std::vector<std::uint32_t> ItemNumbers;
};

struct TEndedSession {
  session::TSessionRecord Session;
  std::string Pupil;  // cp866
  std::string ClassName;
  std::string TestTitle;
  TAnswerCount Answers;
  std::int64_t At = 0;     // when it ended (or began, without an end record): SecondsOf
  bool InJournal = false;  // ended, but not in the log yet
};

class TLabWatch {
 public:
  // How far back "lately" reaches.
  static constexpr std::int64_t kRecentSeconds = 3600;

  TLabWatch(const platform::TDataFolder& folder, const bank::TItemIndex& index, TTestSideCache& sides)
      : folder_(folder), index_(index), sides_(sides) {}

  // Looks at the folder again, at the teacher's `now`.
  void Look(const platform::TMoment& now);

  // By PC, then journal.
  const std::vector<TWatchedSession>& Running() const { return running_; }
  // Newest first.
  const std::vector<TEndedSession>& Ended() const { return ended_; }
  const std::vector<TPinRefusal>& Refused() const { return refused_; }
  // Whether the programs still at work could not be told apart from stopped ones.
  bool LocksUnknown() const { return locksUnknown_; }

 private:
  const std::vector<std::string>& ClassNames();
  const std::string& TitleOf(std::uint8_t test);
  TWatchedSession Watch(TRunningSession running, std::int64_t now);

  const platform::TDataFolder& folder_;
  const bank::TItemIndex& index_;
  TTestSideCache& sides_;
  session::TLogTail log_;
  TPinRefusalTail pins_;
  std::optional<platform::TFileStamp> classStamp_;
  bool classesRead_ = false;
  std::vector<std::string> classNames_;
  std::map<std::uint8_t, std::string> titles_;  // of this look
  std::vector<TWatchedSession> running_;
  std::vector<TEndedSession> ended_;
  std::vector<TPinRefusal> refused_;
  bool locksUnknown_ = false;
};

}  // namespace side
