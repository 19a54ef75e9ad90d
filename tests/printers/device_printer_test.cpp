#include "printers/device_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "support/printer_checks.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::Reduced;
namespace ps = platform::printer_status;

namespace {

// The status the reports reduce: (status AND 0xB8) XOR 0x90, 0 when ready.
struct TPortCase {
  const char* Description;
  int PortStatus;     // what LPGETSTATUS gives
  std::uint8_t Bios;  // the BIOS status byte
  int Reduced;        // what the reports make of it
};

// Port register: 0x80 not busy, 0x40 acknowledge (active low), 0x20 paper out,
// 0x10 selected, 0x08 error (active low).
const TPortCase kParallelCases[] = {
    {"ready", 0x80 | 0x40 | 0x10 | 0x08, 0x90, 0x00},   {"ready while acknowledging", 0x80 | 0x10 | 0x08, 0xD0, 0x00},
    {"busy", 0x40 | 0x10 | 0x08, 0x10, 0x80},           {"paper out", 0x80 | 0x40 | 0x20 | 0x10 | 0x08, 0xB0, 0x20},
    {"off line", 0x80 | 0x40 | 0x08, 0x80, 0x10},       {"error line low", 0x80 | 0x40 | 0x10, 0x98, 0x08},
    {"switched off: every line low", 0x00, 0x48, 0x98}, {"no port: every line high", 0xFF, 0xB0, 0x20},
};

// USB printer class port status: 0x20 paper empty, 0x10 select, 0x08 not
// error; no busy bit, it reads 0.
const TPortCase kUsbCases[] = {
    {"ready", 0x10 | 0x08, 0x90, 0x00},
    {"ready, the busy bit that is not there reads 0", 0x18, 0x90, 0x00},
    {"paper empty", 0x20 | 0x10 | 0x08, 0xB0, 0x20},
    {"not selected", 0x08, 0x80, 0x10},
    {"error", 0x10, 0x98, 0x08},
    {"nothing", 0x00, 0x88, 0x18},
};

}  // namespace

TEST(DevicePrinterStatus, ParallelPortRegisterBecomesTheBiosStatus) {
  for (const TPortCase& c : kParallelCases) {
    SCOPED_TRACE(c.Description);
    EXPECT_EQ(StatusFromParallelPort(c.PortStatus), c.Bios);
    EXPECT_EQ(Reduced(StatusFromParallelPort(c.PortStatus)), c.Reduced);
  }
}

TEST(DevicePrinterStatus, UsbPortStatusBecomesTheBiosStatusAndNeverReadsBusy) {
  for (const TPortCase& c : kUsbCases) {
    SCOPED_TRACE(c.Description);
    EXPECT_EQ(StatusFromUsbPrinter(c.PortStatus), c.Bios);
    EXPECT_EQ(Reduced(StatusFromUsbPrinter(c.PortStatus)), c.Reduced);
    EXPECT_EQ(StatusFromUsbPrinter(c.PortStatus) & ps::kNotBusy, ps::kNotBusy);
  }
}

TEST(DevicePrinterStatus, KindComesFromTheDeviceNumber) {
  struct {
    const char* Description;
    mode_t Mode;
    dev_t Device;
    TPrinterDeviceKind Kind;
  } const cases[] = {
      {"/dev/lp0", S_IFCHR | 0660, makedev(6, 0), TPrinterDeviceKind::kParallelPort},
      {"/dev/lp3", S_IFCHR | 0660, makedev(6, 3), TPrinterDeviceKind::kParallelPort},
      {"/dev/usb/lp0", S_IFCHR | 0660, makedev(180, 0), TPrinterDeviceKind::kUsbPrinter},
      {"/dev/usb/lp15", S_IFCHR | 0660, makedev(180, 15), TPrinterDeviceKind::kUsbPrinter},
      {"another USB character device", S_IFCHR | 0660, makedev(180, 96), TPrinterDeviceKind::kOther},
      {"/dev/null", S_IFCHR | 0666, makedev(1, 3), TPrinterDeviceKind::kOther},
      {"a block device of major 6", S_IFBLK | 0660, makedev(6, 0), TPrinterDeviceKind::kOther},
      {"a named pipe", S_IFIFO | 0600, 0, TPrinterDeviceKind::kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    EXPECT_EQ(PrinterDeviceKindOf(c.Mode, c.Device), c.Kind);
  }
}

namespace {

// The letters a to z over and over, from the `from`th on.
std::string Letters(std::size_t from, std::size_t count) {
  std::string bytes;
  for (std::size_t i = from; i < from + count; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}

// A named pipe stands in for a printer that takes bytes at its own pace.
class PipePrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo(Path().c_str(), 0600), 0);
    Reader = ::open(Path().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Reader, 0);
  }
  void TearDown() override {
    if (Reader >= 0) ::close(Reader);
  }
  std::string Path() const { return Dir.PathOf("lp"); }
  std::string Drain() {
    std::string bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(Reader, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    return bytes;
  }
  // Sends lines until the pipe takes no more; returns how many bytes were
  // sent. The port writes them in large pieces: the status turns when one
  // of them finds the pipe full.
  std::size_t Fill(TPrinterPort& printer) {
    std::size_t sent = 0;
    while (Reduced(printer.Status()) == 0) {
      printer.Send(Letters(sent, kLine));
      sent += kLine;
    }
    return sent;
  }

  static constexpr std::size_t kLine = 80;

  testing_support::TempFolder Dir;
  int Reader = -1;
};

}  // namespace

