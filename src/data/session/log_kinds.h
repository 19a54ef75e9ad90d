// The kinds of the session log's records. Each record's text begins with the
// byte of its kind, and a record to be written is named by its kind.
#pragma once

namespace session {

// First byte of a record's text. Plain values of their own type, so that
// they compare with the bytes of a text read back, while a writer asked for
// a record takes nothing but a kind.
enum TLogKind : char {
  lmStart = '\x1A',  // pupil " (" class ")", then test byte and stamp
  lmRight = '\x01',  // nothing more
  lmWrong = '\x02',  // the answer given
  lmAbort = '\x1B',  // then a stamp
  lmMark = '\x0C',   // the mark digit, then a stamp
};

}  // namespace session
