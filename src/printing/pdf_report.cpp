#include "printing/pdf_report.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/cp866.h"
#include "printing/report_layout.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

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
constexpr double kTopMargin = (kA4Height - kReportLinesPerPage * kLineHeight) / 2;
constexpr const char* kFamily = "DejaVu Sans Mono";
constexpr const char* kKnownRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kKnownBold = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

struct TPatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

// The font file fontconfig finds for the family in the wanted weight, when
// it is that family indeed and not a substitute.
TPattern MatchFamily(bool bold) {
  TPattern wanted(FcPatternCreate());
  if (!wanted) return nullptr;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  TPattern found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found) return nullptr;
  FcChar8* family = nullptr;
  int weight = 0;
  if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      std::strcmp(reinterpret_cast<const char*>(family), kFamily) != 0 ||
      FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight) != FcResultMatch || (weight >= FC_WEIGHT_BOLD) != bold)
    return nullptr;
  return found;
}

TPattern KnownFile(const char* path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  TPattern pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(path));
  FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
  return pattern;
}

cairo_font_face_t* LoadFace(bool bold) {
  TPattern pattern = MatchFamily(bold);
  if (!pattern) pattern = KnownFile(bold ? kKnownBold : kKnownRegular);
  if (pattern) {
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern.get());
    if (cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS) return face;
    cairo_font_face_destroy(face);
  }
  // Without the font a report is still better printed in some monospace face.
  return cairo_toy_font_face_create("monospace", CAIRO_FONT_SLANT_NORMAL,
                                    bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

struct TReportFaces {
  cairo_font_face_t* Regular;
  cairo_font_face_t* Emphasized;
};

TReportFaces LoadFaces() {
  {
    // fontconfig leaves part of the configuration it parses unreachable;
    // the leak checker is not to count that against this program.
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler fontconfigKeepsItsConfiguration;
#endif
    FcInit();
  }
  return {LoadFace(false), LoadFace(true)};
}

// Looked up once; kept for the whole run.
const TReportFaces& Faces() {
  static const TReportFaces faces = LoadFaces();
  return faces;
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string Utf8Of(const std::u32string& text) {
  std::string utf8;
  for (const char32_t cp : text) cp866::AppendUtf8(utf8, cp);
  return utf8;
}

void DrawPage(cairo_t* cr, const TReportPage& page, double left, double ascent, double advance) {
  for (const TReportRun& run : page.Runs) {
    cairo_set_font_face(cr, run.Emphasized ? Faces().Emphasized : Faces().Regular);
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
  const std::vector<TReportPage> pages = platform::LayOutReport(reportBytes);
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendToString, &pdf, kA4Width, kA4Height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, ReportTitle(report).c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zunta");
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_font_face(cr, Faces().Regular);
  cairo_set_font_size(cr, kFontSize);
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  cairo_text_extents_t digit{};
  cairo_text_extents(cr, "0", &digit);
  const double advance = digit.x_advance > 0 ? digit.x_advance : kFontSize * 0.6;
  const double left = (kA4Width - kReportColumns * advance) / 2;
  for (const TReportPage& page : pages) {
    DrawPage(cr, page, left, font.ascent, advance);
    cairo_show_page(cr);
  }
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!drawn || !finished) return std::nullopt;
  return pdf;
}

}  // namespace printing
