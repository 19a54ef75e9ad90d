// The side file of one test (TestNNN.jsn, see side_file_names.h): its
// settings and the side data of its items, a UTF-8 JSON document.
//
//   {
//     "format": 1,
//     "settings": {
//       "title": "Дроби",
//       "time_limit_minutes": 20,      0: none
//       "order": "stored",             or "random"
//       "pool": 10,                    answerable items per session; 0: all
//       "marks": {"5": 85, "4": 65, "3": 50},   absent: the rounded rule
//       "feedback": "each",            or "end"
//       "attempts": 2,                 per pupil; 0: any number
//       "classes": ["5А", "5Б"]        empty: every class
//     },
//     "items": {"1f2e3d4c5b6a7988": {...}, ...}   by item id (item_ids.h)
//   }
//
// A field that is absent has its default. "format" is raised only when a
// field changes its meaning so that an older program would apply it wrongly:
// such a file is refused, never half applied. New fields come without a new
// format, and a rewrite keeps every field it does not know: at the top, in
// "settings", in "marks" and the whole of every item's object.
//
// A file that is damaged or unreadable is never taken for the defaults: the
// reader says what is wrong and where, and nothing writes over it. Only a
// missing file means the defaults. Each test has its own file, so changing
// one test never rewrites another.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/side/item_ids.h"
#include "data/side/test_settings.h"
#include "platform/data_folder.h"

namespace side {

// The format this program reads and writes.
inline constexpr std::uint32_t kTestSideFormat = 1;
// Far beyond the settings and item data of any test; a larger file is damaged.
inline constexpr std::uint64_t kMaxTestSideFileSize = std::uint64_t{16} << 20;
// Objects and arrays nest at most this deep; a deeper file is damaged.
inline constexpr int kMaxSideFileDepth = 64;

// The side data of one item: a JSON object, kept as its text. This version
// defines no field of its own there; it is the place of later features.
struct TItemSide {
  TItemId Id = 0;
  std::string Json = "{}";  // UTF-8; anything but an object is written as {}
  friend bool operator==(const TItemSide&, const TItemSide&) = default;
};

struct TTestSideFile {
  TTestSettings Settings;
  std::vector<TItemSide> Items;  // in file order, each id once
  // The document as read, whose fields unknown to this version a rewrite
  // keeps; empty for a file not read from disk.
  std::string Kept;
};

enum class TSideFileState : std::uint8_t {
  kRead,         // read and understood
  kMissing,      // no file: the defaults
  kUnreadable,   // there, but cannot be read, is no plain file or is too large
  kNotJson,      // not a JSON object
  kNewerFormat,  // a format this program does not know
  kBadValue,     // a field this program knows holds a value it cannot take
};

struct TSideFileRead {
  TSideFileState State = TSideFileState::kMissing;
  // kRead: as read; kMissing: the defaults; otherwise the defaults, which do
  // not stand for the file and are not to be used.
  TTestSideFile File;
  // cp866, for the teacher: the file, what is wrong and where, and what to
  // do; empty when usable.
  std::string Message;
  bool Usable() const { return State == TSideFileState::kRead || State == TSideFileState::kMissing; }
};

// The side file `fileName` holding `bytes`.
TSideFileRead ParseTestSideFile(std::string_view bytes, std::string_view fileName);
// The side file of `test` in the folder.
TSideFileRead ReadTestSideFile(const platform::TDataFolder& folder, std::uint8_t test);

// The bytes of the side file: the kept document with every known field set
// from `file`, indented, with a line break at the end.
std::string TestSideFileBytes(const TTestSideFile& file);

enum class TSideUpdateOutcome : std::uint8_t {
  kWritten,
  kRefused,     // the file on disk cannot be read or understood: left alone
  kNotWritten,  // replacing the file failed: it holds what it held
};
struct TSideUpdate {
  TSideUpdateOutcome Outcome = TSideUpdateOutcome::kNotWritten;
  std::string Message;  // cp866; empty when written
  TTestSideFile File;   // as written
};

// Reads the side file of `test`, lets `change` change it and replaces the
// file atomically, all under the file's lock, so changes made at the same
// time on other PCs are each kept. The old files are not touched.
TSideUpdate UpdateTestSideFile(platform::TDataFolder& folder, std::uint8_t test,
                               const std::function<void(TTestSideFile&)>& change);

}  // namespace side
