// What `check` says of the classes' PIN files, on folders built from the
// layouts.
#include "datatool/pin_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "tool_runs.h"

namespace datatool {
namespace {

using namespace testing_support;

// The Argon2id hash string of "1234" at the PINs' cost, made once with libsodium.
constexpr std::string_view kHash =
    "$argon2id$v=19$m=4096,t=2,p=1$IqrsRB812omno7njX3U1iw$aJTmO94GmMVyBghgVJAHiT0WSrzotmtcwZw7scTj8H4";

// Builds the JSON by joining strings without escaping, so class and pupil names must hold no quote
// or backslash. The pupils all get the same hash, and an empty list gives "pins":{}.
std::string PinFile(std::string_view className, const std::vector<std::string>& pupils) {
  std::string file = "{\"format\":1,\"class\":\"" + std::string(className) + "\",\"digits\":4,\"pins\":{";
  // The last character decides the comma: after "{" comes the first entry, after a closing quote a
  // further one.
  for (const std::string& pupil : pupils)
    file += (file.back() == '{' ? "\"" : ",\"") + pupil + "\":\"" + std::string(kHash) + "\"";
  return file + "}}\n";
}

// Classes 5A (1) and 6B (2), two pupils in 5A.
void WriteClasses(const TempFolder& temp) {
  temp.Write("Class.dat", ClassRecord("5A", 1) + ClassRecord("6B", 2));
  temp.Write("Clas1.dat", PupilRecord("Ivanov") + PupilRecord("Petrova"));
  temp.Write("Clas2.dat", PupilRecord("Smirnov"));
}

TEST(PinCheck, PinsOfListedPupilsAreClean) {
  TempFolder temp;
  WriteClasses(temp);
  temp.Write("Clas1.pin", PinFile("5A", {"Ivanov", "Petrova"}));
  EXPECT_EQ(Findings(temp), std::vector<std::string>{});
}

TEST(PinCheck, NamesPinsWithoutAPupilOrAClassAndDamagedFiles) {
  TempFolder temp;
  WriteClasses(temp);
  temp.Write("Clas1.pin", PinFile("5A", {"Ivanov", "Sidorov"}));
  // The first 20 characters end just after "class":, so the file is no longer JSON. The finding
  // can still name 6B, because the number in the file name leads to the class.
  temp.Write("Clas2.pin", PinFile("6B", {"Smirnov"}).substr(0, 20));
  // Number 7 is in no class record, so the finding gives the number and not the 9Z written inside
  // the file.
  temp.Write("Clas7.pin", PinFile("9Z", {"Nobody"}));
  temp.Write("Clas8.pin", PinFile("8C", {}));
  // Replaces the list WriteClasses wrote, adding 8D under number 8, while Clas8.pin still says 8C.
  // This is the case of a number that passed to another class.
  temp.Write("Class.dat", ClassRecord("5A", 1) + ClassRecord("6B", 2) + ClassRecord("8D", 8));
  temp.Write("Clas8.dat", PupilRecord("Orlov"));
  // The whole list is compared, so the order of the findings counts and an additional finding
  // fails the test. Ivanov, who is in 5A, must cause none.
  EXPECT_EQ(Findings(temp),
            (std::vector<std::string>{
                "Clas1.pin: PIN-код ученика Sidorov, которого нет в классе 5A (запись останется без пользы)",
                "файл PIN-кодов Clas2.pin: не разбирается как объект JSON: в класс 6B нельзя войти, пока учитель не "
                "выдаст PIN-коды заново или не выключит их",
                "Clas7.pin: PIN-коды класса номер 7, которого нет в списке классов; файл можно удалить",
                "Clas8.pin: PIN-коды класса 8C, которого больше нет; у класса 8D того же номера PIN-кодов нет, файл "
                "можно удалить"}));
}

}  // namespace
}  // namespace datatool
