// The patcher's run: banner, checks, at most one change to the named file,
// one report.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "patcher/patch_target.h"
#include "patcher/sequences.h"

namespace patcher {

// What a run needs from outside, so that tests can make each step fail.
struct TPatchEnvironment {
  // Opens the named file for reading and writing; null when it cannot.
  std::function<std::unique_ptr<TPatchTarget>(const std::string& name)> Open;
  // The read buffer; null when it cannot be had.
  std::function<std::unique_ptr<TReadBuffer>()> AllocateReadBuffer;
};

// The environment of the real program: files on disk, buffer from the heap.
TPatchEnvironment DiskEnvironment();

// The read buffer from the heap, or null when memory is short.
std::unique_ptr<TReadBuffer> AllocateReadBuffer();

// Runs the patcher with the command-line `parameters` (the program's name
// not included; only the first is used) and writes all its text to `out`.
// `ownExecutablePath` is the path of the running program, for the self-patch
// guard. Returns the exit code, 0 for every outcome it reports.
int PatchFile(std::span<const std::string> parameters, std::string_view ownExecutablePath, std::ostream& out,
              const TPatchEnvironment& environment = DiskEnvironment());

}  // namespace patcher
