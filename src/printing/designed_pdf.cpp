/*
 * Draws a report with cairo as an A4 PDF held in memory: the account of one session when the
 * report has one, otherwise the results table of a class with a summary. The drawing functions
 * share one TPages, which holds the cairo context, the vertical position Y and the page count.
 * They ask it for room with Need, draw at Y and move Y down themselves. A page break writes the
 * footer and so changes the current font, which is why the font is set after Need and not before
 * it.
 */
#include "printing/designed_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "printing/report_fonts.h"
#include "printing/report_summary.h"

namespace printing {

using platform::TDesignedReport;
using platform::TPointsShown;
using platform::TPupilRow;

namespace {

constexpr double kPageWidth = 595.28;  // A4, in points
constexpr double kPageHeight = 841.89;
constexpr double kLeft = 48;
constexpr double kRight = kPageWidth - 48;
constexpr double kTop = 48;
// Content ends at 781.89 and the footer's baseline is at 809.89, so the footer has a strip of its
// own that Need never gives away.
constexpr double kBottom = kPageHeight - 60;
constexpr double kFooterBaseline = kPageHeight - 32;

constexpr double kBodySize = 9.5;
constexpr double kLineStep = 13;

// Components run from 0 to 1, as cairo takes them.
struct TColour {
  double R, G, B;
};
constexpr TColour kInk{0, 0, 0};
constexpr TColour kGrey{0.42, 0.42, 0.42};
constexpr TColour kRule{0.72, 0.72, 0.72};
constexpr TColour kShade{0.91, 0.92, 0.94};
constexpr TColour kRightInk{0.05, 0.45, 0.12};
constexpr TColour kWrongInk{0.72, 0.1, 0.1};
constexpr TColour kBar{0.3, 0.45, 0.72};

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  // A stray continuation byte counts as a character of one byte, so a walk over malformed text
  // still moves on.
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  return lead < 0xF0 ? 3 : 4;
}

// One decimal with a comma, rounded by printf: 3.666 gives "3,7".
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string shown = text;
  std::replace(shown.begin(), shown.end(), '.', ',');
  return shown;
}

std::string PointsText(const TPointsShown& points) {
  return EarnedPointsText(points) + " из " + std::to_string(points.Possible);
}

// Whole percent, rounded down and held to 100: 7500 thousandths of 12 points give 7500 * 100 /
// 12000, shown as "62 %". Empty when no points were possible, which also avoids dividing by zero.
std::string ShareText(const TPointsShown& points) {
  if (points.Possible == 0) return {};
  const std::uint64_t earned = std::min(points.Thousandths(), points.Possible * 1000);
  return std::to_string(earned * 100 / (points.Possible * 1000)) + " %";
}

// Pages of one document: the free space left on the current page, the page
// breaks, and the footer of every page.
class TPages {
 public:
  // Keeps a reference to `report` and borrows `cr`; both must outlive the drawing. A totalPages of
  // 0 means the count is not known yet.
  TPages(cairo_t* cr, const TDesignedReport& report, int totalPages)
      : cr_(cr), report_(report), totalPages_(totalPages) {}

  double Y = kTop;  // the top of the free space
  // Called on every new page, after its top margin (the table repeats its header).
  std::function<void()> OnNewPage;

  // Counts the pages already ended, so it is the document's total only after Finish.
  int Pages() const { return page_; }
  cairo_t* Cairo() const { return cr_; }

