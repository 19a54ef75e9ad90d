// The digest that pairs a side record with its session: 16 bytes of
// BLAKE2b (libsodium's generic hash) over the session's bytes exactly as the
// log holds them, from its start record to its end record (or, unfinished,
// to where the next session or the log's end comes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace side {

using TSessionDigest = std::array<std::uint8_t, 16>;

TSessionDigest DigestOfSession(std::string_view sessionBytes);

// 32 lowercase hexadecimal digits; and back (either case).
std::string DigestText(const TSessionDigest& digest);
std::optional<TSessionDigest> ParseDigestText(std::string_view text);

}  // namespace side
