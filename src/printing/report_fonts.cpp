/*
 * Supplies the cairo faces for the PDF documents. The first call of ReportFace loads all the faces
 * together; later calls only index the array. For each entry LoadFace goes from MatchFamily to
 * KnownFile to a toy face, moving on when a step gives no pattern or cairo rejects the face made
 * from it.
 */
#include "printing/report_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace printing {
namespace {

struct TFaceSource {
  const char* Family;
  bool Bold;
  const char* KnownFile;
  const char* ToyFamily;  // cairo's stand-in
};

// The order must match TReportFont, whose value is the index: kSansBold is 3 and takes the last
// entry.
constexpr std::array<TFaceSource, 4> kSources{{
    {"DejaVu Sans Mono", false, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "monospace"},
    {"DejaVu Sans Mono", true, "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "monospace"},
    {"DejaVu Sans", false, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "sans-serif"},
    {"DejaVu Sans", true, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "sans-serif"},
}};

struct TPatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

// The font file fontconfig finds for the family in the wanted weight, when
// it is that family indeed and not a substitute.
TPattern MatchFamily(const TFaceSource& source) {
  TPattern wanted(FcPatternCreate());
  if (!wanted) return nullptr;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(source.Family));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, source.Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions must come before FcFontMatch: they apply the configuration's rules and fill
  // in the defaults that matching relies on.
  FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  TPattern found(FcFontMatch(nullptr, wanted.get(), &result));
  if (!found) return nullptr;
  FcChar8* family = nullptr;
  int weight = 0;
  // FcFontMatch returns the nearest font it has, so family and weight are compared again; a
  // regular face found for a bold request is refused. The family string belongs to the pattern and
  // is not freed here.
  if (FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
      std::strcmp(reinterpret_cast<const char*>(family), source.Family) != 0 ||
      FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight) != FcResultMatch ||
      (weight >= FC_WEIGHT_BOLD) != source.Bold)
    return nullptr;
  return found;
}

// Needs no matching, since the pattern names the file itself. The error code keeps a failed lookup
// from throwing; it just yields no pattern.
TPattern KnownFile(const char* path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  TPattern pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(path));
  FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
  return pattern;
}

cairo_font_face_t* LoadFace(const TFaceSource& source) {
  TPattern pattern = MatchFamily(source);
  if (!pattern) pattern = KnownFile(source.KnownFile);
  if (pattern) {
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern.get());
    // Cairo reports failure through the face's status, not a null pointer; a failed face is
    // released before falling back.
    if (cairo_font_face_status(face) == CAIRO_STATUS_SUCCESS) return face;
    cairo_font_face_destroy(face);
  }
  // Without the font a report is still better printed in some face of its kind.
  return cairo_toy_font_face_create(source.ToyFamily, CAIRO_FONT_SLANT_NORMAL,
                                    source.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

std::array<cairo_font_face_t*, kSources.size()> LoadFaces() {
  {
    // fontconfig leaves part of the configuration it parses unreachable;
    // the leak checker is not to count that against this program.
#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler fontconfigKeepsItsConfiguration;
#endif
    // Called explicitly so that the configuration is loaded inside the scope of the leak checker's
    // exemption, not later by the first match.
    FcInit();
  }
  std::array<cairo_font_face_t*, kSources.size()> faces{};
  for (std::size_t i = 0; i < kSources.size(); ++i) faces[i] = LoadFace(kSources[i]);
  return faces;
}

}  // namespace

// The faces are shared and stay owned here: callers must not destroy them. The local static is
// initialized once, even if threads race to the first call.
cairo_font_face_t* ReportFace(TReportFont font) {
  static const std::array<cairo_font_face_t*, kSources.size()> faces = LoadFaces();
  return faces[static_cast<std::size_t>(font)];
}

}  // namespace printing
