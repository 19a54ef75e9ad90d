/*
 * Builds a log record for each of five command codes and checks that its second byte is the
 * expected kind: cmYes, for instance, has to come out as 1 and cmNo as 2.
 */
#include "session/log_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/commands.h"
#include "session/session_log.h"

namespace {

// The first byte of each record's text, as the file has it.
static_assert(session::lmStart == 26 && session::lmRight == 1 && session::lmWrong == 2 && session::lmAbort == 27 &&
              session::lmMark == 12);

TEST(LogKinds, EachCommandCodeGivesItsRecordKind) {
  struct Case {
    std::uint16_t code;
    char kind;
  };
  for (const Case c : {Case{::cmSessionStart, '\x1A'}, Case{::cmYes, '\x01'}, Case{::cmNo, '\x02'},
                       Case{::cmLeave, '\x1B'}, Case{::cmSessionMark, '\x0C'}}) {
    SCOPED_TRACE(c.code);
    const auto record =
        session::BuildLogRecord(c.code, {.Text = "4", .Test = 1, .PupilName = "P", .ClassName = "C"}, {});
    ASSERT_TRUE(record);
    // Guards the index below; a shorter record would be read past its end.
    ASSERT_GE(record->size(), 2u);
    EXPECT_EQ((*record)[1], c.kind);
  }
}

}  // namespace
