// The names of the side files: what zunta keeps beyond the old program's
// files, under names the old program never opens (it opens only Indexes.Dat,
// VOData.Dat, Class.dat, the pupil files, Statist.prn, VOData.$$$ and
// Indexes.$$$). Every name is a DOS 8.3 name, so a folder copied through DOS
// or a FAT floppy keeps them; like every data file they are found whatever
// their capitalisation.
//
//   TestNNN.jsn         the settings and item side data of test NNN (three
//                       digits, 001 to 255), one JSON document per test
//   Statist.jsl         the side log beside Statist.prn: one JSON line per
//                       session, paired with its session in the log
//   Zunta.jsn           the settings of the whole folder (folder_settings.h)
//   .Statist.H.P.side   the companion of a running session's journal
//                       .Statist.H.P.jnl: what the side log will get
//   ClasN.pin           the PINs of class N, beside its pupil file ClasN.dat:
//                       one hash per pupil (pupil_pins.h)
//   Pins.jsl            the PIN entries refused: one JSON line each
//                       (pin_refusals.h)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace side {

inline constexpr std::string_view kTestSideFilePrefix = "Test";
inline constexpr std::string_view kTestSideFileSuffix = ".jsn";
inline constexpr std::string_view kSideLogName = "Statist.jsl";
inline constexpr std::string_view kSideJournalSuffix = ".side";
inline constexpr std::string_view kPinFileSuffix = ".pin";
inline constexpr std::string_view kPinLogName = "Pins.jsl";

// "Test005.jsn" for test 5.
std::string TestSideFileName(std::uint8_t test);
// The test whose side file `name` is (any capitalisation), or nothing.
std::optional<std::uint8_t> TestOfSideFileName(std::string_view name);

// The companion of the session journal `journalName` (".Statist.H.P.jnl"
// gives ".Statist.H.P.side"), and back; nothing for a name that is none.
std::string SideJournalName(std::string_view journalName);
std::optional<std::string> JournalOfSideJournal(std::string_view sideJournalName);

// "Clas7.pin" for class 7: the pupil file's name with its own suffix.
std::string PinFileName(std::uint16_t classNumber);
// The class whose PIN file `name` is (any capitalisation), or nothing.
std::optional<std::uint16_t> ClassOfPinFileName(std::string_view name);

// True for a test side file, the side log, a PIN file, the log of refused
// PINs or the folder settings, whatever the capitalisation.
bool IsSideFileName(std::string_view name);

}  // namespace side
