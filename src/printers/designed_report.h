// What a report says, for the ports that lay a report out themselves (a PDF
// document, a CUPS queue with a driver): the facts in UTF-8, without the
// line printer's layout. A raw printer takes the report's bytes and never
// looks at this.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct TPointsShown {
  std::uint64_t Earned = 0;  // whole points, rounded down
  std::uint64_t Possible = 0;
  // Partial credit earns shares of an item's points: the points earned in
  // thousandths, at least Earned * 1000 (0: the whole points alone).
  std::uint64_t EarnedThousandths = 0;
  std::uint64_t Thousandths() const { return EarnedThousandths > Earned * 1000 ? EarnedThousandths : Earned * 1000; }
};

// The points earned as a report shows them: "8", "8,5", "0,667".
inline std::string EarnedPointsText(const TPointsShown& points) {
  const std::uint64_t thousandths = points.Thousandths();
  std::string text = std::to_string(thousandths / 1000);
  if (const std::uint64_t part = thousandths % 1000; part != 0) {
    std::string digits = std::to_string(part + 1000).substr(1);
    digits.erase(digits.find_last_not_of('0') + 1);
    text.append(",").append(digits);
  }
  return text;
}

// One row of the class's table: a session of a pupil, or a pupil without one.
struct TPupilRow {
  std::string Pupil;
  bool HasSession = false;
  std::string Date;                    // "05.03.24"
  std::optional<TPointsShown> Points;  // none when not known
  std::string Mark;                    // "5" ... "1", "П", "Н", "-", or empty
  int Attempt = 0;                     // 1 for the pupil's first session of the test
};

// An item's picture, decoded: rows of pixels top to bottom, each 0x00RRGGBB.
struct TReportPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // Width * Height
};

// One answer of a session.
struct TAnsweredItem {
  std::uint32_t Number = 0;  // among the test's answerable items
  std::string Text;          // the item's text now; lines separated by '\n'
  std::string Answer;        // what the pupil entered; empty for a right answer
  std::string RightAnswer;   // empty when the item no longer tells it
  bool Right = false;
  std::optional<TPointsShown> Points;
  std::shared_ptr<const TReportPicture> Picture;  // none: the item has none, or it cannot be read
};

struct TSessionAccount {
  std::string Pupil;
  std::string Start;   // "Начало работы: ..."
  std::string End;     // "Конец работы: ..."
  std::string Result;  // the mark, or how the work ended without one
  std::optional<TPointsShown> Points;
  std::vector<TAnsweredItem> Items;
};

struct TDesignedReport {
  std::string School;  // empty: none
  std::string ClassName;
  int Test = 0;
  std::string TestTitle;
  std::string Printed;  // the day printed, "23.12.2026"
  // One of the two: the class's results, or the account of one session.
  std::vector<TPupilRow> Rows;
  std::optional<TSessionAccount> Session;
};

}  // namespace platform
