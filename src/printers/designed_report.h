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
  std::uint64_t Earned = 0;
  std::uint64_t Possible = 0;
};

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
