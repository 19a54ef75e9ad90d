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
    for (const auto& run : page.Runs) {
      Require(!run.Text.empty());
      Require(run.Line >= 0 && run.Line < platform::kReportLinesPerPage);
      Require(run.Column >= 0 && run.Column + static_cast<int>(run.Text.size()) <= platform::kReportColumns);
      for (const char32_t cp : run.Text) Require(cp >= 0x20 && cp != 0x7F);
      characters += run.Text.size();
    }
  }
  // Every character printed comes from one byte.
  Require(characters <= bytes.size());
  return 0;
}
