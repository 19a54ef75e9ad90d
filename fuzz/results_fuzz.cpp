// The results list, the session texts and the printed reports built from a
// pupil file and a session log of any content.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/people/pupil_list.h"
#include "data/session/session_reader.h"
#include "fuzz_input.h"
#include "require.h"
#include "results/report_printer.h"
#include "results/report_texts.h"
#include "results/result_lines.h"
#include "results/session_texts.h"

using fuzzing::Require;

// The input is a test number, a length byte with the class name, a counted pupil file, and the
// session log in whatever is left. The takes are separate statements because each one starts where
// the last stopped; reordering them changes what a saved input means.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::TFuzzInput input(data, size);
  const std::uint8_t test = input.TakeByte();
  const std::string className(input.TakeBytes(input.TakeByte()));
  const people::TPupilCollection pupils = people::ParsePupilList(input.TakeCounted());
  const session::TSessionList sessions = session::ReadSessions(input.TakeRest(), test, className);
  // The lines point into `sessions`, so that list must stay alive and unchanged while they are
  // used.
  const stats::TResultLines lines = stats::BuildResultLines(pupils, sessions, className);

  std::size_t sessionLines = 0;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const stats::TResultLine& line = lines.At(i);
    // Equal neighbours are allowed; only a step backwards breaks the order.
    if (i > 0) Require(lines.At(i - 1).LineText <= line.LineText);
    texts.push_back(line.LineText);
    // A line without a session is just a pupil's name, so the pupil list must hold it exactly.
    if (!line.Session) {
      Require(pupils.IndexOf(line.LineText).has_value());
      continue;
    }
    ++sessionLines;
    Require(line.LineText.size() == stats::kResultLineLength);
    // The pointer must lie within the list's own storage, not lead to a copy.
    Require(line.Session >= sessions.Sessions.data() &&
            line.Session < sessions.Sessions.data() + sessions.Sessions.size());
    const std::vector<std::string> answers = stats::AnswerLines(*line.Session);
    // Answers are numbered from 1: with 3 answer lines, 1 to 3 must exist and 4 must not.
    for (int k = 1; k <= static_cast<int>(answers.size()); ++k) Require(stats::NthAnswer(*line.Session, k).has_value());
    Require(!stats::NthAnswer(*line.Session, static_cast<int>(answers.size()) + 1));
    for (const std::string& report : stats::SessionReportLines(line, className)) {
      const std::string bytes = stats::TReportPrinter::LineBytes(report);
      Require(bytes.size() <= stats::kMaxPrintedLine && bytes.ends_with("\r\n"));
    }
  }
  // Every session listed belongs to exactly one listed pupil.
  std::size_t owned = 0;
  // This counts matching pairs of session and pupil: a session of nobody listed adds 0 and needs
  // no line, while one matching two names would add 2.
  for (const session::TSessionRecord& s : sessions.Sessions)
    owned += static_cast<std::size_t>(std::count_if(
        pupils.begin(), pupils.end(), [&](const std::string& name) { return stats::IsSessionOf(s, name, className); }));
  Require(sessionLines == owned);
  // The report has one entry for each text and a closing form feed, so an empty list gives the
  // form feed alone.
  const std::vector<std::string> report = stats::ResultsReportLines("title", texts);
  Require(report.size() == texts.size() + 1 && report.back() == "\x0C");
  return 0;
}
