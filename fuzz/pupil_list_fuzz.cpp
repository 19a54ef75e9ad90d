// A class's pupil list read from a pupil file of any content, and a pupil
// added to it afterwards.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/people/pupil_list.h"
#include "memory_folder.h"
#include "platform/byte_writer.h"
#include "platform/cp866.h"
#include "require.h"

using fuzzing::Require;

namespace {

constexpr std::uint16_t kClassNumber = 7;

bool SamePupils(const people::TPupilCollection& a, const people::TPupilCollection& b) {
  if (a.Count() != b.Count()) return false;
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (a.At(i) != b.At(i)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const people::TPupilCollection pupils = people::ParsePupilList(bytes);

  // Names are there, whole as a record holds them, in order and each once.
  for (std::size_t i = 0; i < pupils.Count(); ++i) {
    const std::string& name = pupils.At(i);
    Require(!name.empty() && name.size() <= platform::kMaxCountedLength);
    Require(i == 0 || std::string_view(pupils.At(i - 1)) < std::string_view(name));
    Require(pupils.IndexOf(name) == i);
  }
  Require(SamePupils(people::ParsePupilList(people::PupilListBytes(pupils)), pupils));

  fuzzing::TMemoryFolder folder;
  folder.Replace(people::PupilFileName(kClassNumber), bytes);
  people::TPupilCollection loaded = people::LoadPupilList(folder, kClassNumber);
  Require(SamePupils(loaded, pupils));

  // A new pupil is stored so that the file reads back as the list in memory,
  // whatever damage the file held before.
  const std::string name("Иванов Пётр"_cp);
  const people::TAddResult added = people::AddPupil(folder, kClassNumber, loaded, name);
  Require(added.Status == people::TAddStatus::kAdded || added.Status == people::TAddStatus::kAlreadyListed);
  Require(added.Index < loaded.Count() && loaded.At(added.Index) == name);
  if (added.Status == people::TAddStatus::kAdded) {
    Require(loaded.Count() == pupils.Count() + 1);
  } else {
    Require(loaded.Count() == pupils.Count());
    Require(folder.ReadAll(people::PupilFileName(kClassNumber)) == bytes);
  }
  Require(SamePupils(people::LoadPupilList(folder, kClassNumber), loaded));
  return 0;
}
