// The lines of the two printed reports, each as handed to PrintLine: the
// results of a class for one test, and the account of one session.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/result_lines.h"
#include "results/session_texts.h"

namespace stats {

// The emphasized title and an empty line travel with the first line; a form
// feed ends the report, so a report without lines is only the form feed.
std::vector<std::string> ResultsReportLines(std::string_view title, const std::vector<std::string>& lines);

// The heading and the test (with its title) emphasized, the start, the
// course of the work with the text of each wrong answer, the end and the
// result.
std::vector<std::string> SessionReportLines(const TResultLine& line, std::string_view className,
                                            const TSessionExtras& extras = {});

}  // namespace stats
