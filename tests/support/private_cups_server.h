// A CUPS scheduler of a test's own: configuration, spool, logs and socket in
// a fresh temporary folder, nothing read from or written to the machine's
// CUPS set-up. It needs root (the scheduler runs its jobs as lp) and cupsd.
//
// Its queues print through a private backend that copies every job to a file
// of the folder, so a test sees exactly the bytes a printer would get.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class PrivateCupsServer {
 public:
  // Why no server can be started here, or "" when one can.
  static std::string WhyUnavailable();

  PrivateCupsServer();  // starts it; Running() tells whether that worked
  ~PrivateCupsServer();
  PrivateCupsServer(const PrivateCupsServer&) = delete;
  PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

  bool Running() const { return pid_ > 0; }
  const std::string& Failure() const { return failure_; }
  // What clients give as the server: the path of its socket.
  const std::string& Socket() const { return socket_; }

  // Queues: without a driver (raw), or with a PPD whose filter passes the
  // PDF documents it takes on unchanged. Enabled and accepting.
  bool AddRawQueue(const std::string& name);
  bool AddDriverQueue(const std::string& name);
  bool Reject(const std::string& name);
  bool Accept(const std::string& name);
  bool Stop(const std::string& name);
  bool SetDefault(const std::string& name);

  // Waits (a few seconds at most) until the queue has completed that many
  // jobs; then what its printer received, all jobs in order.
  bool WaitForCompletedJobs(const std::string& name, int count) const;
  std::string Received(const std::string& name) const;
  int CompletedJobs(const std::string& name) const;
  std::string ErrorLog() const;

 private:
  bool Run(const std::vector<std::string>& argv);  // a CUPS command against this server
  std::filesystem::path dir_;
  std::string socket_;
  std::string failure_;
  pid_t pid_ = -1;
};

}  // namespace testing_support
