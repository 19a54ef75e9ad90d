/*
 * Keeps the PINs of a class as a JSON file of hash strings, found by the class number. For
 * reading, ReadClassPins fetches the bytes and ParseClassPins judges them; the resulting State
 * decides whether Matches can accept anything. IssuePins, ResetPin and ForgetPin hand a callback
 * to ChangePins, which loads the file, lets the callback edit it in memory and replaces it, all
 * under one lock. The PINs themselves leave only through `issued`, and only once the file has been
 * replaced.
 */
#include "data/side/pupil_pins.h"

#include <sodium.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "data/side/side_file_names.h"
#include "data/side/side_json.h"
#include "platform/cp866.h"

namespace side {

using json::TJson;

namespace {

// The file's own fields need two levels, the document and "pins"; the rest is left for fields this
// program does not know.
constexpr int kMaxDepth = 8;

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// The document of a file's bytes, or nothing when they are no JSON object.
std::optional<TJson> ParseDocument(std::string_view bytes) {
  bool tooDeep = false;
  TJson document;
  try {
    // Returning false only discards the value, and parsing goes on. The flag is therefore checked
    // afterwards, or a document with its deep parts dropped would pass for the whole one.
    document = TJson::parse(bytes, [&](int depth, TJson::parse_event_t, TJson&) {
      if (depth > kMaxDepth) tooDeep = true;
      return !tooDeep;
    });
  } catch (const TJson::exception&) {
    return std::nullopt;
  }
  if (tooDeep || !document.is_object()) return std::nullopt;
  return document;
}

// Hashes stays empty, so nothing half-read from a refused file can be matched against.
TClassPins Refused(TPinFileState state, std::string_view fileName, std::string_view why) {
  TClassPins pins;
  pins.State = state;
  pins.Problem = Cat({"файл PIN-кодов "_cp, fileName, ": "_cp, why});
  return pins;
}

// Whether `pin` is digits alone, as many as a class's PINs have.
bool IsPinText(std::string_view pin) {
  return pin.size() >= kShortestPin && pin.size() <= kLongestPin &&
         pin.find_first_not_of("0123456789") == std::string_view::npos;
}

// The file as it is now, for a change: its document (a fresh one when it is
// missing or refused) and what it says.
struct TPinDocument {
  TJson Document = TJson::object();
  TClassPins Pins;
};

// Only a file in force hands on its document, and with it the unknown fields; in other cases the
// change starts from an empty object. The second ParseDocument cannot come back empty, since
// ParseClassPins has just parsed the same bytes.
TPinDocument LoadForChange(const platform::TDataFolder& folder, const std::string& name, std::string_view className) {
  TPinDocument loaded;
  const platform::TFileRead file = folder.ReadAll(name, kMaxPinFileSize);
  if (file.Read()) {
    loaded.Pins = ParseClassPins(name, file.Bytes, className);
    if (loaded.Pins.InForce()) loaded.Document = *ParseDocument(file.Bytes);
  } else if (!file.Missing()) {
    // Oversized files and folders in the file's place end up here too: the callbacks only ask
    // whether the PINs are in force.
    loaded.Pins.State = TPinFileState::kUnreadable;
  }
  return loaded;
}

// `document` brings the fields already in the file, and the four known ones are set over them.
// "pins" is built anew rather than merged, or a pupil erased from `hashes` would stay in the file.
std::string DocumentBytes(TJson document, std::string_view className, std::size_t digits,
                          const std::map<std::string, std::string>& hashes) {
  document["format"] = kPinFileFormat;
  document["class"] = cp866::ToUtf8(className);
  document["digits"] = digits;
  TJson pins = TJson::object();
  for (const auto& [pupil, hash] : hashes) pins[cp866::ToUtf8(pupil)] = hash;
  document["pins"] = std::move(pins);
  return document.dump(2) + "\n";
}

// Reads, changes and replaces the class's file under its lock. `change` gets
// what the file says and may refuse (kNotOn) before anything is written.
TPinChange ChangePins(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className,
                      const std::function<TPinChange(TClassPins&)>& change) {
  const std::string name = PinFileName(classNumber);
  // The lock spans reading and replacing. Otherwise two programs resetting different pupils could
  // both start from the same file, and the later write would undo the earlier one.
  const auto lock = folder.Lock(name, platform::TLockKind::kExclusive, platform::TLockWait::kWait);
  if (!lock) return TPinChange::kNotLocked;
  TPinDocument loaded = LoadForChange(folder, name, className);
  const TPinChange outcome = change(loaded.Pins);
  if (outcome != TPinChange::kDone) return outcome;
  const std::string bytes =
      DocumentBytes(std::move(loaded.Document), className, loaded.Pins.Digits, loaded.Pins.Hashes);
  return folder.Replace(name, bytes) ? TPinChange::kDone : TPinChange::kNotSaved;
}

}  // namespace

// The tests run from cheap to costly, so the hash is computed only for a known pupil and a
// well-formed PIN. The length is held to 4 to 6 digits, not to Digits: in a class with four
// digits, a wrong PIN of six is turned down by the hash.
bool TClassPins::Matches(const std::string& pupil, std::string_view pin) const {
  const auto found = Hashes.find(pupil);
  return InForce() && found != Hashes.end() && IsPinText(pin) && SecretMatches(found->second, pin);
}

TClassPins ParseClassPins(std::string_view fileName, std::string_view bytes, std::string_view className) {
  const std::optional<TJson> document = ParseDocument(bytes);
  if (!document) return Refused(TPinFileState::kDamaged, fileName, "не разбирается как объект JSON"_cp);
  const TJson* format = json::Member(*document, "format");
  // The format is judged before the other fields, so that a newer file whose fields have changed
  // is reported as newer and not as damaged: 2 gives kNewerFormat, 0 gives kDamaged.
  const std::optional<std::uint64_t> formatValue = format ? json::CountOf(*format) : std::nullopt;
  if (!formatValue || *formatValue < 1) return Refused(TPinFileState::kDamaged, fileName, "нет поля \"format\""_cp);
  if (*formatValue > kPinFileFormat)
    return Refused(TPinFileState::kNewerFormat, fileName, "записан более новой версией zunta"_cp);
  const std::optional<std::string> named = json::Cp866Member(*document, "class");
  if (!named) return Refused(TPinFileState::kDamaged, fileName, "нет названия класса (поле \"class\")"_cp);
  const TJson* digits = json::Member(*document, "digits");
  const std::optional<std::uint64_t> digitCount = digits ? json::CountOf(*digits, kLongestPin) : std::nullopt;
  if (!digitCount || *digitCount < kShortestPin)
    return Refused(TPinFileState::kDamaged, fileName, "длина PIN-кодов (поле \"digits\") не от 4 до 6"_cp);
  const TJson* hashes = json::Member(*document, "pins");
  if (!hashes || !hashes->is_object())
    return Refused(TPinFileState::kDamaged, fileName, "нет списка PIN-кодов (поле \"pins\")"_cp);

  TClassPins pins;
  pins.ClassName = *named;
  pins.Digits = static_cast<std::size_t>(*digitCount);
  for (const auto& [pupilUtf8, hash] : hashes->items()) {
    const std::optional<std::string> pupil = json::Cp866Of(pupilUtf8);
    // One bad entry refuses the whole file. Testing the hash's cost against the ceiling here means
    // that Matches never gets to compute one above it.
    if (!pupil || !hash.is_string() || !IsHashString(hash.get_ref<const std::string&>(), kPinHashCeiling))
      return Refused(TPinFileState::kDamaged, fileName,
                     Cat({"запись ученика \""_cp, cp866::FromUtf8(pupilUtf8), "\" повреждена"_cp}));
    pins.Hashes.emplace(*pupil, hash.get<std::string>());
  }
  // A file naming "5А" that is read for "6Б" keeps its hashes but is neither InForce nor Refused,
  // so the class counts as one without PINs.
  pins.State = pins.ClassName == className ? TPinFileState::kInForce : TPinFileState::kOtherClass;
  return pins;
}

TClassPins ReadClassPins(const platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className) {
  const std::string name = PinFileName(classNumber);
  const platform::TFileRead file = folder.ReadAll(name, kMaxPinFileSize);
  // Only kMissing gives the default kNone, which lets pupils in without a PIN; each other failure
  // must map to a state that Refused() reports.
  switch (file.Status) {
    case platform::TReadStatus::kRead: return ParseClassPins(name, file.Bytes, className);
    case platform::TReadStatus::kMissing: return {};
    case platform::TReadStatus::kUnreadable:
      return Refused(TPinFileState::kUnreadable, name, "файл есть, но прочитать его нельзя"_cp);
    case platform::TReadStatus::kNotAFile:
      return Refused(TPinFileState::kNotAFile, name, "на месте файла папка, ссылка или устройство"_cp);
    case platform::TReadStatus::kTooLarge: return Refused(TPinFileState::kDamaged, name, "файл слишком велик"_cp);
  }
  return {};
}

// Each digit is drawn evenly and kept as text, so leading zeros survive, as in "0042". The result
// is empty when libsodium is not ready, which callers detect by comparing its size with the digits
// they asked for.
std::string DrawPin(std::size_t digits) {
  std::string pin;
  if (!SodiumReady()) return pin;
  for (std::size_t i = 0; i < digits; ++i) pin.push_back(static_cast<char>('0' + randombytes_uniform(10)));
  return pin;
}

TPinChange IssuePins(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className,
                     const std::vector<std::string>& pupils, std::size_t digits, std::vector<TIssuedPin>& issued) {
  if (digits < kShortestPin || digits > kLongestPin) return TPinChange::kNotSaved;
  std::vector<TIssuedPin> fresh;
  std::map<std::string, std::string> hashes;
  // Hashing is done before ChangePins takes the lock, so other programs do not wait for a whole
  // class of hashes. A failure for one pupil returns before the file is touched.
  for (const std::string& pupil : pupils) {
    TIssuedPin pin{pupil, DrawPin(digits)};
    const std::optional<std::string> hash = HashSecret(pin.Pin, kPinHashCost);
    if (pin.Pin.size() != digits || !hash) return TPinChange::kNotSaved;
    hashes[pupil] = *hash;
    fresh.push_back(std::move(pin));
  }
  // The old state is not consulted, and the map is replaced as a whole: a pupil who is not in
  // `pupils` loses the PIN.
  const TPinChange outcome = ChangePins(folder, classNumber, className, [&](TClassPins& pins) {
    pins.Digits = digits;
    pins.Hashes = std::move(hashes);
    return TPinChange::kDone;
  });
  if (outcome == TPinChange::kDone) issued = std::move(fresh);
  return outcome;
}

TPinChange ResetPin(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className,
                    const std::string& pupil, TIssuedPin& issued) {
  TIssuedPin fresh{pupil, {}};
  const TPinChange outcome = ChangePins(folder, classNumber, className, [&](TClassPins& pins) {
    if (!pins.InForce()) return TPinChange::kNotOn;
    // Drawn inside the callback because the length comes from the file, which is read under the
    // lock. A kNotSaved returned from here stops ChangePins before it writes.
    fresh.Pin = DrawPin(pins.Digits);
    const std::optional<std::string> hash = HashSecret(fresh.Pin, kPinHashCost);
    if (fresh.Pin.size() != pins.Digits || !hash) return TPinChange::kNotSaved;
    pins.Hashes[pupil] = *hash;
    return TPinChange::kDone;
  });
  if (outcome == TPinChange::kDone) issued = std::move(fresh);
  return outcome;
}

TPinChange ForgetPin(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className,
                     const std::string& pupil) {
  const TPinChange outcome = ChangePins(folder, classNumber, className, [&](TClassPins& pins) {
    // erase runs only for PINs in force, and kNotOn spares a rewrite when there was nothing to
    // erase. The caller sees that as kDone, while kNotLocked and kNotSaved are passed on.
    return pins.InForce() && pins.Hashes.erase(pupil) > 0 ? TPinChange::kDone : TPinChange::kNotOn;
  });
  return outcome == TPinChange::kNotOn ? TPinChange::kDone : outcome;
}

// Nothing is read first, so a file that cannot be parsed does not stand in the way.
bool RemovePins(platform::TDataFolder& folder, std::uint16_t classNumber) {
  return folder.Remove(PinFileName(classNumber));
}

}  // namespace side