  // Width, Text, Wrap and Fitted work with the font set last, so it has to be set before measuring
  // as well as before drawing.
  void Font(TReportFont font, double size) {
    cairo_set_font_face(cr_, ReportFace(font));
    cairo_set_font_size(cr_, size);
  }
  double Width(std::string_view text) {
    // cairo wants a terminated string, which a view does not promise.
    const std::string whole(text);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr_, whole.c_str(), &extents);
    // The advance, unlike the extent of the ink, counts spaces at the ends too, so joined words
    // measure correctly.
    return extents.x_advance;
  }
  void Text(double x, double baseline, std::string_view text, TColour colour = kInk) {
    const std::string whole(text);
    cairo_set_source_rgb(cr_, colour.R, colour.G, colour.B);
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, whole.c_str());
  }
  void TextRight(double right, double baseline, std::string_view text, TColour colour = kInk) {
    Text(right - Width(text), baseline, text, colour);
  }
  void TextCentred(double left, double right, double baseline, std::string_view text, TColour colour = kInk) {
    Text((left + right - Width(text)) / 2, baseline, text, colour);
  }
  void Fill(double x, double y, double width, double height, TColour colour) {
    cairo_set_source_rgb(cr_, colour.R, colour.G, colour.B);
    cairo_rectangle(cr_, x, y, width, height);
    cairo_fill(cr_);
  }
  void Rule(double y, TColour colour = kRule) {
    cairo_set_source_rgb(cr_, colour.R, colour.G, colour.B);
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, kLeft, y);
    cairo_line_to(cr_, kRight, y);
    cairo_stroke(cr_);
  }

  // Makes room for `height` more, on a new page when this one has too little.
  void Need(double height) {
    // With Y at 770 a row of 16 would end at 786, past 781.89, and goes to a new page. At the top
    // of a page nothing is gained by a break, so a block taller than the page does not leave an
    // empty page before it.
    if (Y + height > kBottom && Y > kTop) NewPage();
  }
  void NewPage() {
    EndPage();
    Y = kTop;
    // Runs with Y already at the top margin; what the callback draws moves Y further down before
    // the caller goes on.
    if (OnNewPage) OnNewPage();
  }
  // Ends the last page, which no page break has closed; without it that page would have no footer
  // and would not be counted.
  void Finish() { EndPage(); }

  // The lines of `text` (paragraphs split at '\n') in the current font, none wider than `width`.
  std::vector<std::string> Wrap(std::string_view text, double width) {
    // Holds at least one line in the end: an empty text gives one empty line, and "a\n\nb" gives
    // three, so blank lines keep their height.
    std::vector<std::string> lines;
    while (true) {
      const std::size_t end = text.find('\n');
      WrapParagraph(text.substr(0, end), width, lines);
      if (end == std::string_view::npos) break;
      text.remove_prefix(end + 1);
    }
    return lines;
  }

  // The text, cut with an ellipsis so that it is no wider than `width`.
  std::string Fitted(std::string_view text, double width) {
    if (Width(text) <= width) return std::string(text);
    std::string cut(text);
    // The ellipsis is measured together with the text at each step. When not even one character
    // fits beside it, the ellipsis alone is returned.
    while (!cut.empty() && Width(cut + "…") > width) {
      std::size_t last = cut.size() - 1;
      while (last > 0 && (static_cast<unsigned char>(cut[last]) & 0xC0) == 0x80) --last;
      // Cuts at the first byte of the last character, so no half of a UTF-8 sequence is left: "Ив"
      // is four bytes and is cut to two.
      cut.resize(last);
    }
    return cut + "…";
  }

 private:
  void EndPage() {
    // Raised before the footer is written, so the first page is number 1.
    ++page_;
    Font(TReportFont::kSans, 8);
    std::string about = "Контрольная " + std::to_string(report_.Test);
    if (!report_.ClassName.empty()) about += ", класс " + report_.ClassName;
    Text(kLeft, kFooterBaseline, about, kGrey);
    std::string number = "Страница " + std::to_string(page_);
    // Left out while the total is unknown. The footer does not move Y, so its length has no effect
    // on where the pages break.
    if (totalPages_ > 0) number += " из " + std::to_string(totalPages_);
    TextRight(kRight, kFooterBaseline, number, kGrey);
    cairo_show_page(cr_);
  }

  // Fills lines greedily, word by word, and appends them to `lines`. The text must hold no '\n';
  // Wrap has split it there.
  void WrapParagraph(std::string_view text, double width, std::vector<std::string>& lines) {
    std::string line;
    std::size_t at = 0;
    // The comparison includes the end of the text, so an empty paragraph still passes through
    // once, as one empty word.
    while (at <= text.size()) {
      std::size_t end = text.find(' ', at);
      if (end == std::string_view::npos) end = text.size();
      std::string word(text.substr(at, end - at));
      // Spaces at the start of a line vanish, because an empty line takes the word alone; several
      // spaces between words on one line are kept.
      const std::string joined = line.empty() ? word : line + " " + word;
      if (Width(joined) <= width) {
        line = joined;
      } else {
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than the line is broken between characters.
        while (Width(word) > width) {
          std::size_t take = 0;
          while (take < word.size()) {
            const std::size_t next = take + SequenceLength(static_cast<unsigned char>(word[take]));
            // The first character is taken without measuring, so a piece is never empty, even when
            // one character is wider than the line.
            if (take > 0 && Width(word.substr(0, next)) > width) break;
            // The limit matters for a sequence cut short at the end of the word, whose lead byte
            // promises more bytes than there are.
            take = std::min(next, word.size());
          }
          lines.push_back(word.substr(0, take));
          word.erase(0, take);
        }
        // What is left of a broken word starts the next line, and the following words may still
        // join it.
        line = word;
      }
      at = end + 1;
    }
    lines.push_back(line);
  }

  cairo_t* cr_;
  const TDesignedReport& report_;
  int totalPages_;
  int page_ = 0;
};

