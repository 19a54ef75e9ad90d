// The faces the PDF documents are set in: DejaVu Sans Mono for the line
// printer's layout, DejaVu Sans for the designed reports, each in its
// regular and bold weight. Found through fontconfig (that family indeed, not
// a substitute), else at the place Debian installs them, else cairo's own
// face of that kind. Looked up once; kept for the whole run.
#pragma once

#include <cairo.h>

namespace printing {

enum class TReportFont { kMono, kMonoBold, kSans, kSansBold };

cairo_font_face_t* ReportFace(TReportFont font);

}  // namespace printing
