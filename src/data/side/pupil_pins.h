// The PINs of a class: a short code of digits that a pupil of a class whose
// PINs are on enters after picking his or her name, so that nobody sits down
// under a classmate's name by mistake or for fun. The teacher switches them
// on per class; each pupil gets a random PIN, shown once to print. The file
// ClasN.pin beside the pupil file ClasN.dat keeps, per pupil, only an
// Argon2id hash string of the PIN (UTF-8 JSON):
//
//   {"format":1,"class":"5А","digits":4,
//    "pins":{"Иванов И.":"$argon2id$v=19$m=4096,t=2,p=1$...$..."}}
//
// "class" names the class the PINs were given to: a file left under the
// number of a deleted class does not apply to a new class of that number.
// "digits" is the length of the class's PINs (4 to 6), kept for the PINs
// given later. The file is readable by every account, as the teacher
// password record is, and only the teacher's program writes it; a rewrite
// keeps the fields it does not know.
//
// A PIN is a light gate, not a password: its hash is cheap (THashCost below)
// because no cost a pupil can wait for makes four to six digits safe from
// whoever reads the file: 10^4 to 10^6 tries. What guards the gate is that a
// pupil has three tries before going back to the list of names, and every
// third wrong PIN is noted for the teacher (pin_refusals.h).
//
// Reading: only a missing file means the class has no PINs. A file that
// cannot be read or understood keeps the class from being entered at all
// (the pupils are told to call the teacher); nothing else is affected, and
// only the teacher's giving the PINs anew, or switching them off, replaces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/side/password_hash.h"
#include "platform/data_folder.h"

namespace side {

inline constexpr std::uint32_t kPinFileFormat = 1;
inline constexpr std::size_t kShortestPin = 4;
inline constexpr std::size_t kLongestPin = 6;
// The tries a pupil has before going back to the names.
inline constexpr int kPinTries = 3;
// Far above the file of a class of the most pupils a pupil file holds.
inline constexpr std::uint64_t kMaxPinFileSize = std::uint64_t{32} << 20;

// Two passes over 4 MiB: about 2 ms on a PC of today, so that giving a class
// of 30 its PINs takes a blink and a pupil's try no wait at all.
inline constexpr THashCost kPinHashCost{.Passes = 2, .MemoryBytes = std::size_t{4} << 20};
// What a PIN's hash may ask for at most: a file edited to ask for more is
// damaged, or every pupil's try would stall.
inline constexpr THashCeiling kPinHashCeiling{.Passes = 4, .MemoryKiB = 64 * 1024};

enum class TPinFileState : std::uint8_t {
  kNone,         // no file: the class has no PINs
  kInForce,      // the class's PINs
  kOtherClass,   // a file of another class that had this number: it does not apply
  kUnreadable,   // there, but it cannot be read
  kNotAFile,     // a folder, link or device in its place
  kDamaged,      // read, but not a PIN file this program understands
  kNewerFormat,  // written by a newer zunta
};

struct TClassPins {
  TPinFileState State = TPinFileState::kNone;
  std::string ClassName;  // cp866, as the file names it
  std::size_t Digits = kShortestPin;
  std::map<std::string, std::string> Hashes;  // pupil (cp866) -> hash string
  std::string Problem;                        // cp866: what is wrong with a refused file, and where

  bool InForce() const { return State == TPinFileState::kInForce; }
  // The class may not be entered while its file is so.
  bool Refused() const {
    return State != TPinFileState::kNone && State != TPinFileState::kInForce && State != TPinFileState::kOtherClass;
  }
  bool Has(const std::string& pupil) const { return Hashes.contains(pupil); }
  // Whether `pin` is the PIN of `pupil`; never for a pupil without one.
  bool Matches(const std::string& pupil, std::string_view pin) const;
};

// The PINs of class `classNumber` named `className` (cp866).
TClassPins ReadClassPins(const platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className);
// The file's content, for the check: what ReadClassPins makes of `bytes`
// for a class of that name.
TClassPins ParseClassPins(std::string_view fileName, std::string_view bytes, std::string_view className);

// A PIN of `digits` digits (kShortestPin to kLongestPin) drawn at random.
std::string DrawPin(std::size_t digits);

struct TIssuedPin {
  std::string Pupil;  // cp866
  std::string Pin;
};

// How a change of a class's PINs came out.
enum class TPinChange : std::uint8_t {
  kDone,
  kNotOn,      // the class has no PINs in force (reset, forget)
  kNotLocked,  // another program kept the file locked, or the folder's locks do not work
  kNotSaved,   // a hash could not be made or the file not written: nothing changed
};

// Switches the PINs of the class on, or gives them anew: every one of
// `pupils` gets a fresh PIN of `digits` digits, and the file is replaced
// (a refused one too). All or nothing. The PINs, in the order of `pupils`,
// are for the teacher to see once: nothing keeps them.
TPinChange IssuePins(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className,
                     const std::vector<std::string>& pupils, std::size_t digits, std::vector<TIssuedPin>& issued);
// A fresh PIN for one pupil of a class whose PINs are in force: the pupil's
// forgotten PIN replaced, or the first for a pupil added since.
TPinChange ResetPin(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className,
                    const std::string& pupil, TIssuedPin& issued);
// Removes the PIN of a pupil who is deleted from the class; kDone also when
// the class has no PINs or the pupil none.
TPinChange ForgetPin(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view className,
                     const std::string& pupil);
// Switches the class's PINs off: the file goes (also a refused one, or one
// of another class of that number).
bool RemovePins(platform::TDataFolder& folder, std::uint16_t classNumber);

}  // namespace side
