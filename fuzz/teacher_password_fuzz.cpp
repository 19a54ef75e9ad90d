// The teacher password record read from a file of any content: what is taken
// as a record, and that without one only the empty password passes.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "memory_folder.h"
#include "require.h"
#include "shell/teacher_password.h"

using fuzzing::Require;

namespace {

std::string_view WithoutLineEnds(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) bytes.remove_suffix(1);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (sodium_init() < 0) __builtin_trap();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzzing::TMemoryFolder folder;
  folder.Replace(shell::TTeacherPassword::kFileName, bytes);

  const shell::TTeacherPassword password = shell::TTeacherPassword::Read(folder);
  const std::string_view record = WithoutLineEnds(bytes);
  if (!password.HasRecord()) {
    // No record in force: the password is the empty text and nothing else.
    Require(password.CheckTeacherPassword(""));
    Require(!password.CheckTeacherPassword("X"));
    return 0;
  }
  // Only one Argon2id hash string, with nothing after it, is taken as a record.
  Require(record.starts_with("$argon2id$"));
  Require(record.size() < crypto_pwhash_STRBYTES);
  Require(record.find('\0') == std::string_view::npos);
  // ... with the cost limits the program writes, so no record can make a
  // check slow. (The check itself is libsodium's and costs 0.1 s: it is
  // tested in the unit tests, not here.)
  const std::string text(record);
  Require(crypto_pwhash_str_needs_rehash(text.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                         crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0);
  return 0;
}
