// The teacher password record: a file beside the data files holding the
// password's salted one-way digest (Argon2id through libsodium, a fresh random
// salt per record, interactive cost limits), never the password itself.
// While no readable record exists the password is the empty text.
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

  // Reads the record; a missing, unreadable or damaged one means the empty password.
  static TTeacherPassword Read(const platform::DataFolder& folder);

  // True when `text`, exactly as given, is the stored password; decided by
  // hashing it with the record's salt, in constant time.
  bool CheckTeacherPassword(std::string_view text) const;

  // Replaces the record by one for `text` (the caller has upper-cased and cut
  // it). On failure the old record stays in force and false is returned.
  static bool SetTeacherPassword(platform::DataFolder& folder, std::string_view text);

  bool HasRecord() const { return digest_.has_value(); }

 private:
  std::optional<std::string> digest_;  // the libsodium password-hash string
};

}  // namespace shell
