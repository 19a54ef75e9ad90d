// What the two printed reports say, for the ports that lay a report out
// themselves (printers/designed_report.h): the results of the class, every
// pupil with each session or none, and the account of one session.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/data_folder.h"
#include "printers/designed_report.h"
#include "results/result_lines.h"
#include "results/test_sessions.h"

namespace stats {

// What both reports head with; texts cp866 except `School` (UTF-8).
struct TReportHeading {
  std::string School;
  std::string ClassName;
  std::uint8_t Test = 0;
  platform::TDate Printed;
};

// The results list: one row per line, in the list's order.
platform::TDesignedReport DesignedResults(const TReportHeading& heading, const TResultLines& lines,
                                          const TTestSessions& sessions);

// The account of the session of `line`, with its answers whole and the
// pictures of their items, read from `folder` (reduced to at most
// kReportPictureSide pixels along either side).
platform::TDesignedReport DesignedSession(const TReportHeading& heading, const TResultLine& line,
                                          const TSessionExtras& extras, const std::vector<TAnswerDetail>& answers,
                                          const platform::TDataFolder& folder);
inline constexpr int kReportPictureSide = 1200;

// The session's date as the results list shows it, "05.03.24".
std::string SessionDate(const session::TSessionRecord& session);

}  // namespace stats
