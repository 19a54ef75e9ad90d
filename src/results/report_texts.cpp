/*
 * Composes each report as a list of strings for a printer that ends every string with CR LF
 * itself, so a kLineEnd inside a string adds an empty line. Emphasis codes travel within the
 * strings and may span several.
 */
#include "results/report_texts.h"

#include "data/session/log_kinds.h"
#include "platform/cp866.h"
#include "results/report_printer.h"
#include "results/session_texts.h"

namespace stats {

std::vector<std::string> ResultsReportLines(std::string_view title, const std::vector<std::string>& lines) {
  std::vector<std::string> report;
  std::string header = kEmphasizedOn + std::string(title) + kEmphasizedOff + kLineEnd + kLineEnd;
  for (const std::string& line : lines) {
    report.push_back(header + line);
    // Emptied after the first line, so the title is not repeated.
    header.clear();
  }
  report.push_back(std::string(1, kFormFeed));
  return report;
}

std::vector<std::string> SessionReportLines(const TResultLine& line, std::string_view className,
                                            const TSessionExtras& extras) {
  // The line must have a session; a pupil's line without one holds null here.
  const session::TSessionRecord& session = *line.Session;
  const auto part = [&](TSessionPart p) { return SessionText(line, className, p, extras); };
  std::vector<std::string> report;
  report.push_back(kLineEnd + std::string(kEmphasizedOn) + part(TSessionPart::kHeading));
  std::string test = part(TSessionPart::kTest);
  if (!extras.TestTitle.empty()) test.append("  ").append(extras.TestTitle);
  // Ends the emphasis that the heading line switched on.
  report.push_back(test + kEmphasizedOff);
  report.push_back(part(TSessionPart::kStart) + kLineEnd);
  report.push_back(std::string("Ход выполнения работы:"_cp));
  const std::vector<std::string> answers = AnswerLines(session, extras);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    report.push_back(" " + answers[i]);
    // Answers are numbered from 1, so answers[0] belongs to answer 1.
    const int k = static_cast<int>(i) + 1;
    const std::optional<std::string_view> answer = NthAnswer(session, k);
    // An empty answer counts as wrong; an absent one adds no line.
    if (answer && (answer->empty() || answer->front() != session::lmRight))
      report.push_back(std::string("   Неправильный ответ: "_cp) + EnteredText(session, k));
  }
  report.push_back(kLineEnd + part(TSessionPart::kEnd));
  report.push_back(part(TSessionPart::kResult) + kLineEnd);
  return report;
}

}  // namespace stats
