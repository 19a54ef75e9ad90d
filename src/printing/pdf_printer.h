// A printer that keeps each report as a PDF document: in one file, replaced
// by every report, or as a new file per report in a folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "printing/buffered_report_port.h"

namespace printing {

class TPdfPrinter final : public TBufferedReportPort {
 public:
  // A path that is a folder, or ends with '/', takes one new file per report.
  TPdfPrinter(std::filesystem::path path, const platform::TClock& clock);

 private:
  // Ready while the file, or a new file in the folder, can be written.
  bool FindReady() override;
  platform::TReportOutcome Deliver(const std::string& bytes, const platform::TReportInfo& report) override;
  bool IsFolder() const;
  std::filesystem::path path_;
  const platform::TClock& clock_;
};

}  // namespace printing
