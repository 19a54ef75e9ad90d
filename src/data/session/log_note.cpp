/*
 * Turns the log's size, device and inode into a line of decimal text and back, so strictly that a
 * note cut short yields nothing.
 */
#include "data/session/log_note.h"

#include <charconv>

#include "data/session/journal_names.h"

namespace session {
namespace {

// Three 64-bit numbers of up to 20 digits, each with its separator, take 63 bytes.
constexpr std::size_t kLongestNote = 64;

}  // namespace

std::string NoteText(const platform::TFileStamp& log) {
  return std::to_string(log.Size) + " " + std::to_string(log.Device) + " " + std::to_string(log.Inode) + "\n";
}

std::optional<TLogNote> ParseNote(std::string_view text) {
  if (text.size() > kLongestNote) return std::nullopt;
  TLogNote read;
  const char* at = text.data();
  const char* end = at + text.size();
  for (std::uint64_t* field : {&read.Size, &read.Device, &read.Inode}) {
    const auto [stop, error] = std::from_chars(at, end, *field);
    // A number must be followed by a separator: "120 8 45" without the newline could be the start
    // of "120 8 4512".
    if (error != std::errc() || stop == end || (*stop != ' ' && *stop != '\n')) return std::nullopt;
    at = stop + 1;
  }
  return at == end ? std::optional<TLogNote>(read) : std::nullopt;
}

std::optional<TLogNote> NoteOfJournal(const platform::TDataFolder& journals, std::string_view journalName,
                                      std::string_view journal, const TJournalRead& read, bool noteFileThere) {
  // A damaged note here yields nothing; the file beside the journal is not asked.
  if (read.NoteAt) return ParseNote(journal.substr(*read.NoteAt));
  if (!noteFileThere) return std::nullopt;
  const platform::TFileRead file = journals.ReadAll(LoggedNoteName(journalName), kLongestNote);
  return file ? ParseNote(*file) : std::nullopt;
}

}  // namespace session
