/*
 * Compares the PIN files among the given folder entries with the class list and the pupil lists,
 * and returns one message per finding. Each file goes through checks in a fixed order: its class
 * number is listed, its content is accepted, it belongs to the present class of that number, its
 * PINs are in force. The first check that does not pass ends the work on that file, so pupils are
 * compared just for files that get through them all.
 */
#include "datatool/pin_check.h"

#include <set>

#include "data/people/class_list.h"
#include "data/people/pupil_list.h"
#include "data/side/pupil_pins.h"
#include "data/side/side_file_names.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {

std::vector<std::string> CheckPins(const platform::TDataFolder& folder, const std::vector<std::string>& names) {
  std::vector<std::string> findings;
  const people::TClassCollection classes = people::LoadClassList(folder);
  for (const std::string& name : names) {
    // The number comes from the file name alone; entries that are not PIN files give none and are
    // passed over silently.
    const std::optional<std::uint16_t> number = side::ClassOfPinFileName(name);
    if (!number) continue;
    const people::TClassItem* found = nullptr;
    for (const people::TClassItem& item : classes)
      if (item.Number == *number) found = &item;
    if (!found) {
      findings.push_back(
          Join(name, ": PIN-коды класса номер "_cp, *number, ", которого нет в списке классов; файл можно удалить"_cp));
      continue;
    }
    // The class's present name goes in with the number, since a number can be used again by a
    // later class; that is how the other-class state below can come out.
    const side::TClassPins pins = side::ReadClassPins(folder, *number, found->Name);
    if (pins.Refused()) {
      findings.push_back(Join(pins.Problem, ": в класс "_cp, found->Name,
                              " нельзя войти, пока учитель не выдаст PIN-коды заново или не выключит их"_cp));
      continue;
    }
    if (pins.State == side::TPinFileState::kOtherClass) {
      findings.push_back(Join(name, ": PIN-коды класса "_cp, pins.ClassName, ", которого больше нет; у класса "_cp,
                              found->Name, " того же номера PIN-кодов нет, файл можно удалить"_cp));
      continue;
    }
    // PINs not in force are no finding, so the pupil list is not even loaded for them.
    if (!pins.InForce()) continue;
    const people::TPupilCollection pupils = people::LoadPupilList(folder, *number);
    // A set, so that each PIN record is looked up without going through the whole pupil list
    // again.
    const std::set<std::string> listed(pupils.begin(), pupils.end());
    for (const auto& [pupil, hash] : pins.Hashes)
      if (!listed.contains(pupil))
        findings.push_back(Join(name, ": PIN-код ученика "_cp, pupil, ", которого нет в классе "_cp, found->Name,
                                " (запись останется без пользы)"_cp));
  }
  return findings;
}

}  // namespace datatool
