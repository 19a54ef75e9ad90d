// Reports that fail at their end, printed through the real ports of the
// printing module of the build tree: every byte was taken, and then the PDF
// document cannot be put in place or the CUPS queue refuses the job. The
// teacher sees a box saying what failed, and nothing of the report is left
// under its name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "printers/open_printer.h"
#include "printers/printing_module.h"
#include "stats/results_dialog.h"
#include "stats/stats_world.h"
#include "support/immutable_file.h"
#include "support/layout_bytes.h"
#include "support/private_cups_server.h"

using namespace testing_support;

namespace {

const std::filesystem::path kBuild = ZUNTA_BINARY_DIR;

// The printing module as zunta loads it, with what it complains of kept.
struct TModule {
  std::vector<std::string> Complaints;
  platform::TPrintingModule Module{{kBuild / "zunta-printing.so"},
                                   [this](const std::string& why) { Complaints.push_back(why); }};
};

// What the screen showed at the end of the report.
struct TEndOfReport {
  std::string Title;  // of the box
  std::string Text;   // its text, UTF-8, lines split by CR
  bool StatusWindowGone = false;
  bool Saved = false;
};

// F5 on the results list of 5А, test 7, OK to the first warning; the box
// shown at the report's end is read (and pictured as `picture`) and closed
// with Enter, and the results list left.
TUiScript PrintTheResults(TEndOfReport& end, const char* picture) {
  TUiScript s;
  s.Key(kbF5).Key(kbEnter).Check([&end, picture](const TUiScreen& screen) {
    end.Title = screen.ModalTitle();
    const TViewInfo modal = screen.Modal();
    const TViewInfo* text = FindView(modal, "text");
    end.Text = text ? TextUtf8(*text) : "";
    end.StatusWindowGone = !screen.Shows("Информация выводится на принтер.");
    end.Saved = screen.SavePng(kBuild / picture);
  });
  s.Key(kbEnter);                        // OK in the box
  s.Key(kbEsc).Key(kbEnd).Key(kbEnter);  // "~В~ыход"
  return s;
}

void WriteClass(TStatsWorld& w) {
  w.data.Write("Clas3.dat", PupilFileUtf8({"Петров"}));
  w.data.Write("Statist.prn", StartRecordUtf8("Петров", "5А", 7, LogStamp(21, 12, 1997, 10, 30, 5)) + RightRecord() +
                                  MarkRecord('5', LogStamp(21, 12, 1997, 10, 41, 0)));
}

const std::vector<std::string> kFailedReport{"begin " + cp866::FromUtf8("5А") + " 7", "end completed", "failed"};

}  // namespace

TEST(FailedReports, APdfThatCannotBeMovedIntoPlaceIsToldAndTheFileBeforeStays) {
  TempFolder reports;
  const std::string why = TImmutableFile::WhyUnavailable(reports.Path());
  if (!why.empty()) GTEST_SKIP() << "Skipped: " << why;
  reports.Write("report.pdf", "the report before");
  const TImmutableFile kept(reports / "report.pdf");
  ASSERT_TRUE(kept.Held());
  TModule printing;
  const platform::TFixedClock clock({1997, 12, 21}, {10, 30, 5, 0});
  const std::unique_ptr<platform::TPrinterPort> pdf =
      platform::OpenPrinter(("pdf:" + reports.PathOf("report.pdf")).c_str(), clock, printing.Module);

  TEndOfReport end;
  TStatsWorld w(PrintTheResults(end, "print_failed_pdf.png"), *pdf);
  WriteClass(w);
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);

  EXPECT_TRUE(printing.Complaints.empty()) << printing.Complaints.front();
  EXPECT_EQ(end.Title, "Ошибка");
  EXPECT_EQ(end.Text,
            "Отчёт не выведен.\rФайл " + reports.PathOf("report.pdf") + " не записан: Operation not permitted.");
  EXPECT_TRUE(end.StatusWindowGone);
  EXPECT_TRUE(end.Saved);
  EXPECT_EQ(w.printer.events, kFailedReport);
  EXPECT_EQ(reports.Read("report.pdf"), "the report before");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(reports.Path()))
    names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"report.pdf"});
}

TEST(FailedReports, ACupsJobRefusedAfterTheReadinessCheckIsTold) {
  const std::string why = PrivateCupsServer::WhyUnavailable();
  if (!why.empty()) GTEST_SKIP() << "Skipped: " << why;
  PrivateCupsServer server;
  ASSERT_TRUE(server.Running()) << server.Failure();
  ASSERT_TRUE(server.AddRawQueue("dotmatrix")) << server.Failure();
  TModule printing;
  const platform::TPrintingPorts* ports = printing.Module.Ports();
  ASSERT_NE(ports, nullptr) << printing.Complaints.front();
  const std::unique_ptr<platform::TPrinterPort> cups =
      ports->OpenCups("dotmatrix", platform::TCupsDocumentFormat::kAutomatic, server.Socket());

  TEndOfReport end;
  TStatsWorld w(PrintTheResults(end, "print_failed_cups.png"), *cups);
  WriteClass(w);
  // The queue was found ready before the first byte; then it stops taking jobs.
  bool rejected = false;
  w.printer.onSend = [&] {
    if (!rejected) rejected = server.Reject("dotmatrix");
  };
  TResultsDialog dialog(w.context, 7);
  w.harness.Exec(dialog);

  ASSERT_TRUE(rejected) << server.Failure();
  EXPECT_EQ(end.Title, "Ошибка");
  EXPECT_EQ(end.Text.rfind("Отчёт не выведен.\rОчередь CUPS dotmatrix не приняла задание: ", 0), 0u) << end.Text;
  EXPECT_TRUE(end.StatusWindowGone);
  EXPECT_TRUE(end.Saved);
  EXPECT_EQ(w.printer.events, kFailedReport);
  EXPECT_EQ(server.CompletedJobs("dotmatrix"), 0);
  EXPECT_EQ(server.Received("dotmatrix"), "");
}
