// What poppler's tools read from a PDF document: the text of each page, the
// fonts, the number of pages.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

using PdfPageLines = std::vector<std::string>;

// Whether pdftotext, pdffonts, pdfinfo and pdftoppm are there.
bool HasPdfTools();

// The lines of every page (UTF-8), laid out on the report's character grid,
// with the page margin, trailing blanks and the empty lines above and below
// the print taken away.
std::vector<PdfPageLines> PdfText(const std::string& pdfPath);
// The lines of every page (UTF-8) as pdftotext reads them in their reading
// order, for documents in a proportional face; blank lines left out.
std::vector<PdfPageLines> PdfReadingText(const std::string& pdfPath);
std::vector<std::string> PdfFontNames(const std::string& pdfPath);  // without the subset prefix
int PdfPageCount(const std::string& pdfPath);
std::string PdfTitle(const std::string& pdfPath);

}  // namespace testing_support
