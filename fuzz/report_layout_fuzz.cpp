// A printed report carries what pupils typed and what the data files hold;
// laid out for a PDF document, any bytes stay on the sheets.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "printing/report_layout.h"
#include "require.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto pages = platform::LayOutReport(bytes);
  Require(!pages.empty());
  std::size_t characters = 0;
  for (const auto& page : pages) {
    for (const auto& run : page.runs) {
      Require(!run.text.empty());
      Require(run.line >= 0 && run.line < platform::kReportLinesPerPage);
      Require(run.column >= 0 && run.column + static_cast<int>(run.text.size()) <= platform::kReportColumns);
      for (const char32_t cp : run.text) Require(cp >= 0x20 && cp != 0x7F);
      characters += run.text.size();
    }
  }
  // Every character printed comes from one byte.
  Require(characters <= bytes.size());
  return 0;
}
