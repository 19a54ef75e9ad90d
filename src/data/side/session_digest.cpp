/*
 * Hashes a session's bytes with libsodium and converts digests to hexadecimal text and back, two
 * digits to a byte with the high half first, so that a digest written out parses back to itself.
 */
#include "data/side/session_digest.h"

#include <sodium.h>

namespace side {

TSessionDigest DigestOfSession(std::string_view sessionBytes) {
  // Asked for once before any other call; the hash itself needs nothing
  // that could fail there.
  static const int initialised = sodium_init();
  (void)initialised;
  TSessionDigest digest{};
  // No key is used, so equal bytes give equal digests on any PC. The output length enters the
  // hash: another size would give different digests, not shortened ones.
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(sessionBytes.data()),
                     sessionBytes.size(), nullptr, 0);
  return digest;
}

std::string DigestText(const TSessionDigest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

std::optional<TSessionDigest> ParseDigestText(std::string_view text) {
  TSessionDigest digest{};
  if (text.size() != 2 * digest.size()) return std::nullopt;
  const auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    // Setting bit 0x20 folds capitals to small letters: 'B' (0x42) becomes 'b' (0x62), which gives
    // 11.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < digest.size(); ++i) {
    const int high = value(text[2 * i]), low = value(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    digest[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return digest;
}

}  // namespace side