// Y is the top of a line while cairo places text by its baseline, hence the offset by about the
// font size at each Text. Without school and title, Y goes from 48 to 69 to 85, where the rule is
// drawn, and ends at 95.
void DrawHeading(TPages& pages, const TDesignedReport& report, std::string_view what) {
  if (!report.School.empty()) {
    pages.Font(TReportFont::kSans, 10);
    for (const std::string& line : pages.Wrap(report.School, kRight - kLeft)) {
      pages.Text(kLeft, pages.Y + 10, line, kGrey);
      pages.Y += 13;
    }
    pages.Y += 4;
  }
  pages.Font(TReportFont::kSansBold, 15);
  pages.Text(kLeft, pages.Y + 15, std::string(what) + " контрольной " + std::to_string(report.Test));
  pages.Y += 21;
  if (!report.TestTitle.empty()) {
    pages.Font(TReportFont::kSansBold, 12);
    for (const std::string& line : pages.Wrap("«" + report.TestTitle + "»", kRight - kLeft)) {
      pages.Text(kLeft, pages.Y + 12, line);
      pages.Y += 16;
    }
  }
  pages.Font(TReportFont::kSans, 10);
  pages.Text(kLeft, pages.Y + 11, "Класс: " + report.ClassName);
  pages.TextRight(kRight, pages.Y + 11, "Напечатано: " + report.Printed);
  pages.Y += 16;
  pages.Rule(pages.Y, kInk);
  pages.Y += 10;
}

// --- The class's table.

struct TColumn {
  const char* Title;
  // In points, including the padding: DrawRow fits the text to 6 less than this.
  double Width;
  bool Centred;
};
// The widths add up to 499, just within the 499.28 points between the margins. DrawRow fills its
// cells by position, so a column moved here must be moved there too, together with the index of
// the bold mark.
constexpr std::array<TColumn, 7> kColumns{{
    {"№", 24, true},
    {"Ученик", 175, false},
    {"Дата", 58, true},
    {"Баллы", 70, true},
    {"Доля", 48, true},
    {"Отметка", 56, true},
    {"Попытка", 68, true},
}};
constexpr double kRowHeight = 16;

// Draws at Y and moves it down by 18 without asking for room, since it also runs as OnNewPage, at
// the top of a fresh page.
void DrawTableHeader(TPages& pages) {
  pages.Fill(kLeft, pages.Y, kRight - kLeft, kRowHeight + 2, kShade);
  pages.Font(TReportFont::kSansBold, kBodySize);
  double x = kLeft;
  for (const TColumn& column : kColumns) {
    if (column.Centred)
      pages.TextCentred(x, x + column.Width, pages.Y + 12.5, column.Title);
    else
      pages.Text(x + 4, pages.Y + 12.5, column.Title);
    x += column.Width;
  }
  pages.Y += kRowHeight + 2;
  pages.Rule(pages.Y, kInk);
}

