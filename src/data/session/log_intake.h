// How a journal's session goes into Statist.prn so that it lands there once
// and whole, whoever appends it and whatever stops on the way.
//
// Under the log's lock, before the append, a note (log_note.h) made durable
// at the end of the journal records the log's size S and which file the log
// is (a missing log is made first); then the session is appended; then the
// journal goes. Whoever finds a journal with its note reads the log from S:
//
//   the session there whole             it is in the log: only the journal goes
//   the log ends with a part of it      an append that was torn (a power cut,
//                                       a network disk): the part is cut off
//                                       and the session appended whole
//   the log ends at S                   the append never happened: it is made
//   the log is another file, shorter    the log was emptied or put back since
//   than S, or holds something else     (the statistics deleted): the session
//   from S                              was taken in before; it is not put back
//
// So a journal that comes back after its removal was lost (a stop before the
// folder reached the disk; the removal is not flushed) or that cannot be
// removed (another account's, in a folder with the sticky bit) carries its
// note, and its session is never appended twice. Every append of a session
// is preceded, under the same hold of the lock, by the take-in of the
// journals whose program stopped, so a torn append is always at the end of
// the log when it is found.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "data/session/log_note.h"
#include "platform/data_folder.h"

namespace session {

// Called with the session's bytes just before they are appended to
// Statist.prn, also when the session is found in the log already, and with
// no bytes for a journal without a whole record. What travels beside a
// journal (the side log's companion) goes along through it; it is given the
// data folder, which holds the log.
using TJournalTakeIn =
    std::function<void(platform::TDataFolder& folder, std::string_view journalName, std::string_view sessionBytes)>;

enum class TIntake : std::uint8_t {
  kAppended,
  kInLogAlready,
  kNotAppended,  // the note or the append could not be written: the journal stays
};

// A journal's note as its take-in knows it: none yet, or the note and where
// it is kept.
struct TJournalNote {
  std::optional<TLogNote> Note;
  bool InFile = false;  // in the file beside the journal, the earlier form
};

// What the log holds of the session `records` of a journal with `note`, by
// the rules above.
enum class TNotedSession : std::uint8_t { kInLog, kTornTail, kTakenInBefore, kUnreadable };
TNotedSession FindNotedSession(const platform::TDataFolder& data, const TLogNote& note, std::string_view records);

// Puts `records` (not empty), the session of the journal `journalName` in
// `journals`, into the log of `data`; `note` is the journal's note, and gets
// the one made here. The caller holds the journal's lock and the log's, and
// keeps the log's until the session is durable there: a note taken by the
// next writer must never count bytes a power failure could still take back
// (a log found shorter than a note reads as emptied since, its session as
// taken in before).
TIntake TakeIntoLog(platform::TDataFolder& data, platform::TDataFolder& journals, std::string_view journalName,
                    std::string_view records, TJournalNote& note, const TJournalTakeIn& takeIn);

// Removes a journal whose session is in the log, then a note kept beside it.
// The removal of a journal that carries its note is not flushed: should the
// journal come back, its note shows its session in the log. True when the
// journal is gone.
bool RetireJournal(platform::TDataFolder& journals, std::string_view journalName, const TJournalNote& note);

}  // namespace session
