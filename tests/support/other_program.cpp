/*
 * Forks a child process that tries a folder lock and keeps it, so a test can meet a lock held
 * elsewhere. Two pipes set the order: the constructor blocks until the child reports '1' or '0'
 * for the lock, and the child then blocks until LetGo writes a byte. LetGo also reaps the child.
 */
#include "support/other_program.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data_folder.h"

namespace testing_support {

pid_t Spawn(const std::function<int()>& body) {
  const pid_t child = fork();
  // _exit skips the exit handlers and stdio buffers inherited from the parent.
  if (child == 0) _exit(body());
  return child;
}

int Outcome(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  // Exit codes stop at 255, so SIGKILL (9), giving 1009, cannot be mistaken for one.
  if (WIFSIGNALED(status)) return 1000 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

OtherProgram::OtherProgram(const std::filesystem::path& folder, std::string name, platform::TLockKind kind) {
  otherAccount_ = ::geteuid() == 0;
  if (otherAccount_) {
    // The lock file as zunta makes it, in a folder other accounts can reach.
    platform::TDiskFolder(folder).LockFault();
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) ::chmod(folder.c_str(), (info.st_mode & 07777) | 0711);
  }
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) return;
  const bool asOther = otherAccount_;
  child_ = Spawn([&, asOther] {
    // The group changes first, because after setuid gives up root setgid would be refused.
    if (asOther && (::setgid(kOtherAccount) != 0 || ::setuid(kOtherAccount) != 0)) return 2;
    platform::TDiskFolder shared(folder);
    const auto lock = shared.Lock(name, kind, platform::TLockWait::kTry);
    const char held = lock ? '1' : '0';
    char c = 0;
    if (write(ready[1], &held, 1) != 1) return 3;
    return read(release[0], &c, 1) >= 0 ? 0 : 4;
  });
  ::close(ready[1]);
  ::close(release[0]);
  release_ = release[1];
  char held = 0;
  held_ = read(ready[0], &held, 1) == 1 && held == '1';
  ::close(ready[0]);
}

void OtherProgram::LetGo() {
  if (child_ < 0) return;
  const char c = 'x';
  [[maybe_unused]] const ssize_t written = write(release_, &c, 1);
  ::close(release_);
  Outcome(child_);
  child_ = -1;
  held_ = false;
}

}  // namespace testing_support
