// The teacher password record: a file beside the data files holding the
// password's salted one-way digest (Argon2id through libsodium, a fresh random
// salt per record, interactive cost limits), never the password itself.
// Only an absent record means the empty password. A record that is there but
// cannot be read or is damaged is refused: teacher mode stays closed until it
// is deleted, and it is never overwritten.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace shell {

class TTeacherPassword {
 public:
  // The record's name in the data folder.
  static constexpr std::string_view kFileName = "Teacher.pwd";
  // Far above the longest hash string; a larger file is damaged.
  static constexpr std::uint64_t kMaxRecordSize = 4096;

  enum class TState {
    kAbsent,      // no record: the empty password applies
    kInForce,     // a sound record
    kUnreadable,  // there, but it cannot be read (permissions, I/O error)
    kNotAFile,    // a folder, FIFO, device or link in its place
    kDamaged,     // read, but not a hash string this program can check
  };

  // Reads the record.
  static TTeacherPassword Read(const platform::TDataFolder& folder);

  // True when `text`, exactly as given, is the stored password; decided by
  // hashing it with the record's salt, in constant time. A refused record
  // accepts nothing.
  bool CheckTeacherPassword(std::string_view text) const;

  // Replaces the record by one for `text` (the caller has upper-cased and cut
  // it). The record is readable by every account that runs the program on the
  // folder; only who may write the folder may replace it. On failure the old
  // record stays in force and false is returned.
  static bool SetTeacherPassword(platform::TDataFolder& folder, std::string_view text);

  TState State() const { return state_; }
  bool HasRecord() const { return state_ == TState::kInForce; }
  // The record is there but cannot be used: teacher mode must not open.
  bool Refused() const { return state_ != TState::kAbsent && state_ != TState::kInForce; }

 private:
  TState state_ = TState::kAbsent;
  std::optional<std::string> digest_;  // the libsodium password-hash string
};

}  // namespace shell
