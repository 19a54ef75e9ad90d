/*
 * Builds the Russian confirmation texts, making noun and verb agree with the pupil count. The
 * class question extends the plain name question.
 */
#include "people/deletion_questions.h"

#include "platform/cp866.h"

namespace people {

namespace {

// "ученик", "ученика" or "учеников", as the number before it asks.
std::string_view PupilsWord(std::size_t count) {
  const std::size_t lastTwo = count % 100, last = count % 10;
  // Tested before the last digit, which alone would mislead: 12 takes "учеников" although 2 takes
  // "ученика", and 112 follows 12.
  if (lastTwo >= 11 && lastTwo <= 14) return "учеников"_cp;
  if (last == 1) return "ученик"_cp;
  if (last >= 2 && last <= 4) return "ученика"_cp;
  return "учеников"_cp;
}

}  // namespace

std::string DeleteNameQuestion(std::string_view name) {
  std::string text("Действительно хотите удалить "_cp);
  text.append(name).append("?");
  return text;
}

std::string DeleteClassQuestion(std::string_view name, std::optional<std::size_t> pupils) {
  std::string text = DeleteNameQuestion(name);
  text += '\r';
  if (!pupils) {
    text += "Список учеников класса прочитать нельзя;\rон будет удалён вместе с классом."_cp;
  } else if (*pupils == 0) {
    text += "Учеников в классе нет."_cp;
  } else {
    // Singular for the same counts that give "ученик": 21 reads "будет удалён 21 ученик", but 11
    // reads "будут удалены 11 учеников".
    const bool one = *pupils % 10 == 1 && *pupils % 100 != 11;
    text += one ? "Вместе с классом будет удалён "_cp : "Вместе с классом будут удалены "_cp;
    text.append(std::to_string(*pupils)).append(" ").append(PupilsWord(*pupils)).append(".");
  }
  return text;
}

}  // namespace people
