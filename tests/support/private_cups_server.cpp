/*
 * Starts a cupsd process inside a temporary folder and drives it with the CUPS command line tools
 * and client library. The constructor lays out the folder, writes the scripts and configuration,
 * forks the scheduler and polls its socket until it answers. Queues added afterwards send their
 * jobs to a capture script, which appends them to one file per queue, and the tests read that file
 * back. The destructor stops the process before it deletes the folder. The socket path is the link
 * between all steps: the configuration listens on it and each command names it.
 */
#include "support/private_cups_server.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "support/run_command.h"

namespace testing_support {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kSystemCupsExec = "/usr/lib/cups/daemon/cups-exec";
// Limits both the wait for the server to answer and the wait for jobs to complete.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

void WriteFile(const std::filesystem::path& path, const std::string& text, mode_t mode = 0644) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement. The
  // chmod that follows then sets the exact mode, whatever the umask left.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  ::chmod(path.c_str(), mode);
}

// A file that cannot be opened reads as an empty string, so a queue that has printed nothing yet
// simply has received "".
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the job to the file the device URI names: capture:/path.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
[ $# -eq 0 ] && exit 0
out="${DEVICE_URI#capture:}"
if [ $# -ge 6 ]; then cat "$6" >> "$out"; else cat >> "$out"; fi
)";

// CUPS passes a filter the job's file as sixth argument, or sends the data on standard input when
// there is none; both ways must end in the same bytes.
constexpr const char* kPassThroughFilter = R"(#!/bin/sh
if [ $# -ge 6 ]; then exec cat "$6"; else exec cat; fi
)";

// The cupsFilter line ties the queue to the script above: it takes application/pdf at cost 0, and
// its last word must match the file name under bin/filter.
constexpr const char* kPassThroughPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFPASS.PPD"
*Manufacturer: "Test"
*Product: "(PDF pass-through)"
*ModelName: "PDF pass-through"
*ShortNickName: "PDF pass-through"
*NickName: "PDF pass-through"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter: "application/pdf 0 passthrough"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)PPD";

}  // namespace

std::string PrivateCupsServer::WhyUnavailable() {
  if (::geteuid() != 0) return "a private CUPS server needs root (its jobs run as the user lp)";
  if (::access(kCupsd, X_OK) != 0) return "cupsd is not installed (package cups-daemon)";
  if (::access(kSystemCupsExec, X_OK) != 0) return "cups-exec is not installed (package cups-daemon)";
  if (!HasProgram("lpadmin")) return "lpadmin is not installed (package cups-client)";
  if (!::getpwnam("lp")) return "there is no user lp to run the jobs";
  return {};
}

PrivateCupsServer::PrivateCupsServer() {
  // mkdtemp replaces the six X characters in place, so the string has to be writable and holds the
  // real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "zunta-cups-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    failure_ = "cannot make a temporary folder";
    return;
  }
  // Set only once the folder exists; the destructor takes an empty dir_ to mean there is nothing
  // to delete.
  dir_ = pattern;
  // The jobs run as lp and must reach their files.
  ::chmod(dir_.c_str(), 0755);
  // These names are repeated in the configuration below, so a change here has to be made there
  // too. The bin folders follow the layout cupsd expects under its ServerBin.
  for (const char* sub :
       {"spool", "tmp", "cache", "state", "ssl", "log", "bin", "bin/backend", "bin/filter", "bin/daemon", "out"})
    std::filesystem::create_directories(dir_ / sub);
  ::chmod((dir_ / "out").c_str(), 0777);
  ::chmod((dir_ / "tmp").c_str(), 01777);
  // ServerBin is moved into this folder, and cupsd looks for its helper cups-exec under it, so the
  // system's copy is linked in.
  std::filesystem::create_symlink(kSystemCupsExec, dir_ / "bin/daemon/cups-exec");
  WriteFile(dir_ / "bin/backend/capture", kCaptureBackend, 0700);  // 0700: runs as root
  WriteFile(dir_ / "bin/filter/passthrough", kPassThroughFilter, 0755);
  WriteFile(dir_ / "passthrough.ppd", kPassThroughPpd);
  socket_ = (dir_ / "cups.sock").string();

  const std::string d = dir_.string();
  // The socket is the only Listen line, so no network port is opened. Access is open without
  // authentication, so the commands never stop to ask for a password.
  WriteFile(dir_ / "cupsd.conf",
            "LogLevel warn\n"
            "Listen " +
                socket_ +
                "\n"
                "Browsing No\n"
                "BrowseLocalProtocols none\n"
                "DefaultShared No\n"
                "WebInterface No\n"
                "DefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow from all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow from all\n  </Limit>\n</Policy>\n");
  // Each path cupsd would otherwise take from its built-in defaults is pointed into the temporary
  // folder, which keeps this server apart from the machine's own.
  WriteFile(dir_ / "cups-files.conf", "ServerRoot " + d +
                                          "\n"
                                          "RequestRoot " +
                                          d +
                                          "/spool\n"
                                          "TempDir " +
                                          d +
                                          "/tmp\n"
                                          "CacheDir " +
                                          d +
                                          "/cache\n"
                                          "StateDir " +
                                          d +
                                          "/state\n"
                                          "ServerKeychain " +
                                          d +
                                          "/ssl\n"
                                          "ServerBin " +
                                          d +
                                          "/bin\n"
                                          "Printcap " +
                                          d +
                                          "/printcap\n"
                                          "AccessLog " +
                                          d +
                                          "/log/access_log\n"
                                          "ErrorLog " +
                                          d +
                                          "/log/error_log\n"
                                          "PageLog " +
                                          d +
                                          "/log/page_log\n"
                                          "CreateSelfSignedCerts no\n"
                                          "FileDevice Yes\n"
                                          "User lp\nGroup lp\nSystemGroup root\n");

  // Built before the fork, so that the child only has to pass ready pointers between fork and
  // exec.
  const std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
  const std::string output = (dir_ / "log/cupsd.out").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Ends with the test program, even one that crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int in = ::open("/dev/null", O_RDONLY);
    // What cupsd prints before it has opened its own log lands in this file, which the constructor
    // quotes if the server ends early.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
        ::dup2(out, STDERR_FILENO) < 0)
      ::_exit(127);
    ::execl(kCupsd, kCupsd, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (pid < 0) {
    failure_ = "cannot start cupsd";
    return;
  }
  pid_ = pid;

  // Ready once it answers on its socket.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // Each turn first looks whether the process has died and only then tries to connect, so a bad
  // start is reported at once instead of after the full wait.
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The process has been reaped and its pid may be reused, so it is forgotten here; the
      // destructor then sends no signal and Running() is false.
      pid_ = -1;
      failure_ = "cupsd ended at once: " + ReadFile(dir_ / "log/cupsd.out") + ErrorLog();
      return;
    }
    // A host that starts with a slash is taken as a domain socket, which leaves the port of 0
    // unused. The attempt is given up after 1000 milliseconds.
    if (http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr)) {
      httpClose(http);
      return;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  failure_ = "cupsd did not answer: " + ErrorLog();
}