// Draws one row at Y; the caller has already made room for it. An ordinal of 0 leaves the number
// cell blank.
void DrawRow(TPages& pages, const TPupilRow& row, int ordinal) {
  const double baseline = pages.Y + 11.5;
  std::array<std::string, kColumns.size()> cells;
  if (ordinal > 0) cells[0] = std::to_string(ordinal);
  cells[1] = row.Pupil;
  if (row.HasSession) {
    cells[2] = row.Date;
    // Without points both the points and the share stay blank, while mark and attempt are still
    // shown.
    if (row.Points) {
      cells[3] = PointsText(*row.Points);
      cells[4] = ShareText(*row.Points);
    }
    cells[5] = row.Mark;
    cells[6] = std::to_string(row.Attempt);
  }
  double x = kLeft;
  for (std::size_t i = 0; i < kColumns.size(); ++i) {
    const TColumn& column = kColumns[i];
    // Set before Fitted, which measures with it: the bold mark is wider than the same text in the
    // plain face.
    pages.Font(i == 5 ? TReportFont::kSansBold : TReportFont::kSans, kBodySize);
    const std::string shown = pages.Fitted(cells[i], column.Width - 6);
    if (column.Centred)
      pages.TextCentred(x, x + column.Width, baseline, shown);
    else
      pages.Text(x + 4, baseline, shown);
    x += column.Width;
  }
  if (!row.HasSession) {
    pages.Font(TReportFont::kSans, kBodySize);
    // The note starts at the date column, 48 + 24 + 175 = 247, and may run across the columns
    // after it, whose cells are empty in such a row.
    const double from = kLeft + kColumns[0].Width + kColumns[1].Width;
    pages.Text(from + 4, baseline, "работу не выполнял(а)", kGrey);
  }
  pages.Y += kRowHeight;
  pages.Rule(pages.Y);
}

// Asks for room line by line, so a long paragraph may go on over the page. `indent` and `right`
// narrow the lines from both sides; `right` is a position on the page, not a width.
void DrawParagraph(TPages& pages, std::string_view text, TReportFont font, double size, TColour colour = kInk,
                   double indent = 0, double right = kRight) {
  pages.Font(font, size);
  for (const std::string& line : pages.Wrap(text, right - kLeft - indent)) {
    pages.Need(kLineStep);
    // Set again for each line, because a page break in Need leaves the font of the footer or of
    // the table header.
    pages.Font(font, size);
    pages.Text(kLeft + indent, pages.Y + size, line, colour);
    pages.Y += kLineStep;
  }
}

void DrawSummary(TPages& pages, const std::vector<TPupilRow>& rows) {
  const TReportSummary summary = SummaryOf(rows);
  constexpr double kBarStep = 18;
  // Asks for 4 * 13 + 4 * 18 + 40 = 164 points at once, because the bars below are drawn without
  // asking for room themselves.
  pages.Need(4 * kLineStep + 4 * kBarStep + 40);
  pages.Y += 8;
  pages.Font(TReportFont::kSansBold, 12);
  pages.Text(kLeft, pages.Y + 12, "Итоги");
  pages.Y += 20;
  DrawParagraph(pages,
                "Выполняли работу: " + std::to_string(summary.TookIt) + " из " + std::to_string(summary.Pupils) +
                    " учеников; с отметкой: " + std::to_string(summary.Marked),
                TReportFont::kSans, 10);
  // The average is absent when there is nothing to average, and a dash stands in its place.
  DrawParagraph(pages, "Средняя отметка: " + (summary.AverageMark ? Decimal(*summary.AverageMark) : std::string("—")),
                TReportFont::kSans, 10);
  DrawParagraph(
      pages,
      "Средняя доля баллов: " + (summary.AverageShare ? Decimal(*summary.AverageShare) + " %" : std::string("—")),
      TReportFont::kSans, 10);
  DrawParagraph(pages, "Считается последняя работа с отметкой каждого ученика.", TReportFont::kSans, 8.5, kGrey);
  pages.Y += 6;
  // The longest bar gets the full width and the others are in proportion. At least 1, so that a
  // class without marks does not divide by zero.
  const int most = std::max(1, *std::max_element(summary.MarkCounts.begin(), summary.MarkCounts.end()));
  constexpr double kLabelWidth = 70, kBarsWidth = 300;
  for (std::size_t i = 0; i < summary.MarkCounts.size(); ++i) {
    const int count = summary.MarkCounts[i];
    // The counts start with the best mark: index 0 is mark 5, index 1 is mark 4.
    const int mark = 5 - static_cast<int>(i);
    pages.Font(TReportFont::kSansBold, 10);
    pages.Text(kLeft, pages.Y + 12, "Отметка " + std::to_string(mark));
    // With 6 as the largest count, a count of 3 gives 300 * 3 / 6 = 150 points. A count of 0 gets
    // no bar, but its "0" is still written where the bar would start.
    const double width = kBarsWidth * count / most;
    if (count > 0) pages.Fill(kLeft + kLabelWidth, pages.Y + 3, width, kBarStep - 6, kBar);
    pages.Font(TReportFont::kSans, 10);
    pages.Text(kLeft + kLabelWidth + width + 6, pages.Y + 12, std::to_string(count));
    pages.Y += kBarStep;
  }
}

