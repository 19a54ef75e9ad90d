/*
 * Ties each record kind to the byte that opens its text, both as a constant and in a record
 * actually built.
 */
#include "data/session/log_kinds.h"

#include <gtest/gtest.h>

#include <string>

#include "data/session/session_log.h"

namespace {

using namespace session;

// The first byte of each record's text, as the file has it.
static_assert(lmStart == 26 && lmRight == 1 && lmWrong == 2 && lmAbort == 27 && lmMark == 12);

TEST(LogKinds, EachKindBeginsTheTextOfItsRecord) {
  struct Case {
    TLogKind kind;
    char firstByte;
  };
  for (const Case c : {Case{lmStart, '\x1A'}, Case{lmRight, '\x01'}, Case{lmWrong, '\x02'}, Case{lmAbort, '\x1B'},
                       Case{lmMark, '\x0C'}}) {
    SCOPED_TRACE(int{c.firstByte});
    const auto record = BuildLogRecord(c.kind, {.Text = "4", .Test = 1, .PupilName = "P", .ClassName = "C"}, {});
    ASSERT_TRUE(record);
    // Byte 0 is the length and byte 1 the kind, so two bytes must exist before the kind is read.
    ASSERT_GE(record->size(), 2u);
    EXPECT_EQ((*record)[1], c.firstByte);
  }
}

}  // namespace
