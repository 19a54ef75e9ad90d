/*
 * Builds the names of the side files and recognises them again. Test, log, PIN and settings names
 * are recognised with ASCII capitals ignored, while the companions of journals must match exactly.
 * PIN names are made and read by way of the pupil file's name, so the rules for class numbers stay
 * with the pupil files.
 */
#include "data/side/side_file_names.h"

#include <algorithm>

#include "data/people/pupil_list.h"
#include "data/session/session_journal.h"
#include "data/side/folder_settings.h"

namespace side {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

constexpr std::size_t kTestDigits = 3;

}  // namespace

std::string TestSideFileName(std::uint8_t test) {
  std::string digits = std::to_string(test);
  // A byte has at most three digits, so the subtraction cannot wrap: 5 becomes "005" and 255 gets
  // no zeros.
  digits.insert(0, kTestDigits - digits.size(), '0');
  return std::string(kTestSideFilePrefix) + digits + std::string(kTestSideFileSuffix);
}

std::optional<std::uint8_t> TestOfSideFileName(std::string_view name) {
  const std::size_t prefix = kTestSideFilePrefix.size(), suffix = kTestSideFileSuffix.size();
  // The exact length is checked first; the substr offsets below depend on it.
  if (name.size() != prefix + kTestDigits + suffix || !SameIgnoringCase(name.substr(0, prefix), kTestSideFilePrefix) ||
      !SameIgnoringCase(name.substr(prefix + kTestDigits), kTestSideFileSuffix))
    return std::nullopt;
  unsigned number = 0;
  for (const char c : name.substr(prefix, kTestDigits)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<unsigned>(c - '0');
  }
  // Three digits reach 999, so "256" must be refused here before the cast would turn it into 0.
  if (number > 255) return std::nullopt;
  return static_cast<std::uint8_t>(number);
}

std::string SideJournalName(std::string_view journalName) {
  // A name without the journal suffix is kept whole and only gets the companion's suffix.
  if (journalName.ends_with(session::kJournalSuffix)) journalName.remove_suffix(session::kJournalSuffix.size());
  return std::string(journalName) + std::string(kSideJournalSuffix);
}

std::optional<std::string> JournalOfSideJournal(std::string_view sideJournalName) {
  if (!sideJournalName.starts_with(session::kJournalPrefix) || !sideJournalName.ends_with(kSideJournalSuffix))
    return std::nullopt;
  sideJournalName.remove_suffix(kSideJournalSuffix.size());
  return std::string(sideJournalName) + std::string(session::kJournalSuffix);
}

std::string PinFileName(std::uint16_t classNumber) {
  std::string name = people::PupilFileName(classNumber);
  // Relies on PupilFileName ending in kPupilFileSuffix: "Clas7.dat" is cut to "Clas7" and becomes
  // "Clas7.pin".
  name.resize(name.size() - people::kPupilFileSuffix.size());
  return name + std::string(kPinFileSuffix);
}

std::optional<std::uint16_t> ClassOfPinFileName(std::string_view name) {
  if (name.size() < kPinFileSuffix.size() ||
      !SameIgnoringCase(name.substr(name.size() - kPinFileSuffix.size()), kPinFileSuffix))
    return std::nullopt;
  // The PIN suffix is swapped for the pupil file's, and PupilFileNumber judges the rest.
  std::string pupilFile(name.substr(0, name.size() - kPinFileSuffix.size()));
  return people::PupilFileNumber(pupilFile + std::string(people::kPupilFileSuffix));
}

bool IsSideFileName(std::string_view name) {
  return TestOfSideFileName(name).has_value() || SameIgnoringCase(name, kSideLogName) ||
         SameIgnoringCase(name, kPinLogName) || ClassOfPinFileName(name).has_value() ||
         SameIgnoringCase(name, kFolderSettingsName);
}

}  // namespace side
