/*
 * Turns a report into the bytes of a PDF, held in memory. A report with a designed form goes
 * straight to RenderDesignedPdf; otherwise LayOutReport places the raw bytes on a grid of lines
 * and columns, and DrawPage turns grid places into points on a cairo surface that writes into a
 * string. The cairo calls are not checked one by one: cairo keeps the first error in the context
 * or surface, and both are asked at the end.
 */
#include "printing/pdf_report.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/cp866.h"
#include "printing/designed_pdf.h"
#include "printing/report_fonts.h"
#include "printing/report_layout.h"

namespace printing {

using platform::kReportColumns;
using platform::kReportLinesPerPage;
using platform::TReportInfo;
using platform::TReportPage;
using platform::TReportRun;

namespace {

constexpr double kA4Width = 595.28;  // points
constexpr double kA4Height = 841.89;
constexpr double kFontSize = 10;
constexpr double kLineHeight = 12;  // six lines to the inch, as on a line printer
// 64 lines of 12 points take 768, which leaves 36.945 points above and below.
constexpr double kTopMargin = (kA4Height - kReportLinesPerPage * kLineHeight) / 2;
// The closure is the string being filled, which must live until the surface is finished.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string Utf8Of(const std::u32string& text) {
  std::string utf8;
  for (const char32_t cp : text) cp866::AppendUtf8(utf8, cp);
  return utf8;
}

// Cairo places text by its baseline, hence the ascent added to the top of the line. Each run
// starts from its own column, so the width of one cannot shift the next.
void DrawPage(cairo_t* cr, const TReportPage& page, double left, double ascent, double advance) {
  for (const TReportRun& run : page.Runs) {
    cairo_set_font_face(cr, ReportFace(run.Emphasized ? TReportFont::kMonoBold : TReportFont::kMono));
    cairo_set_font_size(cr, kFontSize);
    cairo_move_to(cr, left + run.Column * advance, kTopMargin + run.Line * kLineHeight + ascent);
    cairo_show_text(cr, Utf8Of(run.Text).c_str());
  }
}

}  // namespace

std::string ReportTitle(const TReportInfo& report) {
  std::string title = cp866::ToUtf8(report.ClassName);
  if (report.Test > 0) title += (title.empty() ? "" : " ") + std::string("Контрольная ") + std::to_string(report.Test);
  return title.empty() ? "zunta" : title;
}

std::optional<std::string> RenderReportPdf(std::string_view reportBytes, const TReportInfo& report) {
  if (report.Designed) return RenderDesignedPdf(*report.Designed, ReportTitle(report));
  const std::vector<TReportPage> pages = platform::LayOutReport(reportBytes);
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToString, &pdf, kA4Width, kA4Height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, ReportTitle(report).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zunta");
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_face(cr, ReportFace(TReportFont::kMono));
  cairo_set_font_size(cr, kFontSize);
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  cairo_text_extents_t digit{};
  cairo_text_extents(cr, "0", &digit);
  // The face is monospaced, so one digit gives the width of every column. With the fallback of 6
  // points, 80 columns take 480 and the left margin is 57.64.
  const double advance = digit.x_advance > 0 ? digit.x_advance : kFontSize * 0.6;
  const double left = (kA4Width - kReportColumns * advance) / 2;
  for (const TReportPage& page : pages) {
    DrawPage(cr, page, left, font.ascent, advance);
    // A sheet without runs is still emitted, which keeps the blank pages a form feed ejected.
    cairo_show_page(cr);
  }
  // Must be read before the context is destroyed.
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  // Finishing writes out the rest of the document, so the string is complete, and the surface's
  // status final, only after this.
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!drawn || !finished) return std::nullopt;
  return pdf;
}

}  // namespace printing
