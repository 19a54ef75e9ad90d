// A class's PIN file of any content, for a class of one name: the file is in
// force, another class's, or refused with a message, and a refused one lets
// no PIN through; every hash taken asks for no more than the ceiling; a
// pupil's PIN taken away rewrites a file that reads the same but for that
// pupil. (Checking a PIN itself costs libsodium's hashing: that is tested in
// the unit tests, not here.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/side/pupil_pins.h"
#include "data/side/side_file_names.h"
#include "fuzz_input.h"
#include "memory_folder.h"
#include "platform/cp866.h"
#include "require.h"

using fuzzing::Require;

namespace {

constexpr std::uint16_t kClass = 3;

// The cost fields of an Argon2id hash string, read apart from the program's reader.
bool WithinCeiling(const std::string& hash) {
  unsigned long long memory = 0, passes = 0, lanes = 0;
  return std::sscanf(hash.c_str(), "$argon2id$v=19$m=%llu,t=%llu,p=%llu$", &memory, &passes, &lanes) == 3 &&
         memory <= side::kPinHashCeiling.MemoryKiB && passes <= side::kPinHashCeiling.Passes && lanes == 1;
}

void CheckFile(std::string_view bytes, std::string_view className) {
  const std::string name = side::PinFileName(kClass);
  const side::TClassPins pins = side::ParseClassPins(name, bytes, className);
  Require(pins.State != side::TPinFileState::kNone && pins.State != side::TPinFileState::kUnreadable &&
          pins.State != side::TPinFileState::kNotAFile);
  Require(pins.Refused() == !pins.Problem.empty());
  if (pins.Refused()) {
    Require(pins.Hashes.empty() && !pins.Matches("", "0000"));
    return;
  }
  Require(pins.InForce() == (pins.ClassName == className));
  Require(pins.Digits >= side::kShortestPin && pins.Digits <= side::kLongestPin);
  for (const auto& [pupil, hash] : pins.Hashes) {
    Require(hash.size() < 128 && hash.find('\0') == std::string::npos && WithinCeiling(hash));
    // A text that is no PIN never reaches the hash.
    Require(!pins.Matches(pupil, "12a4") && !pins.Matches(pupil, "123") && !pins.Matches(pupil, "1234567"));
  }

  // The folder's reading is the file's.
  fuzzing::TMemoryFolder folder;
  folder.Replace(name, bytes);
  const side::TClassPins read = side::ReadClassPins(folder, kClass, className);
  Require(read.State == pins.State && read.Hashes == pins.Hashes && read.Digits == pins.Digits);
  if (!pins.InForce() || pins.Hashes.empty()) return;

  const std::string forgotten = pins.Hashes.begin()->first;
  Require(side::ForgetPin(folder, kClass, className, forgotten) == side::TPinChange::kDone);
  const std::string rewritten = folder.ReadAll(name).Bytes;
  const side::TClassPins after = side::ParseClassPins(name, rewritten, className);
  auto expected = pins.Hashes;
  expected.erase(forgotten);
  Require(after.InForce() && after.ClassName == pins.ClassName && after.Digits == pins.Digits &&
          after.Hashes == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  CheckFile(whole, "5А"_cp);

  fuzzing::TFuzzInput input(data, size);
  const std::string_view className = input.TakeBytes(input.TakeByte() % 24);
  CheckFile(input.TakeRest(), className);
  return 0;
}
