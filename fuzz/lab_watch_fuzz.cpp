// The teacher's view of a running lab reading a folder of any content: a
// journal of any bytes, held by its program or not, with or without its
// companion, its note of the log and its rejected copy beside it, and a log
// whose end holds any bytes, after a long stretch of sessions or not. A
// journal is shown only when it holds one sound session (left out while its
// running program is taking it to the log), as the log's reader reads it,
// with what its companion says; the log's end gives the sessions the whole
// log does; and the view's rows agree with both.
//
// The input: a byte of flags, the journal, the companion and the note (each
// with a 16-bit length in front), then the end of the log.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bank/item_index.h"
#include "data/session/journal_names.h"
#include "data/session/log_kinds.h"
#include "data/session/log_tail.h"
#include "data/session/session_log.h"
#include "data/session/session_reader.h"
#include "data/side/lab_watch.h"
#include "data/side/running_sessions.h"
#include "data/side/side_file_names.h"
#include "data/side/side_journal.h"
#include "data/side/test_side_cache.h"
#include "fuzz_input.h"
#include "memory_folder.h"
#include "require.h"

using fuzzing::Require;

namespace {

enum TFlag : std::uint8_t {
  kJournal = 1,
  kCompanion = 2,
  kLoggedNote = 4,
  kHeld = 8,
  kRejected = 16,
  kLongLog = 32,
};

constexpr session::TLogStamp kOldStamp{12, 5, 2024, 9, 0, 0};

// Sessions that ended at kOldStamp, more than the log's end the view reads at
// first; each with long answers, so that few fill it.
const std::string& LongStretch() {
  static const std::string stretch = [] {
    std::string bytes;
    const session::TLogInfo start{.Test = 1, .PupilName = "P1", .ClassName = "5A"};
    const std::string answer(250, '7');
    while (bytes.size() <= session::TLogTail::kFirstStretch + 4096) {
      bytes += *session::BuildLogRecord(session::lmStart, start, kOldStamp);
      for (int i = 0; i < 4; ++i) bytes += *session::BuildLogRecord(session::lmWrong, {.Text = answer}, kOldStamp);
      bytes += *session::BuildLogRecord(session::lmMark, {.Text = "5"}, kOldStamp);
    }
    return bytes;
  }();
  return stretch;
}

std::vector<session::TSessionRecord> AllSessions(std::string_view log) {
  return session::ReadSessionsWhere(log, [](std::uint8_t, std::string_view) { return true; }).Sessions;
}

bool SameSession(const session::TSessionRecord& a, const session::TSessionRecord& b) {
  return a.Header == b.Header && a.Test == b.Test && a.Start == b.Start && a.End == b.End &&
         a.Interrupted == b.Interrupted && a.Damaged == b.Damaged && a.Length == b.Length &&
         std::equal(a.Answers.begin(), a.Answers.end(), b.Answers.begin(), b.Answers.end());
}

void CheckRunning(const side::TRunningSessions& found, std::uint8_t flags, const std::string& journal,
                  std::string_view companion) {
  Require(!found.LocksUnknown && found.Sessions.size() <= 1);
  if (found.Sessions.empty()) return;
  const side::TRunningSession& running = found.Sessions.front();
  Require((flags & kJournal) && !(flags & kRejected));
  Require(running.Journal == journal && running.Computer == "pc1");
  Require(running.Stopped == !(flags & kHeld));
  // A running program's journal with its note is on its way to the log.
  Require(!(flags & kLoggedNote) || running.Stopped);
  Require(!running.Session.Damaged && running.Ended == !running.Session.Interrupted);
  Require(running.Answered + 1 == running.Session.Answers.size() && running.Right <= running.Answered);
  if (!(flags & kCompanion)) {
    Require(!running.Side && !running.SecondsAllowed);
    return;
  }
  std::optional<std::uint64_t> allowed;
  const std::optional<side::TSideRecord> side = side::FoldSideJournal(companion, &allowed);
  Require(running.Side == side && running.SecondsAllowed == (side ? allowed : std::nullopt));
}

void CheckTail(const platform::TDataFolder& folder, std::string_view log, std::string_view end, bool longLog) {
  session::TLogTail tail;
  const std::int64_t since = *session::SecondsOf(kOldStamp) + 1;
  const std::vector<session::TSessionRecord>& read = tail.Read(folder, since);
  // A log shorter than the first stretch is read whole; after the long
  // stretch, its end reads as it does on its own.
  const std::vector<session::TSessionRecord> expected = AllSessions(longLog ? end : log);
  Require(read.size() >= expected.size());
  if (!longLog) Require(read.size() == expected.size());
  const std::size_t skipped = read.size() - expected.size();
  for (std::size_t i = 0; i < expected.size(); ++i) Require(SameSession(read[skipped + i], expected[i]));
}

void CheckWatch(const platform::TDataFolder& folder, const side::TRunningSessions& found) {
  const bank::TItemIndex index;
  side::TTestSideCache sides;
  side::TLabWatch watch(folder, index, sides);
  watch.Look({{2024, 5, 12}, {10, 0, 0, 0}});
  const auto inJournal = std::count_if(watch.Ended().begin(), watch.Ended().end(),
                                       [](const side::TEndedSession& ended) { return ended.InJournal; });
  Require(watch.Running().size() + static_cast<std::size_t>(inJournal) == found.Sessions.size());
  for (const side::TWatchedSession& watched : watch.Running()) {
    Require(!watched.Running.Ended && watched.Item >= 1);
    Require(!watched.SecondsLeft || (watched.Running.SecondsAllowed &&
                                     watched.SecondsUsed + *watched.SecondsLeft == *watched.Running.SecondsAllowed));
  }
  for (std::size_t i = 1; i < watch.Ended().size(); ++i) Require(watch.Ended()[i - 1].At >= watch.Ended()[i].At);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::TFuzzInput input(data, size);
  const std::uint8_t flags = input.TakeByte();
  const std::string_view journalBytes = input.TakeCounted();
  const std::string_view companion = input.TakeCounted();
  const std::string_view note = input.TakeCounted();
  const std::string_view end = input.TakeRest();

  fuzzing::TMemoryFolder folder;
  const std::string journal = session::JournalName("pc1", 7, 0x1234);
  if (flags & kJournal) folder.Replace(journal, journalBytes);
  if (flags & kCompanion) folder.Replace(side::SideJournalName(journal), companion);
  if (flags & kLoggedNote) folder.Replace(session::LoggedNoteName(journal), note);
  if (flags & kRejected) folder.Replace(session::RejectedName(journal), journalBytes);
  if (flags & kHeld) folder.HoldLockOf(journal);
  const bool longLog = (flags & kLongLog) != 0;
  const std::string log = (longLog ? LongStretch() : std::string()) + std::string(end);
  folder.Replace(session::kSessionLogName, log);

  const side::TRunningSessions found = side::ReadRunningSessions(folder, {});
  CheckRunning(found, flags, journal, companion);
  CheckTail(folder, log, end, longLog);
  // The view reads the same end of the log: a short one is enough for it.
  if (!longLog) CheckWatch(folder, found);
  return 0;
}
