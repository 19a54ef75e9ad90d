/*
 * Builds both reports as data instead of printed lines. Each builder starts from Headed, which
 * fills the school, class, test and print date, then adds either a row per result line or the
 * account of one session. Texts come in as cp866 and become UTF-8 only as they enter the report;
 * the school is already UTF-8 and is copied as it is. Missing points and unreadable pictures stay
 * missing instead of failing the report.
 */
#include "results/designed_reports.h"

#include <cstdio>
#include <memory>

#include "data/side/item_picture.h"
#include "picture/picture_fit.h"
#include "platform/cp866.h"
#include "results/session_texts.h"

namespace stats {
namespace {

std::string Utf8(std::string_view cp866Text) { return cp866::ToUtf8(cp866Text); }

// A text of the item file for the document: UTF-8, lines split at '\n'.
std::string ItemText(std::string_view cp866Text) {
  std::string text;
  // The split happens on the cp866 bytes: each '\r' becomes '\n' and each '\n' is dropped, so
  // "a\r\nb" gives "a\nb", not an empty line between them.
  for (const char byte : cp866Text)
    if (byte != '\n') text += byte == '\r' ? '\n' : byte;
  return Utf8(text);
}

std::optional<platform::TPointsShown> Shown(const std::optional<side::TPointsEarned>& points) {
  // No points stays distinct from zero points earned.
  if (!points) return std::nullopt;
  return platform::TPointsShown{points->Earned, points->Possible, points->Thousandths()};
}

platform::TDesignedReport Headed(const TReportHeading& heading, std::string_view title) {
  platform::TDesignedReport report;
  report.School = heading.School;
  report.ClassName = Utf8(heading.ClassName);
  report.Test = heading.Test;
  report.TestTitle = Utf8(title);
  char day[32];
  std::snprintf(day, sizeof day, "%02u.%02u.%04u", static_cast<unsigned>(heading.Printed.Day),
                static_cast<unsigned>(heading.Printed.Month), static_cast<unsigned>(heading.Printed.Year));
  report.Printed = day;
  return report;
}

}  // namespace

std::string SessionDate(const session::TSessionRecord& session) {
  char date[32];
  std::snprintf(date, sizeof date, "%02u.%02u.%02u", static_cast<unsigned>(session.Start.Day % 100),
                static_cast<unsigned>(session.Start.Month % 100), static_cast<unsigned>(session.Start.Year % 100));
  return date;
}

platform::TDesignedReport DesignedResults(const TReportHeading& heading, const TResultLines& lines,
                                          const TTestSessions& sessions) {
  platform::TDesignedReport report = Headed(heading, sessions.Title());
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const TResultLine& line = lines.At(i);
    platform::TPupilRow row;
    row.Pupil = Utf8(PupilOfLine(line));
    if (line.Session) {
      row.HasSession = true;
      row.Date = SessionDate(*line.Session);
      row.Points = Shown(sessions.ExtrasOf(*line.Session).Points);
      const char sign = MarkSign(*line.Session);
      // A blank sign means the log is cut inside the session; Mark then keeps its default.
      if (sign != ' ') row.Mark = Utf8(std::string(1, sign));
      // The lines are sorted by their text, so the position does not give the attempt: AttemptOf
      // counts the same pupil's sessions earlier in the log, and two of them make this one 3.
      row.Attempt = AttemptOf(lines, i);
    }
    report.Rows.push_back(std::move(row));
  }
  return report;
}

namespace {

// The picture file `name`, at most kReportPictureSide pixels along a side;
// none when it cannot be read.
std::shared_ptr<const platform::TReportPicture> ReportPicture(const platform::TDataFolder& folder,
                                                              const std::string& name) {
  if (name.empty()) return nullptr;
  picture::TDecoded decoded = side::ReadPicture(folder, name, kReportPictureSide, kReportPictureSide);
  if (!decoded.Decoded() || decoded.Image.Empty()) return nullptr;
  picture::TImage image = std::move(decoded.Image);
  const picture::TFit fit = picture::FitInto(image.Width, image.Height, kReportPictureSide, kReportPictureSide);
  // Pictures that FitInto does not report as reduced keep their pixels untouched.
  if (fit.Reduced) image = picture::Resized(image, fit.Width, fit.Height);
  return std::make_shared<const platform::TReportPicture>(
      platform::TReportPicture{image.Width, image.Height, std::move(image.Pixels)});
}

}  // namespace

platform::TDesignedReport DesignedSession(const TReportHeading& heading, const TResultLine& line,
                                          const TSessionExtras& extras, const std::vector<TAnswerDetail>& answers,
                                          const platform::TDataFolder& folder) {
  platform::TDesignedReport report = Headed(heading, extras.TestTitle);
  platform::TSessionAccount account;
  account.Pupil = Utf8(PupilOfLine(line));
  // SessionText gets the class name still in cp866 and only its result is converted; converting
  // the name earlier would encode it twice.
  const auto part = [&](TSessionPart p) { return Utf8(SessionText(line, heading.ClassName, p, extras)); };
  account.Start = part(TSessionPart::kStart);
  account.End = part(TSessionPart::kEnd);
  account.Result = part(TSessionPart::kResult);
  account.Points = Shown(extras.Points);
  // The values are matched to the item's fields by position, so their order matters. An answer
  // without a picture name gets a null picture.
  for (const TAnswerDetail& answer : answers)
    account.Items.push_back({answer.Number, ItemText(answer.ItemText), Utf8(answer.Entered), Utf8(answer.RightAnswer),
                             answer.Right, Shown(answer.Points), ReportPicture(folder, answer.Picture)});
  report.Session = std::move(account);
  return report;
}

}  // namespace stats
