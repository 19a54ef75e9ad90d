// Argon2id hash strings through libsodium, as the teacher password record and
// the pupils' PINs keep them: "$argon2id$v=19$m=...,t=...,p=1$salt$digest",
// a fresh random salt in each. A string is taken only when it is one such
// string, whole, whose cost stays under a ceiling: one edited to ask for
// gigabytes or minutes per check would stall whoever checks it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace side {

// The dearest check a hash string may ask for.
struct THashCeiling {
  unsigned long long Passes = 0;
  unsigned long long MemoryKiB = 0;
};

// The cost of making a hash: passes and bytes of memory.
struct THashCost {
  unsigned long long Passes = 0;
  std::size_t MemoryBytes = 0;
};

// Whether libsodium is ready; false when it could not start.
bool SodiumReady();

// Whether `text` is one Argon2id hash string within `ceiling`.
bool IsHashString(std::string_view text, const THashCeiling& ceiling);

// The hash string of `secret` at `cost`, or nothing when it cannot be made.
std::optional<std::string> HashSecret(std::string_view secret, const THashCost& cost);

// Whether `secret` is what `hash` (a hash string) was made from; decided
// in constant time by libsodium.
bool SecretMatches(const std::string& hash, std::string_view secret);

}  // namespace side
