// Another program on the same data folder, in a child process of the test:
// it takes a lock of the folder and holds it until the test lets it go. Run
// as root, the test lets it hold the lock as another account (nobody), as a
// pupil of the lab would; the folder is then opened to other accounts
// (searchable by all) and the lock file made, writable for all as zunta
// makes it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/folder_lock.h"

namespace testing_support {

// Runs `body` in a child process; returns its pid.
pid_t Spawn(const std::function<int()>& body);
// 0 when the child ended with exit code 0; the signal's number + 1000 when killed.
int Outcome(pid_t child);

// The account other programs run as where the test may choose one.
inline constexpr unsigned kOtherAccount = 65534;

class OtherProgram {
 public:
  // Returns once the other program holds the lock of `name` on `folder`.
  OtherProgram(const std::filesystem::path& folder, std::string name, platform::TLockKind kind);
  ~OtherProgram() { LetGo(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  bool Held() const { return held_; }
  // True when it ran as another account.
  bool AsAnotherAccount() const { return otherAccount_; }
  // The program gives the lock up and ends.
  void LetGo();

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool held_ = false;
  bool otherAccount_ = false;
};

}  // namespace testing_support
