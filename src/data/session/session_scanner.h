// Reads the session log for the statistics as it comes off the disk, piece
// by piece in file order, keeping only the sessions asked for: so loading
// needs no copy of the log, and the memory it takes is that of the sessions
// kept, whatever the log's size. The pieces may be cut anywhere, even inside
// a record; the result is the same as for the whole log in one piece.
//
// What is read, and how damage and interrupted sessions are told, is as
// session_reader.h describes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/session/log_stamp.h"
#include "data/session/session_reader.h"

namespace session {

class TSessionScanner {
 public:
  // Keeps the sessions that `wanted` accepts.
  explicit TSessionScanner(TSessionWanted wanted);
  // Hands each session that `wanted` accepts to `take` the moment it is
  // read, instead of keeping it. The record handed over is the scanner's
  // own, filled afresh for every session so that its buffers serve them
  // all: a taker that keeps a session moves it out.
  TSessionScanner(TSessionWanted wanted, TSessionTaker take);

  // Reads the next piece of the log. True: the reading goes on with the
  // next piece (damage is stepped over, so it always does).
  bool Take(std::string_view piece);
  // The log has ended: closes what is still open and hands the list over.
  TSessionList Finish();
  // Hands over the sessions kept since the last call, which the list
  // Finish returns then leaves out: a caller that takes them after every
  // piece holds no more of the log than the sessions of one piece.
  std::vector<TSessionRecord> TakeSessions() { return std::exchange(list_.Sessions, {}); }

 private:
  enum class TPlace { kBetweenSessions, kInSession, kDamaged, kStopped };
  // How the records after a start record ended.
  enum class TSessionEnd { kEndRecord, kInterrupted, kCut, kBroken };

  // Reads the whole records at the front of `bytes`, which begins where the
  // reading stands; returns how many bytes it took. A record that `bytes`
  // holds only in part is left for later, unless the log ends with `bytes`.
  std::size_t Scan(std::string_view bytes, bool logEnds);
  // One step of the reading at `at` of `bytes`: the bytes taken (none only
  // when the place changed), or nothing when more bytes are needed first.
  std::optional<std::size_t> ScanStart(std::string_view bytes, std::size_t at, bool logEnds);
  std::optional<std::size_t> WalkSession(std::string_view bytes, std::size_t at, bool logEnds);
  std::optional<std::size_t> StepOver(std::string_view bytes, std::size_t at, bool logEnds);
  // Closes the open session, which ends at `end` in the log; its last
  // answer records, `lastAnswers`, follow those carried from earlier pieces.
  void CloseSession(TSessionEnd how, std::size_t end, std::string_view lastAnswers, std::string_view endText = {},
                    std::string_view endStamp = {});
  // The record of a session to keep: a new one in the list, or the one
  // handed over; HandOver passes it on once it is filled.
  TSessionRecord& KeptSession();
  void HandOver();
  // A damaged stretch begins at `begin` in the log; `sessionAt` is where the
  // damaged session, or the bytes that are no session, begin.
  void BeginDamage(TLogDamage how, std::size_t begin, std::size_t sessionAt);

  TSessionWanted wanted_;
  TSessionTaker take_;
  TSessionRecord handed_;
  TSessionList list_;
  // Where in the log the bytes not yet read begin, and where the session
  // read last began.
  std::size_t logPosition_ = 0;
  std::size_t sessionBegin_ = 0;
  TPlace place_ = TPlace::kBetweenSessions;
  // The front of a record cut by the end of the last piece.
  std::string carried_;

  // The open session, when it is one to keep.
  bool keep_ = false;
  std::string header_;
  std::uint8_t sessionTest_ = 0;
  TLogStamp start_;
  // The answer records of earlier pieces, as the log holds them, oldest
  // first; those of the piece the session ends in are read in place.
  std::string answerRecords_;
};

}  // namespace session
