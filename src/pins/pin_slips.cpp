/*
 * Turns issued PINs into printable lines; the cutting line that closes one slip also opens the
 * next.
 */
#include "pins/pin_slips.h"

#include "platform/cp866.h"
#include "results/report_printer.h"
#include "text/formatter.h"

namespace pins {

std::vector<std::string> PinSlipLines(const std::string& className, const std::vector<side::TIssuedPin>& issued) {
  const std::string cut(60, '-');
  std::vector<std::string> lines{cut};
  for (const side::TIssuedPin& pin : issued) {
    lines.push_back(FormatStr("  Класс %-25s %s"_cp, {className, pin.Pupil}));
    lines.push_back(FormatStr("  Ваш PIN-код: %s"_cp, {pin.Pin}));
    lines.push_back(cut);
  }
  lines.emplace_back(1, stats::kFormFeed);
  return lines;
}

}  // namespace pins
