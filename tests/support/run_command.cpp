/*
 * Starts a child with its standard output on a pipe and its standard error on an unnamed temporary
 * file, reads the pipe to its end, then waits for the child and reads the file back. Waiting
 * before reading could block for good once the child had filled the pipe. The program search at
 * the end walks the PATH itself and starts nothing.
 */
#include "support/run_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

extern char** environ;

namespace testing_support {

CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  CommandResult result;
  int pipeFds[2];
  if (argv.empty() || ::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), environment.begin(), environment.end());
  std::vector<char*> env;
  // The pointers are taken only now that envStrings has stopped growing; a reallocation would move
  // the strings and leave earlier pointers dangling.
  for (auto& e : envStrings) env.push_back(e.data());
  env.push_back(nullptr);

  // Standard error goes to a file, so that neither pipe can fill while the
  // other is read.
  char errorsName[] = "/tmp/zunta-command-XXXXXX";
  const int errorsFd = ::mkostemp(errorsName, O_CLOEXEC);
  // The open descriptor keeps the file alive without its name, so nothing has to be deleted later.
  if (errorsFd >= 0) ::unlink(errorsName);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  if (errorsFd >= 0) posix_spawn_file_actions_adddup2(&actions, errorsFd, STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    if (errorsFd >= 0) ::close(errorsFd);
    return result;
  }
  char buffer[4096];
  // End of file comes only when every write end is closed, which is why the parent has already
  // closed its own copy.
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (errorsFd >= 0) {
    ssize_t n;
    off_t offset = 0;
    // The child's writes moved the file position that both descriptors share, so the reading keeps
    // an offset of its own, starting at 0.
    while ((n = ::pread(errorsFd, buffer, sizeof buffer, offset)) > 0) {
      result.errors.append(buffer, static_cast<std::size_t>(n));
      offset += n;
    }
    ::close(errorsFd);
  }
  return result;
}

bool HasProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

}  // namespace testing_support
