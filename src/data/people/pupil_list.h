// The pupil file of a class, "Clas" + class number + ".dat": the pupils'
// names as counted strings (a length byte, then the name in cp866), in the
// order they were added until a deletion rewrites the file in list order.
// Writes go through the data folder: appends are whole and rewrites atomic,
// so a failure leaves the file as it was and comes back as a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/people/name_list.h"
#include "platform/data_folder.h"

namespace people {

inline std::string_view NameOfPupil(const std::string& name) { return name; }

// The pupils of a class in name order, each name once.
using TPupilCollection = TNameList<std::string, &NameOfPupil>;

// The largest pupil file the program reads: 65 536 of the longest counted
// names, far more than a class has. A larger file is damaged.
inline constexpr std::uint64_t kMaxPupilFileSize = 0x10000 * (1 + 255);

// A pupil file's name: kPupilFilePrefix, the number in decimal without
// leading zeros, then kPupilFileSuffix.
inline constexpr std::string_view kPupilFilePrefix = "Clas";
inline constexpr std::string_view kPupilFileSuffix = ".dat";
std::string PupilFileName(std::uint16_t classNumber);
// The class number a file name names when it is a pupil file's name (prefix
// and suffix in any letter case, the number as PupilFileName writes it), or
// nothing.
std::optional<std::uint16_t> PupilFileNumber(std::string_view fileName);

// The names of pupil file content, each taken whole however long; empty
// names are skipped, a name cut short by the end of the data ends the list,
// a repeated name is listed once.
TPupilCollection ParsePupilList(std::string_view bytes);
// Pupil file content holding the names in list order.
std::string PupilListBytes(const TPupilCollection& pupils);

// The pupils of a class; a missing or unreadable file gives an empty list.
TPupilCollection LoadPupilList(const platform::TDataFolder& folder, std::uint16_t classNumber);
// How many pupils the class's pupil file lists (0 when it is missing), or
// nothing when the file is there but cannot be read.
std::optional<std::size_t> CountPupils(const platform::TDataFolder& folder, std::uint16_t classNumber);
// Appends one name to the class's pupil file, creating the file when it is
// missing. Names over 255 characters are cut to what a record holds.
bool AppendPupilName(platform::TDataFolder& folder, std::uint16_t classNumber, std::string_view name);
// Replaces the class's pupil file by the names in list order.
bool SavePupilList(platform::TDataFolder& folder, std::uint16_t classNumber, const TPupilCollection& pupils);
// Deletes the class's pupil file; a missing file counts as deleted.
bool RemovePupilFile(platform::TDataFolder& folder, std::uint16_t classNumber);

// Adds the name as typed to `pupils`, which was loaded from the class's
// pupil file: appends it to the file (which is created when missing) and
// lists it. A name listed already changes nothing; an empty name is refused.
// When the file ends in a cut-off name, it is rewritten whole in list order
// instead, so that the new name is not lost behind the damage. On failure
// the list stays as it was.
TAddResult AddPupil(platform::TDataFolder& folder, std::uint16_t classNumber, TPupilCollection& pupils,
                    std::string name);

// Deletes the name at `index` (< pupils.Count()) by rewriting the pupil file
// without it. False, with the list and the file unchanged, when the file
// could not be rewritten.
bool DeletePupil(platform::TDataFolder& folder, std::uint16_t classNumber, TPupilCollection& pupils, std::size_t index);

}  // namespace people
