/*
 * Finds the side record of a session by rebuilding the session's log bytes and hashing them, and
 * works out which test item an answer belongs to. TSessionSides keeps the side log and pairs the
 * whole list once, in its constructor; later calls of Of only look up the result. TSidePairing
 * does the matching and hands out records with equal digests in side-log order, so sessions must
 * come to it in log order.
 */
#include "data/side/session_sides.h"

#include <map>
#include <unordered_map>

#include "data/session/log_kinds.h"
#include "data/session/log_stamp.h"
#include "platform/byte_writer.h"

namespace side {

// The order and form of the fields must match the log byte for byte: the digest is taken over this
// text, so one differing byte loses the side record.
std::optional<std::string> SessionBytesOf(const session::TSessionRecord& session) {
  if (session.Damaged) return std::nullopt;
  std::string bytes;
  platform::AppendCountedString(bytes, session.Header);
  platform::AppendByte(bytes, session.Test);
  session::AppendStamp(bytes, session.Start);
  if (session.Answers.empty()) return bytes;
  // Newest first after the end record's text: the answers go oldest first.
  std::vector<std::string_view> answers;
  for (auto it = std::next(session.Answers.begin()); it != session.Answers.end(); ++it) answers.push_back(*it);
  for (auto it = answers.rbegin(); it != answers.rend(); ++it) platform::AppendCountedString(bytes, *it);
  const std::string_view end = session.Answers.front();
  // An interrupted session has no end record, so its bytes stop after the last answer.
  if (!session.Interrupted && !end.empty()) {
    platform::AppendCountedString(bytes, end);
    session::AppendStamp(bytes, session.End);
  }
  return bytes;
}

// The log sits on the heap so that the pointers in of_ stay valid when this object is moved.
TSessionSides::TSessionSides(const session::TSessionList& list, TSideLog sideLog)
    : sideLog_(std::make_unique<const TSideLog>(std::move(sideLog))) {
  Pair(list);
}

TSessionSides::TSessionSides(const session::TSessionList& list, const platform::TDataFolder& folder)
    : TSessionSides(list, ReadSideLog(folder)) {}

// Only pointers into sideLog.Records are kept: the side log must outlive the pairing and stay
// unchanged.
TSidePairing::TSidePairing(const TSideLog& sideLog) {
  for (const TSideRecord& record : sideLog.Records) byDigest_[record.Digest].first.push_back(&record);
}

const TSideRecord* TSidePairing::Next(const session::TSessionRecord& session) {
  if (byDigest_.empty()) return nullptr;
  const std::optional<std::string> bytes = SessionBytesOf(session);
  if (!bytes) return nullptr;
  const auto found = byDigest_.find(DigestOfSession(*bytes));
  if (found == byDigest_.end()) return nullptr;
  // Records of another length are passed over for good. Two identical sessions with two matching
  // records get one each, in order; a third would get none.
  auto& [records, taken] = found->second;
  while (taken < records.size() && records[taken]->LogBytes != bytes->size()) ++taken;
  return taken < records.size() ? records[taken++] : nullptr;
}

void TSessionSides::Pair(const session::TSessionList& list) {
  first_ = list.Sessions.empty() ? nullptr : list.Sessions.data();
  of_.assign(list.Sessions.size(), nullptr);
  TSidePairing pairing(*sideLog_);
  for (std::size_t i = 0; i < list.Sessions.size(); ++i) of_[i] = pairing.Next(list.Sessions[i]);
}

// Works by address, so `session` must be an element of the paired list itself, not a copy, and the
// list's elements must not have moved since.
const TSideRecord* TSessionSides::Of(const session::TSessionRecord& session) const {
  if (!first_ || &session < first_) return nullptr;
  return Of(static_cast<std::size_t>(&session - first_));
}

std::size_t AnswerCount(const session::TSessionRecord& session) {
  return session.Answers.empty() ? 0 : session.Answers.size() - 1;
}

std::vector<std::uint32_t> AnsweredItemNumbers(const session::TSessionRecord& session, const TSideRecord* side,
                                               const std::vector<TTestItem>& items) {
  const std::size_t answers = AnswerCount(session);
  std::vector<std::uint32_t> numbers;
  numbers.reserve(answers);
  // The answers' own numbers are the fallback; the loop at the end overwrites only those whose
  // item is found.
  for (std::size_t k = 0; k < answers; ++k) numbers.push_back(static_cast<std::uint32_t>(k + 1));
  if (!side || side->Points.size() != answers) return numbers;

  // The answerable number of each item by its position, and by its id when
  // no other item of the test holds that id.
  std::vector<std::uint32_t> numberAt(items.size(), 0);
  std::unordered_map<TItemId, std::uint32_t> numberOf;
  std::unordered_map<TItemId, int> holders;
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Unanswerable items keep 0 in numberAt: answerable, unanswerable, answerable gives 1, 0, 2.
    if (!items[i].Answerable) continue;
    numberAt[i] = ++number;
    if (items[i].Id) {
      numberOf[*items[i].Id] = number;
      ++holders[*items[i].Id];
    }
  }
  for (std::size_t k = 0; k < answers; ++k) {
    const TItemPoints& points = side->Points[k];
    if (points.Id) {
      // An item with an id is that item wherever it stands now, or gone.
      const auto held = holders.find(*points.Id);
      // An id held by two items names neither of them, so the answer keeps its own number.
      if (held != holders.end() && held->second == 1) numbers[k] = numberOf[*points.Id];
    } else if (points.Position < numberAt.size() && numberAt[points.Position] != 0) {
      numbers[k] = numberAt[points.Position];
    }
  }
  return numbers;
}

}  // namespace side
