// A printer reached through a CUPS queue: one job per report. A queue
// without a driver (a dot-matrix printer that takes the escape codes) gets
// the raw bytes; a queue with a driver gets the report as a PDF document.
// A job has no status per character, so the queue is looked at before the
// report and the job goes out whole at its end.
#pragma once

#include <optional>
#include <string>

#include "printers/printing_ports.h"
#include "printing/buffered_report_port.h"

namespace printing {

// Whether a queue gets the raw bytes: forced so, or the queue has no driver
// (CUPS names its model "Local Raw Printer").
bool CupsQueueTakesRawBytes(platform::TCupsDocumentFormat format, const char* makeAndModel);

// Whether the server has a default destination. An empty server means the
// user's usual one.
bool CupsHasDefaultDestination(const std::string& server);

class TCupsPrinter final : public TBufferedReportPort {
 public:
  // destination: "NAME" or "NAME/INSTANCE"; empty for the default destination.
  TCupsPrinter(std::string destination, platform::TCupsDocumentFormat format, std::string server = {});

 private:
  struct TReadyQueue {
    std::string Name;
    bool Raw = false;
  };
  bool FindReady() override;
  void Forget() override { queue_.reset(); }
  platform::TReportOutcome Deliver(const std::string& bytes, const platform::TReportInfo& report) override;
  std::optional<TReadyQueue> FindReadyQueue() const;
  // What failed, or nothing once the queue has taken the whole job; a job
  // begun and not finished is cancelled.
  std::optional<std::string> SendJob(const TReadyQueue& queue, const std::string& bytes,
                                     const platform::TReportInfo& report) const;

  std::string destination_;
  platform::TCupsDocumentFormat format_;
  std::string server_;
  std::optional<TReadyQueue> queue_;  // found ready in this report
};

}  // namespace printing
