/*
 * Runs LoadSessionsForResults over a log in a temporary folder, with scripted keys to answer a box
 * if one is expected. A cut log has to raise one error box and still return its sessions; a whole
 * or missing one has to return without a box. The log and the request name the same test 7 and
 * class 5A.
 */
#include "session/session_loading.h"

#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"
#include "support/toolkit_harness.h"

using testing_support::TempFolder;
using testing_support::TToolkitHarness;

namespace {

std::string TwoSessions() {
  std::string log;
  for (const char* pupil : {"Ivanov", "Petrov"}) {
    const std::string stamp = testing_support::LogStamp(21, 12, 1997, 10, 30, 5);
    log += testing_support::StartRecord(pupil, "5A", 7, stamp);
    log += testing_support::RightRecord();
    log += testing_support::MarkRecord("5", stamp);
  }
  return log;
}

}  // namespace

TEST(SessionLoading, ADamagedLogIsReportedOnceAndWhatCameBeforeIsKept) {
  TempFolder dir;
  // Three bytes less cut into Petrov's mark record at the very end, so Ivanov's session comes
  // before the damage and Petrov's is kept but flagged Damaged.
  dir.Write("Statist.prn", TwoSessions().substr(0, TwoSessions().size() - 3));
  platform::TDiskFolder folder(dir.Path());
  TCurrentSelection selection;
  selection.CurrentClassName = "5A";
  int boxes = 0;
  TToolkitHarness h(TUiScript()
                        .Check([&](const TUiScreen& screen) {
                          boxes += screen.Shows("Произошло разрушение данных!");
                          EXPECT_EQ(screen.ModalTitle(), "Ошибка");
                        })
                        .Key(kbEnter));
  const auto list = LoadSessionsForResults(h.program, folder, 7, selection);
  EXPECT_EQ(boxes, 1);
  // The script holds a single Enter, so a second box would find no key left.
  EXPECT_TRUE(h.backend.Finished());
  EXPECT_EQ(list.Sessions.size(), 2u);
  EXPECT_TRUE(list.Sessions.back().Damaged);
}

TEST(SessionLoading, AWholeOrMissingLogShowsNoBox) {
  for (const bool exists : {true, false}) {
    TempFolder dir;
    if (exists) dir.Write("Statist.prn", TwoSessions());
    platform::TDiskFolder folder(dir.Path());
    TCurrentSelection selection;
    selection.CurrentClassName = "5A";
    TToolkitHarness h{TUiScript()};  // any box would end the run for want of input
    const auto list = LoadSessionsForResults(h.program, folder, 7, selection);
    EXPECT_EQ(list.Sessions.size(), exists ? 2u : 0u);
    EXPECT_FALSE(list.DataDamaged);
  }
}
