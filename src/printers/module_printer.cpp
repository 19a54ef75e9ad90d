#include "printers/module_printer.h"

namespace platform {

ModulePrinter::ModulePrinter(PrintingPortsSource& printing, Make make) : printing_(printing), make_(std::move(make)) {}

PrinterPort* ModulePrinter::Port() {
  if (!port_) {
    if (const PrintingPorts* ports = printing_.Ports()) port_ = make_(*ports);
  }
  return port_.get();
}

std::uint8_t ModulePrinter::Status() {
  PrinterPort* port = Port();
  return port ? port->Status() : printer_status::kOffLine;
}

std::uint8_t ModulePrinter::Send(std::uint8_t byte) {
  PrinterPort* port = Port();
  return port ? port->Send(byte) : printer_status::kOffLine;
}

void ModulePrinter::BeginReport(const ReportInfo& report) {
  if (PrinterPort* port = Port()) port->BeginReport(report);
}

void ModulePrinter::EndReport(bool completed) {
  if (port_) port_->EndReport(completed);
}

}  // namespace platform
