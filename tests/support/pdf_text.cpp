/*
 * Runs poppler's command line tools and turns their printed output into pages, font names and
 * document fields. Both text readers cut the output of pdftotext at its form feeds and then split
 * each page into lines. PdfText keeps the column positions and trims the margin, while
 * PdfReadingText only drops blank lines. Page count and title share one lookup in the output of
 * pdfinfo.
 */
#include "support/pdf_text.h"

#include <algorithm>
#include <sstream>

#include "support/run_command.h"

namespace testing_support {
namespace {

// The width of one character of the report's face: 10-point DejaVu Sans Mono
// advances 1233/2048 of its size.
constexpr const char* kCharacterWidth = "6.0205";

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string InfoField(const std::string& pdfPath, const std::string& field) {
  for (const std::string& line : SplitLines(RunCommand({"pdfinfo", pdfPath}).output)) {
    // The name must start the line and be followed by its colon, so a field name inside another
    // field's value does not match.
    if (line.rfind(field + ":", 0) != 0) continue;
    const std::size_t value = line.find_first_not_of(' ', field.size() + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return {};
}

}  // namespace

bool HasPdfTools() {
  return HasProgram("pdftotext") && HasProgram("pdffonts") && HasProgram("pdfinfo") && HasProgram("pdftoppm");
}

std::vector<PdfPageLines> PdfText(const std::string& pdfPath) {
  const std::string text = RunCommand({"pdftotext", "-fixed", kCharacterWidth, "-enc", "UTF-8", pdfPath, "-"}).output;
  std::vector<PdfPageLines> pages;
  std::size_t start = 0;
  // Each form feed closes a page, so "a\fb\f" gives two pages, and text after the last feed is not
  // taken.
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1)
    pages.push_back(SplitLines(text.substr(start, feed - start)));
  // One margin serves the whole document: the smallest indent of a line with print on it. With
  // indents of 6 and 10, the second line keeps 4 blanks.
  std::size_t margin = std::string::npos;
  for (const auto& page : pages)
    for (const auto& line : page)
      if (line.find_first_not_of(' ') != std::string::npos) margin = std::min(margin, line.find_first_not_of(' '));
  for (auto& page : pages) {
    for (auto& line : page) {
      line.erase(0, std::min(margin, line.size()));
      // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
      // whole line is erased.
      line.erase(line.find_last_not_of(' ') + 1);
    }
    while (!page.empty() && page.back().empty()) page.pop_back();
    while (!page.empty() && page.front().empty()) page.erase(page.begin());
  }
  return pages;
}

std::vector<PdfPageLines> PdfReadingText(const std::string& pdfPath) {
  const std::string text = RunCommand({"pdftotext", "-enc", "UTF-8", pdfPath, "-"}).output;
  std::vector<PdfPageLines> pages;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
    PdfPageLines page;
    for (std::string& line : SplitLines(text.substr(start, feed - start)))
      if (line.find_first_not_of(' ') != std::string::npos) page.push_back(std::move(line));
    pages.push_back(std::move(page));
  }
  return pages;
}

std::vector<std::string> PdfFontNames(const std::string& pdfPath) {
  std::vector<std::string> names;
  const std::vector<std::string> lines = SplitLines(RunCommand({"pdffonts", pdfPath}).output);
  // The first two lines of pdffonts are the column heads and the dashes under them.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::string name = lines[i].substr(0, lines[i].find(' '));
    // A subset prefix is six letters and a plus: "ABCDEF+Mono" becomes "Mono".
    if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
    names.push_back(name);
  }
  return names;
}

int PdfPageCount(const std::string& pdfPath) {
  const std::string pages = InfoField(pdfPath, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

std::string PdfTitle(const std::string& pdfPath) { return InfoField(pdfPath, "Title"); }

}  // namespace testing_support
