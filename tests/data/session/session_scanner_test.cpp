#include "data/session/session_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "data/session/session_log.h"
#include "data/session/session_reader.h"
#include "platform/data_folder.h"
#include "support/layout_bytes.h"
#include "support/temp_folder.h"

namespace session {
namespace {

using namespace testing_support;

// Everything a list says, as text, so two lists can be compared whole.
std::string Describe(const TSessionList& list) {
  std::ostringstream out;
  out << "damaged " << list.DataDamaged << " how " << static_cast<int>(list.Damage) << " at " << list.DamageAt << "\n";
  for (const TDamagedStretch& stretch : list.Stretches)
    out << "stretch " << static_cast<int>(stretch.How) << " " << stretch.Begin << ".." << stretch.End << "\n";
  for (const TSessionRecord& s : list.Sessions) {
    out << s.Header << " test " << int{s.Test} << " start " << s.Start.Day << "." << s.Start.Month << "."
        << s.Start.Year << " " << s.Start.Hour << ":" << s.Start.Minute << ":" << s.Start.Second << " end " << s.End.Day
        << "." << s.End.Minute << "." << s.End.Second << " interrupted " << s.Interrupted << " damaged " << s.Damaged
        << " at " << s.Begin << "+" << s.Length << " texts";
    for (const std::string_view text : s.Answers) out << " [" << text << "]";
    out << "\n";
  }
  return out.str();
}

// The sessions of test 7 taken by class 5A.
bool Of7And5A(std::uint8_t test, std::string_view header) { return test == 7 && header.ends_with(" (5A)"); }

// The log read in pieces of `pieceSize`: the sessions kept in the list, or
// handed over as they are read and copied out of the scanner's record.
TSessionList InPieces(std::string_view log, std::size_t pieceSize, bool handedOver = false) {
  std::vector<TSessionRecord> taken;
  TSessionScanner scanner = handedOver ? TSessionScanner(Of7And5A, [&](TSessionRecord&& s) { taken.push_back(s); })
                                       : TSessionScanner(Of7And5A);
  for (std::size_t at = 0; at < log.size(); at += pieceSize)
    if (!scanner.Take(log.substr(at, pieceSize))) break;
  TSessionList list = scanner.Finish();
  if (handedOver) {
    EXPECT_TRUE(list.Sessions.empty());
    list.Sessions = std::move(taken);
  }
  return list;
}

// A log of kept and other sessions: ended by a mark or an abort, one left
// without an end record, long and empty answers.
std::string MixedLog() {
  const std::string start = LogStamp(21, 12, 1997, 10, 30, 5), end = LogStamp(21, 12, 1997, 10, 41, 0);
  return StartRecord("Ivanov", "5A", 7, start) + RightRecord() + WrongRecord("12") + MarkRecord("3", end) +
         StartRecord("Petrov", "5B", 7, start) + WrongRecord(std::string(200, 'x')) + AbortRecord(end) +
         StartRecord("Sidorov", "5A", 7, start) + RightRecord() + WrongRecord("") +
         StartRecord("Orlov", "5A", 3, start) + RightRecord() + MarkRecord("5", end) +
         StartRecord("Kuzina", "5A", 7, start) + WrongRecord(std::string(254, 'y')) + RightRecord() +
         MarkRecord("4", end);
}

// The log cut after every byte, read in pieces of every kind of size: the
// same sessions, the same damage as the whole log in one piece.
TEST(SessionScanner, PiecesCutAnywhereReadLikeTheWholeLog) {
  const std::string log = MixedLog();
  for (std::size_t length = 0; length <= log.size(); ++length) {
    const std::string_view cut = std::string_view(log).substr(0, length);
    const std::string whole = Describe(ReadSessions(cut, 7, "5A"));
    for (const std::size_t pieceSize : {1u, 2u, 3u, 5u, 13u, 64u, 271u, 1000u})
      for (const bool handedOver : {false, true})
        ASSERT_EQ(Describe(InPieces(cut, pieceSize, handedOver)), whole)
            << "cut to " << length << ", pieces of " << pieceSize << (handedOver ? ", handed over" : "");
  }
}

TEST(SessionScanner, TheWholeLogKeepsTheSessionsOfTheTestAndClass) {
  const TSessionList list = ReadSessions(MixedLog(), 7, "5A");
  EXPECT_FALSE(list.DataDamaged);
  ASSERT_EQ(list.Sessions.size(), 3u);
  EXPECT_EQ(list.Sessions[0].Answers.size(), 3u);
  EXPECT_TRUE(list.Sessions[1].Interrupted);
  EXPECT_EQ(list.Sessions[2].Answers.front(), MarkText("4"));
}

// Damage is stepped over whatever the pieces: every piece is taken, and the
// sessions after the damage are read as from the whole log.
TEST(SessionScanner, StepsOverDamageInPiecesCutAnywhere) {
  const std::string junk = Counted(RightText()) + std::string(5000, 'z') + "\x05\x1A";
  const std::string log = MixedLog() + junk + MixedLog();
  const TSessionList whole = ReadSessions(log, 7, "5A");
  ASSERT_EQ(
      whole.Stretches,
      (std::vector<TDamagedStretch>{{TLogDamage::kNotASession, MixedLog().size(), MixedLog().size() + junk.size()}}));
  ASSERT_EQ(whole.Sessions.size(), 2 * ReadSessions(MixedLog(), 7, "5A").Sessions.size());
  for (const std::size_t pieceSize : {1u, 7u, 100u, 300u}) {
    SCOPED_TRACE("pieces of " + std::to_string(pieceSize));
    TSessionScanner scanner(Of7And5A);
    for (std::size_t at = 0; at < log.size(); at += pieceSize)
      EXPECT_TRUE(scanner.Take(std::string_view(log).substr(at, pieceSize)));
    EXPECT_EQ(Describe(scanner.Finish()), Describe(whole));
    EXPECT_EQ(Describe(InPieces(log, pieceSize, true)), Describe(whole));
  }
}

// Read from the disk in the folder's pieces, a log of many of them.
TEST(SessionScanner, LoadSessionsReadsALongLogFromTheDisk) {
  std::string log;
  while (log.size() < 300000) log += MixedLog();
  TempFolder temp;
  temp.Write(std::string(kSessionLogName), log);
  platform::TDiskFolder folder(temp.Path());
  EXPECT_EQ(Describe(LoadSessions(folder, 7, "5A")), Describe(ReadSessions(log, 7, "5A")));
  EXPECT_EQ(LoadSessions(folder, 7, "5A").Sessions.size(), 3 * (log.size() / MixedLog().size()));
}

// Sessions handed over as they are read: the same sessions in the same
// order, with damage in the middle of a log of many pieces; and the sessions
// taken out after each piece are no longer in the scanner's list.
TEST(SessionScanner, StreamedSessionsAreTheLoadedOnes) {
  const std::string junk = Counted(RightText()) + std::string(5000, 'z') + "\x05\x1A";
  std::string log;
  while (log.size() < 300000) log += MixedLog();
  log += junk + MixedLog() + StartRecord("Last", "5A", 7, LogStamp(21, 12, 1997, 11, 0, 0)) + RightRecord();
  TempFolder temp;
  temp.Write(std::string(kSessionLogName), log);
  platform::TDiskFolder folder(temp.Path());
  TSessionList streamed;
  const TSessionList rest =
      StreamSessionsWhere(folder, Of7And5A, [&](TSessionRecord&& session) { streamed.Sessions.push_back(session); });
  EXPECT_TRUE(rest.Sessions.empty());
  streamed.DataDamaged = rest.DataDamaged;
  streamed.Damage = rest.Damage;
  streamed.DamageAt = rest.DamageAt;
  streamed.Stretches = rest.Stretches;
  EXPECT_EQ(Describe(streamed), Describe(LoadSessions(folder, 7, "5A")));
  EXPECT_TRUE(streamed.Sessions.back().Interrupted);

  TSessionScanner scanner(Of7And5A);
  scanner.Take(MixedLog() + StartRecord("Open", "5A", 7, LogStamp(21, 12, 1997, 11, 0, 0)) + RightRecord());
  EXPECT_EQ(scanner.TakeSessions().size(), 3u);  // the fourth is still open
  EXPECT_EQ(scanner.Finish().Sessions.size(), 1u);
}

}  // namespace
}  // namespace session
