// `zunta-data forget --class C --pupil NAME [--yes]`: erases one pupil's
// results (a pupil who leaves the school, a parent's request): the pupil's
// sessions go from Statist.prn and from Statist.bak, and their side records
// from Statist.jsl (pupil_erasure.h); every other byte of those files stays.
//
// It shows how many sessions it will remove and asks (--yes: does not ask),
// then, under the log's lock, does exactly that:
//   - a session of the pupil under way (its journal's program holds the
//     journal's lock) refuses it, before the question and again under the
//     lock: the session would reach the log after the erasure;
//   - the pupil's sessions that wait in the journals of stopped programs are
//     counted with the rest, and taken into the log first (as any zunta's
//     start would), so that they go too and never come back;
//   - when what it would remove changed since the question, nothing is
//     removed and the command is to be run again;
//   - files it cannot reach are named: a journal taken in whose file another
//     account keeps, and nothing of copies made outside the program.
// Nothing is changed when it is refused, when the answer is not yes, or when
// there is no answer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/data_folder.h"

namespace datatool {

struct TForgetRequest {
  std::string ClassName;   // cp866
  std::string PupilName;   // cp866
  bool Confirmed = false;  // --yes: no question
};

struct TForgetIo {
  platform::TConsole& Out;  // what is removed, the question, the outcome
  // A message for standard error (cp866, without the program's name).
  std::function<void(std::string_view message)> Say;
  // The answer typed (cp866), or nothing when the input ended.
  std::function<std::optional<std::string>()> ReadAnswer;
};

// The exit code.
int RunForget(platform::TDiskFolder& folder, const TForgetRequest& request, const TForgetIo& io);

// Whether an answer means yes: "да", "д", "yes", "y", in any case, with
// blanks around.
bool IsYes(std::string_view answer);

}  // namespace datatool
