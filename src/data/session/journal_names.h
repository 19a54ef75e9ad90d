// The names of a session journal and of the files beside it, all hidden
// files of the journal's folder that begin with ".Statist.":
//
//   .Statist.H.P.R.jnl       the journal: host H, process P and 16 random
//                            hexadecimal digits R, made exclusively, so no two
//                            programs ever share one (not even two PCs of one
//                            name whose programs have one number)
//   .Statist.H.P.R.logged    beside a journal whose session is being, or has
//                            been, appended to the log, where the journal
//                            could not carry that note itself: where
//                            (log_note.h, log_intake.h)
//   .Statist.H.P.R.rejected  a journal that holds no session, moved aside
//                            (or copied, where it could not be moved)
//
// A journal's side-data companion (.Statist.H.P.R.side, data/side) shares its
// name up to the suffix too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace session {

inline constexpr std::string_view kJournalPrefix = ".Statist.";
inline constexpr std::string_view kJournalSuffix = ".jnl";
inline constexpr std::string_view kLoggedNoteSuffix = ".logged";
inline constexpr std::string_view kRejectedSuffix = ".rejected";

// ".Statist." host "." process "." random ".jnl", with the host name reduced
// to letters, digits and '-' and the random part as 16 hexadecimal digits.
std::string JournalName(std::string_view host, long process, std::uint64_t random);
// A journal name of this program with a random part drawn from the system.
std::string FreshJournalName();
// The name of this PC as journal names carry it: letters, digits and '-'.
std::string ThisComputerName();

// The PC and the process a journal's name tells, or nothing for a name
// JournalName did not make.
struct TJournalOrigin {
  std::string Computer;
  long Process = 0;
};
std::optional<TJournalOrigin> OriginOfJournal(std::string_view journalName);

// Whether `name` is a journal's: ".Statist." ... ".jnl".
bool IsJournalName(std::string_view name);
// The note and the rejected copy of the journal `journalName`.
std::string LoggedNoteName(std::string_view journalName);
std::string RejectedName(std::string_view journalName);

}  // namespace session
