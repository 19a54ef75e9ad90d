/*
 * Puts a test's settings into lines of words for the terminal. The settings come from the side
 * file read, the item counts from the caller, and the two meet in the pool's line, which says what
 * a session will really draw. Zeros and empty values are spelled out as what they mean, such as no
 * limit or every class.
 */
#include "datatool/settings_text.h"

#include "data/side/side_file_names.h"
#include "datatool/join.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

std::string Line(std::string_view label, std::string_view value) { return Join("  ", label, value); }

// Each threshold is the lowest percent for its mark: with 85, 65 and 50, a result of 70% is a 4
// and 49% a 2.
std::string Marks(const std::optional<side::TMarkThresholds>& marks) {
  if (!marks) return std::string("как прежде: 5 * доля набранных баллов с округлением, не ниже 1"_cp);
  return Join("5 - от "_cp, marks->Five, "%, 4 - от "_cp, marks->Four, "%, 3 - от "_cp, marks->Three, "%, ниже - 2"_cp);
}

// With 20 answerable items, a pool of 0 shows all 20, 30 shows that all 20 will come, and 5 shows
// 5 of 20 drawn at random. A pool equal to the count also means all, as nothing is left to choose.
std::string Pool(std::uint32_t pool, const TTestCounts& counts) {
  if (pool == 0) return Join("все ("_cp, counts.Answerable, ")");
  if (pool >= counts.Answerable)
    return Join(pool, " - в контрольной столько нет, будут все ("_cp, counts.Answerable, ")");
  return Join(pool, " из "_cp, counts.Answerable, ", выбранные случайно в каждом сеансе"_cp);
}

std::string Classes(const std::vector<std::string>& classes) {
  if (classes.empty()) return std::string("все"_cp);
  std::string list;
  for (const std::string& name : classes) list.append(list.empty() ? "" : ", ").append(name);
  return list;
}

}  // namespace

std::vector<std::string> SettingsLines(std::uint8_t test, const side::TSideFileRead& read, const TTestCounts& counts) {
  const side::TTestSettings& s = read.File.Settings;
  const std::string name = side::TestSideFileName(test);
  // Labels are padded to 19 characters so that the values line up; a new label must keep that
  // width.
  return {
      Join("Контрольная "_cp, test, ": вопросов "_cp, counts.Items, ", из них с ответом "_cp, counts.Answerable),
      Line("название:          "_cp, s.Title.empty() ? std::string("нет"_cp) : s.Title),
      Line("время:             "_cp,
           s.TimeLimitMinutes == 0 ? std::string("без ограничения"_cp) : Join(s.TimeLimitMinutes, " мин"_cp)),
      Line("порядок вопросов:  "_cp, s.Order == side::TItemOrder::kRandom ? std::string("случайный в каждом сеансе"_cp)
                                                                          : std::string("как в контрольной"_cp)),
      Line("вопросов в сеансе: "_cp, Pool(s.Pool, counts)),
      Line("отметки:           "_cp, Marks(s.Marks)),
      Line("верно или нет:     "_cp, s.Feedback == side::TFeedback::kAtEnd ? std::string("только в конце"_cp)
                                                                           : std::string("после каждого ответа"_cp)),
      Line("попыток:           "_cp,
           s.Attempts == 0 ? std::string("без ограничения"_cp) : Join(s.Attempts, " на ученика"_cp)),
      Line("классы:            "_cp, Classes(s.Classes)),
      Line("файл настроек:     "_cp, read.State == side::TSideFileState::kRead
                                         ? name
                                         : Join("нет ("_cp, name, " не создан: прежние настройки)"_cp)),
  };
}

}  // namespace datatool
