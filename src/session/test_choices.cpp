/*
 * Decides, for one taker and one test, whether a session may start, what the chooser shows and how
 * long the session would have. AccessOf checks side file, class and attempts in that order,
 * returns at the first refusal and only then works out the time. SessionTestChoices and TakeTest
 * both ask it, so the list and the start follow the same rules.
 */
#include "session/test_choices.h"

#include "data/bank/test_list.h"
#include "data/side/time_allowed.h"
#include "platform/cp866.h"
#include "text/formatter.h"
#include "text/text_utils.h"

namespace {

// Whole minutes, a part of one counted as one.
std::uint64_t Minutes(std::uint64_t seconds) { return (seconds + 59) / 60; }

// What the note under the list says of a test that can be taken.
std::string OpenNote(const side::TTestSettings& settings, const std::optional<std::uint64_t>& secondsAllowed,
                     const std::optional<side::TAttemptCount>& attempts) {
  std::string note;
  const auto add = [&note](std::string_view part) {
    if (!note.empty()) note.append("; ");
    note.append(part);
  };
  if (secondsAllowed) {
    // With a limit of 40 minutes, 1500 seconds left read as 25 of 40, and 2399 seconds round up to
    // 40 of 40. An untouched limit gets the shorter wording.
    if (*secondsAllowed < std::uint64_t{settings.TimeLimitMinutes} * 60)
      add(FormatStr("осталось времени: %d мин. из %d"_cp, {Minutes(*secondsAllowed), settings.TimeLimitMinutes}));
    else
      add(FormatStr("время: %d мин."_cp, {settings.TimeLimitMinutes}));
  }
  if (settings.Pool != 0) add(FormatStr("вопросов: %d"_cp, {settings.Pool}));
  if (settings.Attempts != 0) {
    if (attempts)
      add(FormatStr("попыток осталось: %d из %d"_cp, {settings.Attempts - attempts->Total(), settings.Attempts}));
    else
      add(FormatStr("попыток: %d"_cp, {settings.Attempts}));
  }
  if (!note.empty()) note[0] = kit::UpCase866(note[0]);
  return note;
}

}  // namespace

TTestAccess AccessOf(const side::TSideFileRead& sideFile, std::uint8_t test, const TTaker& taker) {
  TTestAccess access;
  access.Choice.Test = test;
  // An empty Sessions means a teacher's try-out. Calling an empty std::function throws, so each
  // call to it below depends on this flag.
  const bool pupil = static_cast<bool>(taker.Sessions);
  if (!sideFile.Usable()) {
    access.Choice.Refusal = pupil ? "позовите учителя"_cp : "настройки повреждены"_cp;
    access.Choice.Note = pupil ? std::string(kCallTheTeacherText) : sideFile.Message;
    return access;
  }
  access.Settings = sideFile.File.Settings;
  const side::TTestSettings& settings = access.Settings;
  access.Choice.Title = settings.Title;
  std::optional<side::TAttemptCount> attempts;
  if (pupil) {
    // A hidden test gets no refusal or note, so callers look at Hidden before they use Choice.
    if (!side::ClassMayTakeTest(settings, taker.Selection.CurrentClassName)) {
      access.Hidden = true;
      return access;
    }
    if (settings.Attempts != 0) {
      attempts = side::CountAttempts(taker.Sessions(), test);
      // An incomplete log could give too low a count, so the pupil is refused rather than granted
      // an extra attempt.
      if (!attempts->LogComplete) {
        access.Choice.Refusal = "позовите учителя"_cp;
        access.Choice.Note = "Журнал результатов повреждён, попытки не сосчитать. Позовите учителя!"_cp;
        return access;
      }
      if (!side::AttemptAllowed(settings, *attempts)) {
        access.Choice.Refusal = "попыток больше нет"_cp;
        access.Choice.Note =
            FormatStr("Все попытки использованы: %d из %d."_cp, {attempts->Total(), settings.Attempts});
        return access;
      }
    }
  }
  static const side::TPupilSessions kNone;
  // Without a time limit SecondsAllowed stays empty and the sessions are not asked for here. A
  // try-out is reckoned from an empty set of sessions.
  if (settings.TimeLimitMinutes != 0)
    access.SecondsAllowed = side::SecondsAllowed(settings, pupil ? taker.Sessions() : kNone, test, taker.Now);
  access.Choice.Note = OpenNote(settings, access.SecondsAllowed, attempts);
  return access;
}

std::vector<TTestChoice> SessionTestChoices(const bank::TItemIndex& index, side::TTestSideCache& sides,
                                            const platform::TDataFolder& folder, const TTaker& taker) {
  std::vector<TTestChoice> choices;
  for (const std::uint8_t test : bank::TestsWithItems(index)) {
    TTestAccess access = AccessOf(sides.Get(folder, test), test, taker);
    if (!access.Hidden) choices.push_back(std::move(access.Choice));
  }
  return choices;
}

std::vector<TTestChoice> TitledTestChoices(const bank::TItemIndex& index, side::TTestSideCache& sides,
                                           const platform::TDataFolder& folder) {
  std::vector<TTestChoice> choices = PlainTestChoices(index);
  for (TTestChoice& choice : choices) {
    const side::TSideFileRead& read = sides.Get(folder, choice.Test);
    // With an unusable side file the entry stays as PlainTestChoices made it; the test is still
    // listed.
    if (read.Usable()) choice.Title = read.File.Settings.Title;
  }
  return choices;
}

std::string TimeLeftText(std::uint64_t seconds) {
  const auto two = [](std::uint64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  std::string text("Осталось "_cp);
  // For 3723 seconds the parts are 1, then 62 % 60 = 2 padded to 02, then 03. Under an hour the
  // minutes are not padded: 65 seconds end in 1:05.
  if (seconds >= 3600)
    text.append(std::to_string(seconds / 3600)).append(":").append(two(seconds / 60 % 60));
  else
    text.append(std::to_string(seconds / 60));
  return text.append(":").append(two(seconds % 60));
}