void DrawClassReport(TPages& pages, const TDesignedReport& report) {
  DrawHeading(pages, report, "Результаты");
  DrawTableHeader(pages);
  // Set only after the first header is drawn by hand; from here on a break between rows repeats
  // the header.
  pages.OnNewPage = [&pages] { DrawTableHeader(pages); };
  int ordinal = 0;
  const std::string* previous = nullptr;
  for (const TPupilRow& row : report.Rows) {
    pages.Need(kRowHeight);
    // Compares with the row just before, so the rows of one pupil must stand together: rows for А,
    // А, Б are numbered 1, blank, 2.
    const bool first = !previous || *previous != row.Pupil;
    if (first) ++ordinal;
    DrawRow(pages, row, first ? ordinal : 0);
    // Points into report.Rows, which does not change during the drawing.
    previous = &row.Pupil;
  }
  // The legend and the summary may also reach a new page, where a table header would be out of
  // place.
  pages.OnNewPage = nullptr;
  pages.Y += 8;
  DrawParagraph(pages,
                "Отметка: 5–1 — отметка за работу; П — работа прервана учеником; Н — работа не закончена "
                "(программа была остановлена); «-» — контрольная без отметки. Попытка — номер работы ученика "
                "по этой контрольной.",
                TReportFont::kSans, 8.5, kGrey);
  DrawSummary(pages, report.Rows);
}

// --- The account of one session.

// The largest size of an item's picture beside its text, in points.
constexpr double kPictureWidth = 170, kPictureHeight = 130;
constexpr double kPictureGap = 10;

// The size `picture` is drawn at: as large as fits the box, its
// proportions kept.
std::pair<double, double> PictureSize(const platform::TReportPicture& picture) {
  // The smaller ratio wins, so both sides fit: 320 x 200 pixels give min(0.53125, 0.65) and are
  // drawn 170 x 106.25 points. Both sizes must be above zero, which the caller checks.
  const double scale = std::min(kPictureWidth / picture.Width, kPictureHeight / picture.Height);
  return {picture.Width * scale, picture.Height * scale};
}

// Draws `picture` at (x, y), `width` x `height` points, from its pixels.
void DrawPicture(cairo_t* cr, const platform::TReportPicture& picture, double x, double y, double width,
                 double height) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.Width, picture.Height);
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    // cairo requires a flush before its pixels are touched directly, and the mark_dirty below once
    // they have been changed.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    // A row of the surface may be longer than its pixels, so the rows are copied one by one and
    // not as a single block.
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(image));
    const auto columns = static_cast<std::size_t>(picture.Width);
    // RGB24 keeps each pixel as a native 32-bit 0x00RRGGBB, as the picture does.
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.Height); ++row)
      std::memcpy(data + row * stride, picture.Pixels.data() + row * columns, columns * sizeof(std::uint32_t));
    cairo_surface_mark_dirty(image);
    // The shift and the scale apply to this picture only; without the restore below, the texts
    // that follow would be drawn moved and scaled.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // One unit now equals one pixel of the picture, so the image is painted at its own size from
    // (0, 0).
    cairo_scale(cr, width / picture.Width, height / picture.Height);
    cairo_set_source_surface(cr, image, 0, 0);
    // Enlarged, each pixel stays a sharp square, as on the screen; reduced,
    // the pixels are averaged.
    cairo_pattern_set_filter(cairo_get_source(cr), width > picture.Width ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Releases the surface also when its creation failed, as cairo returns an error object then and
  // not null.
  cairo_surface_destroy(image);
}