PrivateCupsServer::~PrivateCupsServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // The server gets ten seconds to end by itself, then is killed. It is reaped in either case
    // before the folder goes, since a live server would still be writing there.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
  }
  // The overload with an error code reports trouble without throwing, as an exception must not
  // leave a destructor.
  std::error_code ec;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

// Success leaves failure_ as it was, so Failure() keeps the message of the latest command that
// failed.
bool PrivateCupsServer::Run(const std::vector<std::string>& argv) {
  const CommandResult result = RunCommand(argv);
  // lpadmin warns that drivers and raw queues are deprecated; only failures count.
  if (result.exitCode != 0) failure_ = argv[0] + ": " + result.errors;
  return result.exitCode == 0;
}

bool PrivateCupsServer::AddRawQueue(const std::string& name) {
  // The place of -E matters: after -p it enables the queue and makes it accept jobs, while before
  // -p lpadmin reads it as a request for encryption. A queue "raw" gets the capture file out/raw.
  return Run({"lpadmin", "-h", socket_, "-p", name, "-v", "capture:" + (dir_ / "out" / name).string(), "-E"});
}

bool PrivateCupsServer::AddDriverQueue(const std::string& name) {
  return Run({"lpadmin", "-h", socket_, "-p", name, "-v", "capture:" + (dir_ / "out" / name).string(), "-P",
              (dir_ / "passthrough.ppd").string(), "-E"});
}

bool PrivateCupsServer::Reject(const std::string& name) { return Run({"cupsreject", "-h", socket_, name}); }

bool PrivateCupsServer::Accept(const std::string& name) { return Run({"cupsaccept", "-h", socket_, name}); }

// Unlike Reject, which turns new jobs away, this halts printing while the queue goes on taking
// jobs in.
bool PrivateCupsServer::Stop(const std::string& name) { return Run({"cupsdisable", "-h", socket_, name}); }

bool PrivateCupsServer::SetDefault(const std::string& name) { return Run({"lpadmin", "-h", socket_, "-d", name}); }

int PrivateCupsServer::CompletedJobs(const std::string& name) const {
  http_t* http = httpConnect2(socket_.c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
  if (!http) return -1;
  cups_job_t* jobs = nullptr;
  // The 0 asks for the jobs of all users. On an error the count is negative, so the loop below
  // does not run and the result is 0.
  const int count = cupsGetJobs2(http, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_COMPLETED);
  // CUPS also lists cancelled and aborted jobs as completed ones, so the state of each is checked.
  int completed = 0;
  for (int i = 0; i < count; ++i)
    if (jobs[i].state == IPP_JSTATE_COMPLETED) ++completed;
  cupsFreeJobs(count, jobs);
  httpClose(http);
  return completed;
}

bool PrivateCupsServer::WaitForCompletedJobs(const std::string& name, int count) const {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    // The count covers the queue's whole history, not the time since this call: after two finished
    // jobs, waiting for one more means passing 3. A failed connection gives -1 and is simply tried
    // again.
    if (CompletedJobs(name) >= count) return true;
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

std::string PrivateCupsServer::Received(const std::string& name) const { return ReadFile(dir_ / "out" / name); }

std::string PrivateCupsServer::ErrorLog() const { return ReadFile(dir_ / "log/error_log"); }

}  // namespace testing_support
