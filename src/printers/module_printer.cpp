/*
 * Puts off making the real port until it is needed. Status, Send and BeginReport make it through
 * Port(), while Push and EndReport use only a port that already exists.
 */
#include "printers/module_printer.h"

namespace platform {

TModulePrinter::TModulePrinter(TPrintingPortsSource& printing, TMake make)
    : printing_(printing), make_(std::move(make)) {}

TPrinterPort* TModulePrinter::Port() {
  // Without a module port_ stays empty, so the next call asks the source again.
  if (!port_) {
    if (const TPrintingPorts* ports = printing_.Ports()) port_ = make_(*ports);
  }
  return port_.get();
}

std::uint8_t TModulePrinter::Status() {
  TPrinterPort* port = Port();
  return port ? port->Status() : printer_status::kOffLine;
}

std::uint8_t TModulePrinter::Send(std::string_view bytes) {
  TPrinterPort* port = Port();
  return port ? port->Send(bytes) : printer_status::kOffLine;
}

void TModulePrinter::Push() {
  if (port_) port_->Push();
}

void TModulePrinter::BeginReport(const TReportInfo& report) {
  if (TPrinterPort* port = Port()) port->BeginReport(report);
}

TReportOutcome TModulePrinter::EndReport(bool completed) {
  // With no port made, the outcome is empty, which does not count as failed.
  return port_ ? port_->EndReport(completed) : TReportOutcome{};
}

}  // namespace platform
