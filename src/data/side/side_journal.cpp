/*
 * Carries a session's side data from its start to the side log. TSideJournal writes one JSON line
 * per event into the journal's companion, and FoldSideJournal folds those lines into one record.
 * TakeInSideJournal completes that record with what ties it to the session in the log, appends it
 * to the side log and discards the companion. RemoveOrphanedSideJournals clears companions whose
 * journal is gone. Open must succeed first: until then RecordAnswer and RecordEnd write nothing
 * and return false.
 */
#include "data/side/side_journal.h"

#include "data/session/session_journal.h"
#include "data/side/side_file_names.h"
#include "data/side/side_json.h"
#include "data/side/side_log.h"

namespace side {

using json::TJson;

namespace {

// dump() without an indent escapes line breaks inside strings, so the only '\n' is the one that
// ends the line, as FoldSideJournal expects.
std::string Line(const TJson& value) { return value.dump() + "\n"; }

}  // namespace

TSideJournal::TSideJournal(platform::TDataFolder& folder, std::string_view journalName)
    : folder_(folder), name_(SideJournalName(journalName)) {}

bool TSideJournal::Open(const TSideOpening& opening, std::optional<std::uint64_t> secondsAllowed) {
  TJson line = {{"format", kSideRecordFormat},
                {"open", {{"test", opening.Test}, {"drawn", json::OfDrawn(opening.Drawn)}}}};
  if (secondsAllowed) line["open"]["seconds_allowed"] = *secondsAllowed;
  open_ = folder_.Replace(name_, Line(line));
  return open_;
}

// `secondsUsed` is the session's total so far, not the time of this answer: the fold replaces the
// earlier value and does not add.
bool TSideJournal::RecordAnswer(const TItemPoints& points, std::uint64_t secondsUsed) {
  return open_ && folder_.Append(name_, Line({{"answer", json::OfPoints(points)}, {"seconds", secondsUsed}}));
}

bool TSideJournal::RecordEnd(TSessionEnd end, std::optional<int> mark, std::uint64_t secondsUsed) {
  TJson line = {{"end", json::EndWord(end)}, {"seconds", secondsUsed}};
  if (mark) line["mark"] = *mark;
  return open_ && folder_.Append(name_, Line(line));
}

std::optional<TSideRecord> FoldSideJournal(std::string_view bytes, std::optional<std::uint64_t>* secondsAllowed) {
  std::optional<TSideRecord> record;
  bool ended = false;
  while (!bytes.empty() && !ended) {
    const std::size_t end = bytes.find('\n');
    const std::optional<TJson> line = json::ParseObjectLine(bytes.substr(0, end));
    // A last line without its '\n' is still tried; if it was cut short it does not parse, and the
    // record so far stands.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!record) {
      // The opening line, or no record at all.
      const TJson* format = line ? json::Member(*line, "format") : nullptr;
      const TJson* open = line ? json::Member(*line, "open") : nullptr;
      const TJson* test = open ? json::Member(*open, "test") : nullptr;
      const TJson* drawn = open ? json::Member(*open, "drawn") : nullptr;
      // The first line decides: if it is not an opening of this format with a test number up to
      // 255, the whole companion gives nothing.
      if (!format || json::CountOf(*format) != kSideRecordFormat || !test || !json::CountOf(*test, 255))
        return std::nullopt;
      record.emplace();
      record->Test = static_cast<std::uint8_t>(*json::CountOf(*test, 255));
      if (drawn) record->Drawn = json::DrawnOf(*drawn).value_or(std::vector<TDrawnItem>{});
      if (secondsAllowed) {
        const TJson* allowed = json::Member(*open, "seconds_allowed");
        *secondsAllowed = allowed ? json::CountOf(*allowed) : std::nullopt;
      }
      continue;
    }
    // After the opening, an unreadable line costs only itself.
    if (!line) continue;
    // The latest readable value wins: 30, 75, 120 leaves 120.
    if (const TJson* seconds = json::Member(*line, "seconds"))
      record->SecondsUsed = json::CountOf(*seconds).value_or(record->SecondsUsed);
    if (const TJson* answer = json::Member(*line, "answer")) {
      // Points that do not parse are left out, so Points can be shorter than the session's
      // answers; AnsweredItemNumbers compares the two counts before using them.
      if (const auto points = json::PointsOf(*answer)) record->Points.push_back(*points);
    } else if (const TJson* how = json::Member(*line, "end")) {
      const auto endValue = json::EndOf(*how);
      // An unknown end word does not end the fold, so a later end line can still count.
      if (!endValue) continue;
      record->End = *endValue;
      const TJson* mark = json::Member(*line, "mark");
      const auto markValue = mark ? json::CountOf(*mark, 5) : std::nullopt;
      // A mark outside 1 to 5 is dropped, but the end itself still stands.
      if (markValue && *markValue >= 1) record->Mark = static_cast<int>(*markValue);
      ended = true;
    }
  }
  return record;
}

bool TakeInSideJournal(platform::TDataFolder& folder, std::string_view journalName, std::string_view sessionBytes) {
  const std::string name = SideJournalName(journalName);
  const platform::TFileRead companion = folder.ReadAll(name, kMaxSideLogSize);
  // A session without a companion is normal and counts as done; one that exists but cannot be read
  // returns false and stays in place.
  if (companion.Missing()) return true;
  if (!companion.Read()) return false;
  std::optional<TSideRecord> record = FoldSideJournal(companion.Bytes);
  // With no usable record or no session bytes nothing is appended, yet the companion is still
  // discarded below.
  if (record && !sessionBytes.empty()) {
    record->Journal = std::string(journalName);
    record->Digest = DigestOfSession(sessionBytes);
    record->LogBytes = sessionBytes.size();
    // The append comes before the discard, so a failure here leaves the companion for another try.
    if (!AppendSideRecord(folder, *record)) return false;
  }
  // Not flushed: a companion that comes back is taken in again with its
  // journal (a repeated record counts once) or, without it, goes as an orphan.
  folder.Discard(name);
  return true;
}

std::size_t RemoveOrphanedSideJournals(platform::TDataFolder& folder) {
  std::size_t removed = 0;
  for (const std::string& name : folder.NamesStartingWith(session::kJournalPrefix)) {
    const std::optional<std::string> journal = JournalOfSideJournal(name);
    if (!journal) continue;
    // The program of a running session holds its journal's lock.
    const auto lock = folder.Lock(*journal, platform::TLockKind::kExclusive, platform::TLockWait::kTry);
    // The journal is looked for only once its lock is held, and the lock lasts to the end of this
    // pass, past the removal. A refused lock means the session may be running, so its companion
    // stays.
    if (!lock || folder.Exists(*journal)) continue;
    if (folder.Remove(name)) ++removed;
  }
  return removed;
}

}  // namespace side
