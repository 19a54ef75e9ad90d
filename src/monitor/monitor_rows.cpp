#include "monitor/monitor_rows.h"

#include "platform/cp866.h"
#include "results/result_lines.h"
#include "text/formatter.h"

namespace monitor {
namespace {

constexpr std::string_view kRunningFormat = "%-8s %-17s %-5s %-10s %-7s %-5s %6s %6s %-4s"_cp;
constexpr std::string_view kEndedFormat = "%5s %-17s %-5s %-9s %-24s %s"_cp;

// "3 Дроби": the test's number and, as far as it goes, its title.
std::string TestText(std::uint8_t test, const std::string& title) {
  std::string text = std::to_string(test);
  if (!title.empty()) text.append(" ").append(title);
  return text;
}

std::string HowEnded(const session::TSessionRecord& session) {
  const char sign = stats::MarkSign(session);
  if (sign == stats::kUnfinishedSign) return std::string("не закончена"_cp);
  if (sign == stats::kAbandonedSign) return std::string("прервана"_cp);
  if (sign == stats::kNoMarkSign) return std::string("без отметки"_cp);
  if (sign >= '1' && sign <= '5') return std::string("отметка "_cp) + sign;
  return {};
}

}  // namespace

std::string MinutesText(std::uint64_t seconds) {
  const std::uint64_t rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string ClockText(std::int64_t seconds) {
  const std::int64_t ofDay = (seconds % 86400 + 86400) % 86400;
  return FormatStr("%02d:%02d", {ofDay / 3600, ofDay / 60 % 60});
}

std::string RunningHeading() {
  return FormatStr(kRunningFormat,
                   {"ПК"_cp, "Ученик"_cp, "Класс"_cp, "Контр."_cp, "Вопрос"_cp, "Верно"_cp, "Время"_cp, "Ост."_cp, ""});
}

std::string RunningRow(const side::TWatchedSession& session) {
  const side::TRunningSession& running = session.Running;
  std::string item = std::to_string(session.Item);
  if (session.Items) item.append("/").append(std::to_string(*session.Items));
  const std::string right = std::to_string(running.Right) + "/" + std::to_string(running.Answered);
  const std::string left = session.SecondsLeft ? MinutesText(*session.SecondsLeft) : std::string("-");
  return FormatStr(kRunningFormat, {running.Computer, running.Pupil, running.ClassName,
                                    TestText(running.Session.Test, session.TestTitle), item, right,
                                    MinutesText(session.SecondsUsed), left, running.Stopped ? "стоп"_cp : ""});
}

std::string RunningNote(const side::TWatchedSession& session) {
  const side::TRunningSession& running = session.Running;
  if (running.Stopped)
    return FormatStr("ПК %s: программа остановилась; сеанс примет следующий запуск zunta."_cp, {running.Computer});
  std::string note = FormatStr("Контрольная %d"_cp, {running.Session.Test});
  if (!session.TestTitle.empty()) note.append(": ").append(session.TestTitle);
  return note.append(". Enter - ответы ученика."_cp);
}

std::string EndedRow(const side::TEndedSession& session) {
  std::string how = HowEnded(session.Session);
  if (session.InJournal) how.append(" (не в журнале)"_cp);
  const std::string right = FormatStr("верно %d из %d"_cp, {session.Answers.Right, session.Answers.Answered});
  return FormatStr(kEndedFormat, {ClockText(session.At), session.Pupil, session.ClassName,
                                  TestText(session.Session.Test, session.TestTitle), how, right});
}

std::string RefusedRow(const side::TPinRefusal& refusal) {
  const std::int64_t at = session::SecondsOf(refusal.At).value_or(0);
  return FormatStr("%5s %-17s %-5s PIN-код неверен 3 раза (ПК %s)"_cp,
                   {ClockText(at), refusal.Pupil, refusal.ClassName, refusal.Computer});
}

std::string Summary(const side::TLabWatch& watch) {
  std::size_t stopped = 0;
  for (const side::TWatchedSession& session : watch.Running())
    if (session.Running.Stopped) ++stopped;
  std::string text = FormatStr("Идёт сеансов: %d"_cp, {watch.Running().size()});
  if (stopped > 0) text.append(FormatStr(", из них остановились: %d"_cp, {stopped}));
  if (watch.LocksUnknown()) text.append(". Работают ли программы, узнать нельзя: нет доступа к .zunta.lock"_cp);
  return text;
}

}  // namespace monitor
