// The sessions read back from a session log of any content: once for a fixed
// test and class, once for a test and class taken from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/session/log_kinds.h"
#include "data/session/session_log.h"
#include "data/session/session_reader.h"
#include "fuzz_input.h"
#include "memory_folder.h"
#include "platform/cp866.h"
#include "require.h"

using fuzzing::Require;

namespace {

constexpr std::uint8_t kFixedTest = 1;
constexpr std::string_view kFixedClass = "7А"_cp;

bool BeginsWith(std::string_view text, char kind) { return !text.empty() && text.front() == kind; }

void CheckSessions(const session::TSessionList& list, std::string_view log, std::uint8_t test,
                   std::string_view className) {
  const std::string classTag = session::ClassTag(className);
  std::size_t answerBytes = 0;
  // Damaged stretches lie in the log in order, one after another.
  std::size_t stretchEnd = 0;
  for (const session::TDamagedStretch& stretch : list.Stretches) {
    Require(stretch.Begin >= stretchEnd && stretch.Begin <= stretch.End && stretch.End <= log.size());
    stretchEnd = stretch.End;
  }
  Require(list.DataDamaged == !list.Stretches.empty() || list.Damage == session::TLogDamage::kUnreadable);
  std::size_t sessionEnd = 0;
  for (std::size_t i = 0; i < list.Sessions.size(); ++i) {
    const session::TSessionRecord& s = list.Sessions[i];
    Require(BeginsWith(s.Header, session::lmStart) && s.Header.ends_with(classTag));
    Require(s.Test == test);
    Require(!(s.Interrupted && s.Damaged));
    // A damaged session is one the list tells of; sessions lie in log order.
    if (s.Damaged) Require(list.DataDamaged);
    Require(s.Begin >= sessionEnd && s.Begin + s.Length <= log.size());
    sessionEnd = s.Begin + s.Length;

    // The answers list starts with the end text: an abort or a mark when the
    // session has its end record, nothing otherwise.
    Require(!s.Answers.empty());
    const std::string_view endText = s.Answers.front();
    if (s.Interrupted || s.Damaged) {
      Require(endText.empty() && s.End == session::TLogStamp{});
    } else {
      Require(BeginsWith(endText, session::lmAbort) || BeginsWith(endText, session::lmMark));
    }
    // The answers behind it are records that neither end nor start a session.
    std::size_t count = 0;
    for (const std::string_view text : s.Answers) {
      Require(text == s.Answers[count]);
      if (count > 0) {
        Require(!BeginsWith(text, session::lmStart) && !BeginsWith(text, session::lmAbort) &&
                !BeginsWith(text, session::lmMark));
        answerBytes += 1 + text.size();
      }
      ++count;
    }
    Require(count == s.Answers.size());
  }
  Require(answerBytes <= log.size());
}

void CheckRead(std::string_view log, std::uint8_t test, std::string_view className) {
  const session::TSessionList list = session::ReadSessions(log, test, className);
  CheckSessions(list, log, test, className);

  // Through the data folder the same log reads the same.
  fuzzing::TMemoryFolder folder;
  folder.Replace(session::kSessionLogName, log);
  const session::TSessionList loaded = session::LoadSessions(folder, test, className);
  Require(loaded.Sessions.size() == list.Sessions.size() && loaded.DataDamaged == list.DataDamaged);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  CheckRead(whole, kFixedTest, kFixedClass);

  fuzzing::TFuzzInput input(data, size);
  const std::uint8_t test = input.TakeByte();
  const std::string_view className = input.TakeBytes(input.TakeByte());
  CheckRead(input.TakeRest(), test, className);
  return 0;
}
