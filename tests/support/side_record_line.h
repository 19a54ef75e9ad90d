// A line of the side log Statist.jsl written out from its layout, for the
// bytes a test expects there or puts there: one JSON object and a line
// break, naming its session by 16 bytes of BLAKE2b (libsodium's generic
// hash) over the session's bytes, in lowercase hexadecimal, and their count.
// The test that includes it links libsodium.
#pragma once

#include <sodium.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace testing_support {

// The digest of `session` as the side log writes it.
inline std::string SessionDigestHex(std::string_view session) {
  std::array<unsigned char, 16> digest{};
  if (sodium_init() < 0) return "";
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(session.data()),
                     session.size(), nullptr, 0);
  std::string hex;
  for (const unsigned char byte : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

// The record of a session of `test` that ended with a 4 after 30 seconds;
// `bytes` says another byte count than the session's, when not 0.
inline std::string SideRecordLine(std::string_view session, std::string_view journal, int test, std::size_t bytes = 0) {
  return R"({"format":1,"journal":")" + std::string(journal) + R"(","log":{"bytes":)" +
         std::to_string(bytes ? bytes : session.size()) + R"(,"digest":")" + SessionDigestHex(session) +
         R"("},"test":)" + std::to_string(test) +
         R"(,"drawn":[{"position":1}],"points":[{"position":1,"earned":1,"possible":1}],"seconds":30,"end":"mark","mark":4})" +
         "\n";
}

}  // namespace testing_support