TEST_F(PipePrinter, BytesArriveInOrder) {
  TDevicePrinter printer(Path());
  printer.BeginReport({});
  for (const std::string_view line : {"\x1B"
                                      "E"
                                      "Title\x1B"
                                      "F\r\n",
                                      "\x0C"})
    if (Reduced(printer.Status()) == 0) printer.Send(line);
  printer.EndReport(true);
  EXPECT_EQ(Drain(),
            "\x1B"
            "E"
            "Title\x1B"
            "F\r\n\x0C");
}

TEST_F(PipePrinter, AFullDeviceReadsBusyAndNoByteIsLostOrDoubled) {
  TDevicePrinter printer(Path());
  const std::size_t sent = Fill(printer);
  EXPECT_EQ(Reduced(printer.Status()), 0x80);  // busy only: polled without a box
  std::string received = Drain();
  EXPECT_EQ(Reduced(printer.Status()), 0);
  received += Drain();
  EXPECT_EQ(received, Letters(0, sent));
}

TEST_F(PipePrinter, ADeviceThatTakesNothingForTooLongReadsOffLineAndTheBytesWait) {
  TDevicePrinter printer(Path(), std::chrono::milliseconds(0));
  const std::size_t sent = Fill(printer);
  EXPECT_EQ(Reduced(printer.Status()) & 0x7F, 0x18);  // not selected, I/O error: the teacher is asked
  std::string received = Drain();
  EXPECT_EQ(Reduced(printer.Status()), 0);  // the teacher's OK: the waiting bytes go out first
  printer.Send("!");
  printer.Push();
  received += Drain();
  EXPECT_EQ(received, Letters(0, sent) + "!");
}

TEST_F(PipePrinter, ADeviceThatGoesAwayReadsNotReady) {
  TDevicePrinter printer(Path());
  ASSERT_EQ(Reduced(printer.Status()), 0);
  printer.Send("x\r\n");
  printer.Push();
  ::close(Reader);  // the printer is unplugged: writes fail
  Reader = -1;
  printer.Send("y\r\n");
  EXPECT_EQ(Reduced(printer.Status()), 0);  // the line is held, not written yet
  printer.Push();
  EXPECT_NE(Reduced(printer.Status()) & 0x7F, 0);
}

TEST(DevicePrinter, AMissingDeviceOrALinkReadsNotReadyAndNothingIsCreated) {
  testing_support::TempFolder dir;
  TDevicePrinter missing(dir / "lp0");
  EXPECT_EQ(Reduced(missing.Status()), 0x18);
  EXPECT_FALSE(dir.Has("lp0"));

  dir.Write("target", "");
  ASSERT_EQ(::symlink(dir.PathOf("target").c_str(), dir.PathOf("link").c_str()), 0);
  TDevicePrinter link(dir / "link");
  EXPECT_EQ(Reduced(link.Status()), 0x18);
  link.Send("x");
  link.Push();
  EXPECT_EQ(dir.Read("target"), "");
}

TEST(DevicePrinter, AWriteThatFailsReadsNotReady) {
  TDevicePrinter full("/dev/full");
  ASSERT_EQ(Reduced(full.Status()), 0);
  full.Send("x");
  full.Push();
  EXPECT_NE(Reduced(full.Status()) & 0x7F, 0);
}
