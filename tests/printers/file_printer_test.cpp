#include "printers/file_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/printer_checks.h"
#include "support/temp_folder.h"

using namespace platform;
using testing_support::PrintBytes;
using testing_support::Reduced;

TEST(FilePrinter, AppendsTheRawBytesOfEveryReport) {
  testing_support::TempFolder dir;
  dir.Write("out.prn", "before\n");
  TFilePrinter printer(dir / "out.prn");
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  printer.BeginReport({"9A", 5});
  PrintBytes(printer,
             "\x1B"
             "E9A\x1B"
             "F\r\n");
  printer.EndReport(true);
  printer.BeginReport({"9A", 5});
  PrintBytes(printer, all);
  printer.EndReport(true);
  EXPECT_EQ(dir.Read("out.prn"),
            "before\n\x1B"
            "E9A\x1B"
            "F\r\n" +
                all);
}

TEST(FilePrinter, ACancelledReportKeepsWhatWasPrinted) {
  testing_support::TempFolder dir;
  TFilePrinter printer(dir / "out.prn");
  printer.BeginReport({});
  PrintBytes(printer, "half");
  printer.EndReport(false);
  EXPECT_EQ(dir.Read("out.prn"), "half");
}

TEST(FilePrinter, IsNotReadyWhenTheFileCannotBeWritten) {
  testing_support::TempFolder dir;
  struct {
    const char* Description;
    std::filesystem::path Path;
  } const cases[] = {
      {"missing folder", dir / "no-such-folder" / "out.prn"},
      {"a folder", dir.Path()},
      {"a symbolic link", dir / "link"},
      {"a named pipe nobody reads", dir / "pipe"},
  };
  dir.Write("target", "kept");
  ASSERT_EQ(::symlink(dir.PathOf("target").c_str(), dir.PathOf("link").c_str()), 0);
  ASSERT_EQ(::mkfifo(dir.PathOf("pipe").c_str(), 0600), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    TFilePrinter printer(c.Path);
    EXPECT_EQ(Reduced(printer.Status()), 0x18);
  }
  TFilePrinter link(dir / "link");
  link.Send('x');
  EXPECT_EQ(dir.Read("target"), "kept");
}

TEST(FilePrinter, AWriteErrorReadsNotReadyAndTheByteIsSentOnceItCanBe) {
  // /dev/full refuses every write, as a full disk does.
  TFilePrinter full("/dev/full");
  ASSERT_EQ(Reduced(full.Status()), 0);
  full.Send('x');
  EXPECT_EQ(Reduced(full.Status()), 0x18);

  // A pipe whose reader comes and goes: the refused byte goes out first when
  // it is back.
  testing_support::TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.PathOf("pipe").c_str(), 0600), 0);
  int reader = ::open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  TFilePrinter printer(dir / "pipe");
  printer.BeginReport({});
  PrintBytes(printer, "ab");
  ::close(reader);
  printer.Send('c');
  EXPECT_EQ(Reduced(printer.Status()), 0x18);
  reader = ::open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  PrintBytes(printer, "d");
  printer.EndReport(true);
  char buffer[16] = {};
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0)), "cd");
}
