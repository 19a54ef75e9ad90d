// Runs the benchmarks share: the plain durable append a commit is measured
// against, and one pupil's run of zunta to the first item and out again.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/data_folder.h"
#include "program/zunta_program.h"
#include "toolkit/headless/headless_backend.h"

// Appends `bytes` to the file at `path`, with no lock, and flushes it: the
// plain limit of putting a session into the log.
inline void PlainAppendWithFsync(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fsync(fd);
  ::close(fd);
}

// zunta, headless, over `folder`: the main menu, the class, the pupil and the
// test lead to the first item; the session menu's abort, confirmed, and the
// main menu's exit end it.
inline void RunToTheFirstItemAndLeave(platform::TDataFolder& folder, const platform::TClock& clock) {
  platform::TCapturedConsole console;
  TUiScript script;
  script.Key(kbEnter).Key(kbEnter).Key(kbEnter).Key(kbEnter);
  script.Key(kbEsc).Key(kbDown).Key(kbEnter).Key(kbEnter).Key(kbEnd).Key(kbEnter);
  TZuntaServices services{folder, clock, console,
                          [&](std::string&) -> std::unique_ptr<TScreenBackend> {
                            // No clock for the back-end: the keys take no time, so
                            // a time limit's clock shows no second more.
                            return std::make_unique<THeadlessBackend>(std::move(script));
                          },
                          1u};
  benchmark::DoNotOptimize(RunZunta({}, services));
}
