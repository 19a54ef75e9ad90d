// The class list: Class.dat read into a TClassCollection, a new class
// appended as one record, the whole list rewritten after a deletion. Writes
// go through the data folder: appends are whole and rewrites atomic, so a
// failure leaves the files as they were and comes back as a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/people/class_item.h"
#include "data/people/name_list.h"
#include "platform/data_folder.h"

namespace people {

// The classes in name order, each name once.
using TClassCollection = TNameList<TClassItem, &NameOfClass>;

inline constexpr std::string_view kClassFileName = "Class.dat";
// The largest Class.dat the program reads: a record for every class number,
// each with the longest counted name. A larger file is damaged.
inline constexpr std::uint64_t kMaxClassFileSize = 0x10000 * (1 + 255 + 2);

// The classes of Class.dat content: records of name length 0 are skipped, a
// record whose name is cut short ends the list, a later record of a name
// listed already is left out.
TClassCollection ParseClassList(std::string_view bytes);
// Class.dat content holding the classes in list order.
std::string ClassListBytes(const TClassCollection& classes);

// The classes of Class.dat; a missing or unreadable file gives an empty list.
TClassCollection LoadClassList(const platform::TDataFolder& folder);
// Appends the record of one class to Class.dat, creating the file if needed.
bool AppendClassItem(platform::TDataFolder& folder, const TClassItem& item);
// Replaces Class.dat by the classes in list order.
bool SaveClassList(platform::TDataFolder& folder, const TClassCollection& classes);

// The smallest number from 1 up that no class of the list has; nothing when
// every number is taken.
std::optional<std::uint16_t> SmallestFreeClassNumber(const TClassCollection& classes);

// A class for the name the teacher typed (its first kMaxNameLength
// characters, otherwise as typed) with the smallest free number; nothing for
// an empty name or when no number is free. Not yet in the list.
std::optional<TClassItem> NewClassItem(const TClassCollection& classes, std::string_view typedName);

// Adds a class made by NewClassItem to `classes`, which was loaded from
// `folder`: gives it an empty pupil file (emptying one left behind under its
// number) and appends its record to Class.dat. A name listed already changes
// nothing. When Class.dat ends in a cut-off record, the file is rewritten
// whole in list order instead, so that the new record is not lost behind the
// damage. A Class.dat that is there but cannot be read changes nothing
// (Unreadable). On any failure the list stays as it was.
TAddResult AddClass(platform::TDataFolder& folder, TClassCollection& classes, TClassItem item);

// Deletes the class at `index` (< classes.Count()): rewrites Class.dat
// without it, then removes its pupil file. False, with the list and the files
// unchanged, when Class.dat could not be rewritten.
bool DeleteClass(platform::TDataFolder& folder, TClassCollection& classes, std::size_t index);

}  // namespace people
