// Other accounts for the tests of a folder shared by a lab: a process of the
// test run under another user (fork, then its groups, group and user), and
// groups and users made for one test with the system's own tools (groupadd,
// useradd) and removed again afterwards. Both need root.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_command.h"

namespace testing_support {

struct TAccount {
  std::string Name;
  uid_t Uid = 0;
  gid_t Gid = 0;              // the primary group
  std::vector<gid_t> Groups;  // every group the account is in, the primary one too
};

// An account without a name or groups: "nobody" for the tests that need
// only someone other than the folder's owner.
TAccount Nobody();

struct TAccountRun {
  int ExitCode = -1;   // -1 when the child did not exit normally
  std::string Output;  // what the body returned
};

// Runs `body` in a child process as `account` (umask 022) and hands back
// what it returns; exit code 0 when it returned, 125 when the account could
// not be taken on.
TAccountRun RunAs(const TAccount& account, const std::function<std::string()>& body);

// Runs a program as `account` through setpriv, as an administrator would
// (its user, group and the groups the system gives it).
CommandResult RunCommandAs(const TAccount& account, std::vector<std::string> argv,
                           const std::vector<std::string>& environment = {});

// Groups and users named after a stem and this process, gone with the object.
class TTestAccounts {
 public:
  TTestAccounts();
  ~TTestAccounts();
  TTestAccounts(const TTestAccounts&) = delete;
  TTestAccounts& operator=(const TTestAccounts&) = delete;

  // The full name of the group or user made from `stem`.
  std::string NameOf(std::string_view stem) const;
  // A new group; nothing (and Error() says why) when it could not be made.
  std::optional<gid_t> AddGroup(std::string_view stem);
  // A new user with a group of its own, also in the groups `groupStems`
  // (made by AddGroup before).
  std::optional<TAccount> AddUser(std::string_view stem, const std::vector<std::string>& groupStems);
  const std::string& Error() const { return error_; }

 private:
  bool Run(const std::vector<std::string>& command);
  std::string prefix_;
  std::vector<std::string> users_, groups_;
  std::string error_;
};

}  // namespace testing_support
