#include "printers/file_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

// The lines sent before the teacher cancelled go out, though the port still
// held them.
TEST(FilePrinter, ACancelledReportKeepsWhatWasPrinted) {
  testing_support::TempFolder dir;
  TFilePrinter printer(dir / "out.prn");
  printer.BeginReport({});
  PrintBytes(printer, "ha");
  PrintBytes(printer, "lf");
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
  link.Send("x");
  link.Push();
  EXPECT_EQ(dir.Read("target"), "kept");
}

// The port holds the lines it is sent and writes them in large pieces, or
// when pushed at the end of a report: a write that fails shows in the status
// read after it, and what it did not write goes out first once it can.
TEST(FilePrinter, AWriteErrorReadsNotReadyAndTheBytesAreSentOnceTheyCanBe) {
  // /dev/full refuses every write, as a full disk does.
  TFilePrinter full("/dev/full");
  ASSERT_EQ(Reduced(full.Status()), 0);
  full.Send("x\r\n");
  EXPECT_EQ(Reduced(full.Status()), 0);  // held, not written yet
  full.Push();
  EXPECT_EQ(Reduced(full.Status()), 0x18);

  // A pipe whose reader comes and goes: the refused line goes out first when
  // it is back, once.
  testing_support::TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.PathOf("pipe").c_str(), 0600), 0);
  int reader = ::open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  TFilePrinter printer(dir / "pipe");
  printer.BeginReport({});
  PrintBytes(printer, "ab\r\n");
  printer.Push();
  ::close(reader);  // and what the pipe held with it
  PrintBytes(printer, "cd\r\n");
  printer.Push();
  EXPECT_EQ(Reduced(printer.Status()), 0x18);
  EXPECT_EQ(Reduced(printer.Status()), 0x18);  // the teacher's OK while it is still away
  reader = ::open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  PrintBytes(printer, "e\r\n");
  printer.EndReport(true);
  char buffer[16] = {};
  const ssize_t n = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0)), "cd\r\ne\r\n");
}

// A piece the descriptor takes only in part: the status reads busy, and the
// next write begins with the first byte the last one left.
TEST(FilePrinter, APartWrittenPieceGoesOnWithItsFirstByteNotWritten) {
  constexpr int kPipeHolds = 4096;
  testing_support::TempFolder dir;
  ASSERT_EQ(::mkfifo(dir.PathOf("pipe").c_str(), 0600), 0);
  const int reader = ::open(dir.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(::fcntl(reader, F_SETPIPE_SZ, kPipeHolds), kPipeHolds);
  TFilePrinter printer(dir / "pipe");
  printer.BeginReport({});
  std::string line;
  for (int i = 0; i < kPipeHolds + 100; ++i) line += static_cast<char>('a' + i % 26);
  PrintBytes(printer, line);
  printer.Push();
  EXPECT_EQ(Reduced(printer.Status()), 0x80);  // busy only: polled without a box
  std::string received(2 * kPipeHolds, '\0');
  ssize_t n = ::read(reader, received.data(), received.size());
  ASSERT_EQ(n, kPipeHolds);
  EXPECT_EQ(Reduced(printer.Status()), 0);
  n += ::read(reader, received.data() + n, received.size() - static_cast<std::size_t>(n));
  received.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(received, line);
  EXPECT_EQ(printer.EndReport(true).Failure, "");
  ::close(reader);
}

// The end of a completed report waits for its last bytes: a printer that does
// not take them fails the report, which says so; a cancelled report drops them.
TEST(FilePrinter, AReportWhoseLastBytesAreNotTakenFailsAtItsEnd) {
  constexpr int kPipeHolds = 4096;  // the least a pipe can be made to hold
  testing_support::TempFolder dir;
  struct {
    const char* Description;
    const char* Pipe;  // a pipe nobody reads, or none: /dev/full, which refuses every write as a full disk does
    int Bytes;         // sent as the last bytes of a report are, after the last status read
    bool Completed;
    const char* Failure;
  } const cases[] = {
      {"refused", nullptr, 1, true, "Принтер не принял конец отчёта"},
      {"never taken", "pipe", kPipeHolds + 1, true, "Принтер не принял конец отчёта"},
      {"cancelled", "cancelled", kPipeHolds + 1, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Description);
    int reader = -1;
    if (c.Pipe) {
      ASSERT_EQ(::mkfifo(dir.PathOf(c.Pipe).c_str(), 0600), 0);
      reader = ::open(dir.PathOf(c.Pipe).c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
      ASSERT_EQ(::fcntl(reader, F_SETPIPE_SZ, kPipeHolds), kPipeHolds);
    }
    TFilePrinter printer(c.Pipe ? dir / c.Pipe : std::filesystem::path("/dev/full"), std::chrono::milliseconds(50));
    printer.BeginReport({"9A", 5});
    ASSERT_EQ(Reduced(printer.Status()), 0);
    printer.Send(std::string(static_cast<std::size_t>(c.Bytes), 'x'));
    EXPECT_EQ(printer.EndReport(c.Completed).Failure, c.Failure);
    if (reader >= 0) ::close(reader);
  }
  TFilePrinter file(dir / "out.prn");
  file.BeginReport({"9A", 5});
  PrintBytes(file, "whole");
  EXPECT_EQ(file.EndReport(true).Failure, "");
}
