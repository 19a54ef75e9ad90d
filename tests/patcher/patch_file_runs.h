// What the tests of PatchFile share: the output a run shows, file contents
// with the delay-loop sequences placed in them, and one run with its output
// and exit code.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "patcher/patch_file.h"
#include "patcher/sequences.h"
#include "support/temp_folder.h"

namespace patcher {

inline const std::string kBanner =
    "\r\nRuntime Error 200 fixer for Borland Pascal programs\r\n"
    "Changes the delay-loop divisor in place; size, date and time are kept.\r\n\r\n";

// The whole output of a run that ends with `message`.
inline std::string Reported(const std::string& message) { return kBanner + "\r\n" + message + "\r\n\r\n"; }

inline const std::string kOwnPath = "/opt/zunta/korvel";

using TScratchFolder = testing_support::TempFolder;

// The name as the patcher shows it: ASCII letters capitalised.
inline std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

inline std::string AsText(const TSequence& sequence) { return {sequence.begin(), sequence.end()}; }
inline const std::string kUnpatched = AsText(kUnpatchedSequence);
inline const std::string kPatched = AsText(kPatchedSequence);

using TInserts = std::vector<std::pair<std::size_t, std::string>>;

// `size` bytes of filler holding neither sequence, with each insert placed at
// its offset (cut at the end of the file).
inline std::string Content(std::size_t size, const TInserts& inserts = {}) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 199);
  for (const auto& [offset, insert] : inserts) bytes.replace(offset, insert.size(), insert);
  bytes.resize(size);
  return bytes;
}

// `bytes` with the sixth byte of the occurrence at `offset` repaired.
inline std::string Repaired(std::string bytes, std::size_t offset) {
  bytes[offset + 5] = static_cast<char>(0x7E);
  return bytes;
}

struct TRun {
  std::string Output;
  int ExitCode;
};

inline TRun RunPatcher(std::vector<std::string> parameters, const TPatchEnvironment& environment = DiskEnvironment()) {
  std::ostringstream out;
  const int exitCode = PatchFile(parameters, kOwnPath, out, environment);
  return {out.str(), exitCode};
}

inline std::string WithName(std::string message, const std::string& shownName) {
  const auto at = message.find("%s");
  if (at != std::string::npos) message.replace(at, 2, shownName);
  return message;
}

inline const std::string kNotFoundMessage = "Error: File %s not found. ";
inline const std::string kPatchedMessage = "Program %s successfully patched !";
inline const std::string kAlreadyMessage = "File %s has already been patched with KORVEL.";
inline const std::string kNotNeededMessage = "File %s does not require a patch";
inline const std::string kOwnMessage = "Error: This executable won't patch itself !";

}  // namespace patcher
