// The teacher password record read from a file of any content: what is taken
// as a record, and that without one only the empty password passes.
#include <sodium.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/teacher_password.h"
#include "memory_folder.h"
#include "require.h"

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
    // A record that is there but not in force is refused: no password opens
    // teacher mode, the empty one least of all.
    Require(password.Refused());
    Require(!password.CheckTeacherPassword(""));
    Require(!password.CheckTeacherPassword("X"));
    return 0;
  }
  // Only one Argon2id hash string, with nothing after it, is taken as a record.
  Require(record.starts_with("$argon2id$v=19$m="));
  Require(record.size() < crypto_pwhash_STRBYTES);
  Require(record.find('\0') == std::string_view::npos);
  // ... with cost limits under the ceiling, so no record can make a check
  // slow. (The check itself is libsodium's and costs 0.1 s: it is tested in
  // the unit tests, not here.)
  unsigned long long memory = 0, ops = 0, lanes = 0;
  const std::string text(record);
  Require(std::sscanf(text.c_str(), "$argon2id$v=19$m=%llu,t=%llu,p=%llu$", &memory, &ops, &lanes) == 3);
  Require(memory <= 256 * 1024 && ops <= 4 && lanes == 1);
  return 0;
}
