/*
 * Runs code or programs under another account and makes throwaway users and groups for that. RunAs
 * forks, takes on the account in the child and brings the body's string back through a pipe, while
 * RunCommandAs puts setpriv in front of a command line. TTestAccounts notes the names it has made
 * in two lists, from which its destructor deletes the users first and then the groups still there.
 * A group has to be added before the users that join it, since useradd is given its name.
 */
#include "support/test_accounts.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/run_command.h"

namespace testing_support {
namespace {

// useradd and groupadd of other tests running at the same time hold the
// account files' locks for a moment; tried again meanwhile.
constexpr int kTries = 100;

// A pipe may take only part of the bytes at once, so the loop goes on from `done`. EINTR is tried
// again; another error or a zero return gives false.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

TAccount Nobody() { return {"", 65534, 65534, {}}; }

TAccountRun RunAs(const TAccount& account, const std::function<std::string()>& body) {
  TAccountRun run;
  int fds[2];
  if (::pipe(fds) != 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    ::umask(022);
    // The groups and the group id go first: once the user id is no longer root's, the process may
    // not change them any more.
    if (::setgroups(account.Groups.size(), account.Groups.data()) != 0 ||
        ::setresgid(account.Gid, account.Gid, account.Gid) != 0 ||
        ::setresuid(account.Uid, account.Uid, account.Uid) != 0)
      ::_exit(125);
    const bool written = WriteAll(fds[1], body());
    ::_exit(written ? 0 : 124);
  }
  ::close(fds[1]);
  // Without a child the result keeps its defaults: exit code -1 and no output.
  if (child < 0) {
    ::close(fds[0]);
    return run;
  }
  // Reads to the end before waiting. A child with more output than the pipe holds blocks until
  // someone reads, so waiting first would hang both. The end is seen only because the parent has
  // closed its own write end above.
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.Output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

CommandResult RunCommandAs(const TAccount& account, std::vector<std::string> argv,
                           const std::vector<std::string>& environment) {
  // setpriv looks the groups up by the user, so account.Groups plays no part here, unlike in
  // RunAs.
  argv.insert(argv.begin(), {"setpriv", "--reuid=" + std::to_string(account.Uid),
                             "--regid=" + std::to_string(account.Gid), "--init-groups"});
  return RunCommand(argv, environment);
}

// The process number keeps tests running side by side apart: in process 1234 the stem "lab"
// becomes "zt1234xlab".
TTestAccounts::TTestAccounts() : prefix_("zt" + std::to_string(::getpid()) + "x") {}

TTestAccounts::~TTestAccounts() {
  for (const std::string& user : users_) Run({"userdel", user});
  // A user's own group went with it where the system is set up so; any left goes now.
  for (const std::string& group : groups_)
    if (::getgrnam(group.c_str())) Run({"groupdel", group});
}

std::string TTestAccounts::NameOf(std::string_view stem) const { return prefix_ + std::string(stem); }

// Each failure is tried again, whatever its cause, so a lasting one costs 100 pauses of 50 ms,
// about five seconds, before error_ gets the last attempt's message.
bool TTestAccounts::Run(const std::vector<std::string>& command) {
  CommandResult result;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    result = RunCommand(command);
    if (result.exitCode == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error_ = command[0] + " " + command.back() + ": " + result.errors;
  return false;
}

std::optional<gid_t> TTestAccounts::AddGroup(std::string_view stem) {
  const std::string name = NameOf(stem);
  if (!Run({"groupadd", name})) return std::nullopt;
  // Noted before the lookup, so the destructor removes the group even if the lookup fails.
  groups_.push_back(name);
  const group* found = ::getgrnam(name.c_str());
  if (!found) return std::nullopt;
  return found->gr_gid;
}

std::optional<TAccount> TTestAccounts::AddUser(std::string_view stem, const std::vector<std::string>& groupStems) {
  const std::string name = NameOf(stem);
  std::string groups;
  for (const std::string& group : groupStems) groups += (groups.empty() ? "" : ",") + NameOf(group);
  std::vector<std::string> command = {"useradd", "--no-create-home", "--user-group", "--shell", "/usr/sbin/nologin"};
  if (!groups.empty()) command.insert(command.end(), {"--groups", groups});
  command.push_back(name);
  if (!Run(command)) return std::nullopt;
  users_.push_back(name);
  groups_.insert(groups_.begin(), name);  // its own group
  const passwd* found = ::getpwnam(name.c_str());
  if (!found) return std::nullopt;
  TAccount account{name, found->pw_uid, found->pw_gid, {}};
  int count = 64;
  account.Groups.resize(static_cast<std::size_t>(count));
  // `count` goes in as the room for 64 ids and comes back as the number found, to which the list
  // is then cut. An account in more groups gives -1 and so no result.
  if (::getgrouplist(name.c_str(), account.Gid, account.Groups.data(), &count) < 0) return std::nullopt;
  account.Groups.resize(static_cast<std::size_t>(count));
  return account;
}

}  // namespace testing_support