// Requires report.Session to be set, which Draw checks before choosing this layout.
void DrawSessionReport(TPages& pages, const TDesignedReport& report) {
  const platform::TSessionAccount& session = *report.Session;
  DrawHeading(pages, report, "Ход выполнения");
  DrawParagraph(pages, session.Pupil, TReportFont::kSansBold, 12);
  pages.Y += 2;
  DrawParagraph(pages, session.Start, TReportFont::kSans, 10);
  DrawParagraph(pages, session.End, TReportFont::kSans, 10);
  std::string result = session.Result;
  if (session.Points)
    result += "    Баллы: " + PointsText(*session.Points) +
              (session.Points->Possible > 0 ? " (" + ShareText(*session.Points) + ")" : std::string());
  DrawParagraph(pages, result, TReportFont::kSansBold, 10);
  pages.Y += 8;
  constexpr double kIndent = 12;
  for (const platform::TAnsweredItem& item : session.Items) {
    // Asks for 16 + 3 * 13 = 55 points, so that the shaded bar with the question's number is not
    // placed at the very foot of a page.
    pages.Need(kRowHeight + 3 * kLineStep);
    pages.Fill(kLeft, pages.Y, kRight - kLeft, kRowHeight, kShade);
    pages.Font(TReportFont::kSansBold, 10);
    pages.Text(kLeft + 4, pages.Y + 12, "Вопрос " + std::to_string(item.Number));
    std::string verdict = item.Right ? "правильно" : "неправильно";
    if (item.Points) verdict += ",  баллы: " + PointsText(*item.Points);
    pages.TextRight(kRight - 4, pages.Y + 12, verdict, item.Right ? kRightInk : kWrongInk);
    pages.Y += kRowHeight + 3;
    // The picture stands right of the texts, which wrap before it.
    double right = kRight, pictureBottom = pages.Y;
    // DrawPicture copies Height rows of Width pixels without looking at the vector's size, so the
    // count must match exactly. An item that fails this is printed without its picture, over the
    // full width.
    if (item.Picture && item.Picture->Width > 0 && item.Picture->Height > 0 &&
        item.Picture->Pixels.size() ==
            static_cast<std::size_t>(item.Picture->Width) * static_cast<std::size_t>(item.Picture->Height)) {
      const auto [width, height] = PictureSize(*item.Picture);
      // Comes before the picture is placed, since it may change Y: the picture, its lower edge and
      // the texts beside it then start from the same place.
      pages.Need(height + 4);
      DrawPicture(pages.Cairo(), *item.Picture, kRight - width, pages.Y, width, height);
      // A picture 170 wide starts at 377.28, and the texts must end at 367.28.
      right = kRight - width - kPictureGap;
      pictureBottom = pages.Y + height + 4;
    }
    DrawParagraph(pages, item.Text.empty() ? std::string("(текст задания не найден)") : item.Text, TReportFont::kSans,
                  kBodySize, kInk, kIndent, right);
    // A right answer is only named as such; what the pupil wrote is printed for a wrong one.
    DrawParagraph(pages, "Ответ ученика: " + (item.Right ? std::string("правильный") : item.Answer), TReportFont::kSans,
                  kBodySize, item.Right ? kRightInk : kWrongInk, kIndent, right);
    if (!item.RightAnswer.empty())
      DrawParagraph(pages, "Правильный ответ: " + item.RightAnswer, TReportFont::kSans, kBodySize, kInk, kIndent,
                    right);
    pages.Y = std::max(pages.Y, pictureBottom);
    pages.Y += 6;
  }
  if (session.Items.empty()) DrawParagraph(pages, "Ответов нет.", TReportFont::kSans, 10, kGrey);
}

// Receives the document from cairo piece by piece. A null closure drops the bytes, which is how
// the counting pass runs; any status but success would put the surface into an error state.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  if (closure) static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws the document into `pdf` (or nowhere, for a null `pdf`) and returns
// its page count; 0 when cairo failed.
int Draw(const TDesignedReport& report, const std::string& title, int totalPages, std::string* pdf) {
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToString, pdf, kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zunta");
  cairo_t* cr = cairo_create(surface);
  TPages pages(cr, report, totalPages);
  if (report.Session)
    DrawSessionReport(pages, report);
  else
    DrawClassReport(pages, report);
  pages.Finish();
  // cairo keeps the first error of a context and ignores later drawing, so one look at the end
  // covers all the calls above. It has to come before the context is destroyed.
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Writes out what is still held back, so `pdf` is complete, and the surface's status final, only
  // after this.
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn && finished ? pages.Pages() : 0;
}

}  // namespace

std::optional<std::string> RenderDesignedPdf(const TDesignedReport& report, const std::string& title) {
  // Laid out once to count the pages, then drawn with "of N" in every footer.
  const int pages = Draw(report, title, 0, nullptr);
  // A document that was drawn has at least one page, because Finish ends one, so 0 can only mean
  // failure.
  if (pages == 0) return std::nullopt;
  std::string pdf;
  // A different count would make the totals in the footers wrong, and a failed pass returns 0, so
  // one comparison rejects both.
  if (Draw(report, title, pages, &pdf) != pages) return std::nullopt;
  return pdf;
}

}  // namespace printing
