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

#include "data/session/log_stamp.h"
#include "data/session/session_reader.h"

namespace session {

class TSessionScanner {
 public:
  // Keeps the sessions that `wanted` accepts.
  explicit TSessionScanner(TSessionWanted wanted);

  // Reads the next piece of the log. False once reading has stopped at
  // damage, so the rest of the log need not be handed over.
  bool Take(std::string_view piece);
  // The log has ended: closes what is still open and hands the list over.
  TSessionList Finish();

 private:
  enum class TPlace { kBetweenSessions, kInSession, kStopped };
  // How the records after a start record ended.
  enum class TSessionEnd { kEndRecord, kInterrupted, kCut };

  // Reads the whole records at the front of `bytes`, which begins at a
  // record; returns how many bytes they took. A record that `bytes` holds
  // only in part is left for later, unless the log ends with `bytes`.
  std::size_t Scan(std::string_view bytes, bool logEnds);
  // Reads the start record at the front of `bytes`; its length, or 0 when it
  // is not whole yet or reading has stopped.
  std::size_t ScanStart(std::string_view bytes, bool logEnds);
  // Walks the records of the open session up to its end record, which it
  // reads, or up to the next start record, which closes the session unread,
  // or as far as whole records go; returns the bytes walked.
  std::size_t WalkSession(std::string_view bytes);
  void CloseSession(TSessionEnd how, std::string_view endText = {}, std::string_view endStamp = {});
  // Reading stops at damage of the given kind in the session begun last.
  void Damaged(TLogDamage how);

  TSessionWanted wanted_;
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
  std::string answerRecords_;  // as the log holds them, oldest first
};

}  // namespace session
