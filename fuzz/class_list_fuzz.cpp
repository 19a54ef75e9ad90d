// The class list read from a class file of any content, and a class added to
// it afterwards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "memory_folder.h"
#include "platform/cp866.h"
#include "require.h"

using fuzzing::Require;

namespace {

bool SameClasses(const people::TClassCollection& a, const people::TClassCollection& b) {
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (a.At(i).Name != b.At(i).Name || a.At(i).Number != b.At(i).Number) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const people::TClassCollection classes = people::ParseClassList(bytes);

  // Names are there, within the limit, in order and each once.
  for (std::size_t i = 0; i < classes.Count(); ++i) {
    const std::string& name = classes.At(i).Name;
    Require(!name.empty() && name.size() <= people::kMaxNameLength);
    Require(i == 0 || std::string_view(classes.At(i - 1).Name) < std::string_view(name));
    Require(classes.IndexOf(name) == i);
  }
  // Written out and read again, the list is the same.
  Require(SameClasses(people::ParseClassList(people::ClassListBytes(classes)), classes));

  fuzzing::TMemoryFolder folder;
  folder.Replace(people::kClassFileName, bytes);
  people::TClassCollection loaded = people::LoadClassList(folder);
  Require(SameClasses(loaded, classes));

  // A new class is stored so that the file reads back as the list in memory,
  // whatever damage the file held before.
  const auto item = people::NewClassItem(loaded, "Новый класс"_cp);
  Require(item.has_value());
  for (const people::TClassItem& listed : loaded) Require(listed.Number != item->Number);
  const std::uint16_t number = item->Number;
  const people::TAddResult added = people::AddClass(folder, loaded, *item);
  Require(added.Status == people::TAddStatus::kAdded || added.Status == people::TAddStatus::kAlreadyListed);
  Require(added.Index < loaded.Count() && loaded.At(added.Index).Name == item->Name);
  if (added.Status == people::TAddStatus::kAdded) {
    Require(loaded.Count() == classes.Count() + 1);
    Require(folder.ReadAll(people::PupilFileName(number)) == std::string());
  } else {
    Require(loaded.Count() == classes.Count());
    Require(folder.ReadAll(people::kClassFileName) == bytes);
  }
  Require(SameClasses(people::LoadClassList(folder), loaded));
  return 0;
}
