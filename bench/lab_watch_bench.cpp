// One look of the teacher's view of a running lab (lab_watch.h) at 30 PCs:
// 30 journals of sessions under way, each held by its program, beside a log
// of 5 000 sessions, against the floor: opening and reading the same 30
// journals whole. The view looks once a second; it must stay far below 5 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "data/bank/item_index.h"
#include "data/session/journal_names.h"
#include "data/session/log_kinds.h"
#include "data/session/session_log.h"
#include "data/side/lab_watch.h"
#include "data/side/test_side_cache.h"
#include "datatool/sample_school.h"
#include "platform/clock.h"
#include "platform/data_folder.h"
#include "support/temp_folder.h"

namespace {

constexpr int kComputers = 30;
constexpr int kLoggedSessions = 5000;
constexpr session::TLogStamp kStamp{21, 12, 1997, 10, 30, 5};

std::string Record(session::TLogKind kind, const session::TLogInfo& fields) {
  return *session::BuildLogRecord(kind, fields, kStamp);
}

// A session of test 1 by `pupil` of 5A, `answers` answers in, ended or not.
std::string Session(const std::string& pupil, int answers, bool ended) {
  std::string bytes = Record(session::lmStart, {.Test = 1, .PupilName = pupil, .ClassName = "5A"});
  for (int i = 0; i < answers; ++i) bytes += Record(i % 3 ? session::lmRight : session::lmWrong, {.Text = "2"});
  if (ended) bytes += Record(session::lmMark, {.Text = "4"});
  return bytes;
}

// The lab: class 5A of 30 pupils, test 1 of 20 items, the log, and one
// journal per PC, each locked as its program holds it.
class TLab {
 public:
  TLab() : folder_(dir_.Path()) {
    std::string school = "class 5A\n";
    for (int i = 0; i < kComputers; ++i) school += "pupil P" + std::to_string(i) + "\n";
    school += "test 1\n";
    for (int item = 0; item < 20; ++item) school += "choice 1\nQ\nanswers\n+Yes\nNo\nend\n";
    std::string error;
    BuildSampleSchool(school, folder_, error);
    std::string log;
    for (int i = 0; i < kLoggedSessions; ++i) log += Session("P" + std::to_string(i % kComputers), 20, true);
    dir_.Write(session::kSessionLogName, log);
    for (int i = 0; i < kComputers; ++i) {
      const std::string name =
          session::JournalName("pc" + std::to_string(i), 1000 + i, 0xABCDEF00u + static_cast<unsigned>(i));
      dir_.Write(name, Session("P" + std::to_string(i), i % 20, false));
      journals_.push_back(name);
      locks_.push_back(folder_.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kTry));
    }
    index_.LoadIndex(folder_);
  }
  platform::TDiskFolder& Folder() { return folder_; }
  const bank::TItemIndex& Index() const { return index_; }
  const std::vector<std::string>& Journals() const { return journals_; }
  std::string PathOf(const std::string& name) const { return dir_.PathOf(name); }

 private:
  testing_support::TempFolder dir_;
  platform::TDiskFolder folder_;
  bank::TItemIndex index_;
  std::vector<std::string> journals_;
  std::vector<std::unique_ptr<platform::TFolderLock>> locks_;
};

void BM_PlainReadOfThirtyJournals(benchmark::State& state) {
  TLab lab;
  std::vector<char> buffer(1 << 16);
  for (auto _ : state)
    for (const std::string& name : lab.Journals()) {
      const int fd = ::open(lab.PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
      benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
      ::close(fd);
    }
}
BENCHMARK(BM_PlainReadOfThirtyJournals)->Unit(benchmark::kMicrosecond);

void BM_LabWatchLookAtThirtyPcs(benchmark::State& state) {
  TLab lab;
  side::TTestSideCache sides;
  side::TLabWatch watch(lab.Folder(), lab.Index(), sides);
  const platform::TMoment now{{1997, 12, 21}, {10, 40, 0, 0}};
  watch.Look(now);
  if (watch.Running().size() != static_cast<std::size_t>(kComputers) || watch.LocksUnknown())
    state.SkipWithError("the lab's sessions are not all seen");
  for (auto _ : state) {
    watch.Look(now);
    benchmark::DoNotOptimize(watch.Running().data());
  }
}
BENCHMARK(BM_LabWatchLookAtThirtyPcs)->Unit(benchmark::kMicrosecond);

}  // namespace
