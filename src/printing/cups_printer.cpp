/*
 * Sends a completed report to a CUPS queue as one job, either as raw bytes or rendered to PDF.
 * FindReady asks the server about the queue and keeps its name and the kind of document in queue_;
 * Deliver passes these to SendJob, which prepares the document, connects anew and creates, starts,
 * writes and finishes the job. A connection lives only as long as the function that opened it, so
 * none is held open while the report is gathered.
 */
#include "printing/cups_printer.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

#include "platform/cp866.h"
#include "printing/pdf_report.h"

namespace printing {

using platform::TCupsDocumentFormat;
using platform::TReportInfo;

namespace {

// A server that does not answer must not hold the teacher for long.
constexpr int kConnectMilliseconds = 5000;
// In seconds, as httpSetTimeout takes it, while the limit for connecting is in milliseconds.
constexpr double kAnswerSeconds = 15;
constexpr const char* kRawModel = "Local Raw Printer";

struct THttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using TConnection = std::unique_ptr<http_t, THttpCloser>;

// cupsGetNamedDest hands over a single destination that the caller frees as an array of one.
struct TDestFreer {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using TDestination = std::unique_ptr<cups_dest_t, TDestFreer>;

// Null when no connection was made; callers test for it before any request.
TConnection Connect(const std::string& server) {
  const char* host = server.empty() ? cupsServer() : server.c_str();
  TConnection http(
      httpConnect2(host, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMilliseconds, nullptr));
  // Without a callback to ask, a request gives up after that long unanswered.
  if (http) httpSetTimeout(http.get(), kAnswerSeconds, nullptr, nullptr);
  return http;
}

// The destination by name, or the default one for an empty name.
TDestination Find(http_t* http, const std::string& destination) {
  // Null for both name and instance asks CUPS for the default destination.
  if (destination.empty()) return TDestination(cupsGetNamedDest(http, nullptr, nullptr));
  const std::size_t slash = destination.find('/');
  const std::string name = destination.substr(0, slash);
  // "LASER/draft" splits into the name "LASER" and the instance "draft"; without a slash the
  // instance is empty and goes to CUPS as null.
  const std::string instance = slash == std::string::npos ? "" : destination.substr(slash + 1);
  return TDestination(cupsGetNamedDest(http, name.c_str(), instance.empty() ? nullptr : instance.c_str()));
}

// The text belongs to `dest` and must not be used after it is freed; null when the queue has no
// such attribute.
const char* Attribute(const cups_dest_t& dest, const char* name) {
  return cupsGetOption(name, dest.num_options, dest.options);
}

// What the server said of the last request that failed.
std::string LastError() {
  const char* said = cupsLastErrorString();
  return said && *said ? std::string(": ") + said : std::string();
}

}  // namespace

// A forced format decides alone. Otherwise only an exact match of the model gives raw bytes, so a
// queue that reports no model gets a PDF.
bool CupsQueueTakesRawBytes(TCupsDocumentFormat format, const char* makeAndModel) {
  if (format != TCupsDocumentFormat::kAutomatic) return format == TCupsDocumentFormat::kRaw;
  return makeAndModel && std::strcmp(makeAndModel, kRawModel) == 0;
}

bool CupsHasDefaultDestination(const std::string& server) {
  const TConnection http = Connect(server);
  return http && Find(http.get(), {}) != nullptr;
}

TCupsPrinter::TCupsPrinter(std::string destination, TCupsDocumentFormat format, std::string server)
    : TBufferedReportPort(TEmptyReports::kSkipped),
      destination_(std::move(destination)),
      format_(format),
      server_(std::move(server)) {}

// Nothing when the server does not answer, the queue is unknown, or it cannot take a job now.
std::optional<TCupsPrinter::TReadyQueue> TCupsPrinter::FindReadyQueue() const {
  const TConnection http = Connect(server_);
  if (!http) return std::nullopt;
  const TDestination dest = Find(http.get(), destination_);
  if (!dest) return std::nullopt;
  // A stopped queue would keep the job waiting; one that rejects jobs would
  // refuse it.
  const char* state = Attribute(*dest, "printer-state");
  // An attribute the server did not give does not count against the queue.
  const char* accepting = Attribute(*dest, "printer-is-accepting-jobs");
  if ((state && std::strcmp(state, "5") == 0) || (accepting && std::strcmp(accepting, "false") == 0))
    return std::nullopt;
  // The name is copied into the result, because `dest` is freed on return.
  return TReadyQueue{dest->name, CupsQueueTakesRawBytes(format_, Attribute(*dest, "printer-make-and-model"))};
}

std::optional<std::string> TCupsPrinter::SendJob(const TReadyQueue& queue, const std::string& bytes,
                                                 const TReportInfo& report) const {
  std::string document;
  // The document is ready before the server is contacted, so a failed rendering leaves no job
  // behind to cancel.
  if (queue.Raw) {
    document = bytes;
  } else if (auto pdf = RenderReportPdf(bytes, report)) {
    document = std::move(*pdf);
  } else {
    return "Не удалось составить документ PDF";
  }
  const TConnection http = Connect(server_);
  if (!http) return "Сервер печати CUPS не отвечает";
  const std::string refused = "Очередь CUPS " + queue.Name + " не приняла задание";
  const std::string title = ReportTitle(report);
  // Creates the job without options; 0 means the server refused it, and there is nothing to cancel
  // yet.
  const int job = cupsCreateJob(http.get(), queue.Name.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) return refused + LastError();
  const char* format = queue.Raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
  if (cupsStartDocument(http.get(), queue.Name.c_str(), job, title.c_str(), format, 1) != HTTP_STATUS_CONTINUE) {
    // The error text is taken before the cancelling, which is a request of its own and may replace
    // it.
    const std::string why = refused + LastError();
    cupsCancelJob2(http.get(), queue.Name.c_str(), job, 0);
    return why;
  }
  // Only the result is kept here: the document is finished even after a failed write, and both
  // results are judged together below.
  const bool written = cupsWriteRequestData(http.get(), document.data(), document.size()) == HTTP_STATUS_CONTINUE;
  // Every status of the successful class counts: "OK, but some attributes ignored" too.
  const bool finished = cupsFinishDocument(http.get(), queue.Name.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  if (!written || !finished) {
    const std::string why = refused + LastError();
    cupsCancelJob2(http.get(), queue.Name.c_str(), job, 0);
    return why;
  }
  return std::nullopt;
}

// Overwrites what an earlier look found, so queue_ has a value exactly when the last look
// succeeded.
bool TCupsPrinter::FindReady() {
  queue_ = FindReadyQueue();
  return queue_.has_value();
}

// queue_ is set here: EndReport calls this only after FindReady succeeded in the same report, and
// calls Forget afterwards.
platform::TReportOutcome TCupsPrinter::Deliver(const std::string& bytes, const TReportInfo& report) {
  if (std::optional<std::string> why = SendJob(*queue_, bytes, report))
    return platform::TReportOutcome::FailedBecause(std::move(*why));
  return {};
}

}  // namespace printing
