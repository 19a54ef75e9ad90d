#include "patcher/patch_file.h"

#include <new>

#include "patcher/disk_file.h"
#include "patcher/file_scan.h"
#include "patcher/messages.h"
#include "patcher/self_guard.h"
#include "patcher/upper_str.h"

namespace patcher {

namespace {

// Writes the repaired sequence over the occurrence at `offset`, keeping the
// file's times. The two sequences share their first five bytes, so a write
// that fails part-way leaves the file's bytes as they were.
TMessageKind WritePatch(TPatchTarget& file, std::int64_t offset) {
  const auto times = file.ReadTimes();
  if (!times) return TMessageKind::kTimesUnreadable;
  if (!file.WriteAt(offset, kPatchedSequence)) {
    // Put the last-write time back even so: a partial write touched it.
    file.SetTimes(*times);
    return TMessageKind::kWriteFailed;
  }
  const bool timesKept = file.SetTimes(*times);
  if (!file.Flush()) return TMessageKind::kNotSaved;
  return timesKept ? TMessageKind::kPatched : TMessageKind::kTimesNotRestored;
}

TMessageKind RepairFile(const std::string& name, const TPatchEnvironment& environment) {
  const auto buffer = environment.AllocateReadBuffer();
  if (!buffer) return TMessageKind::kNoReadBuffer;
  const auto file = environment.Open(name);
  if (!file) return TMessageKind::kFileNotFound;

  const TScanResult scan = ScanForRepair(*file, *buffer);
  switch (scan.Outcome) {
    case TScanOutcome::kReadFailed: return TMessageKind::kReadFailed;
    case TScanOutcome::kUnpatched: return WritePatch(*file, scan.Offset);
    case TScanOutcome::kPatched: return TMessageKind::kAlreadyPatched;
    case TScanOutcome::kNeither: break;
  }
  return TMessageKind::kNoPatchNeeded;
}

}  // namespace

std::unique_ptr<TReadBuffer> AllocateReadBuffer() {
  try {
    return std::make_unique_for_overwrite<TReadBuffer>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

TPatchEnvironment DiskEnvironment() { return {OpenForPatching, AllocateReadBuffer}; }

int PatchFile(std::span<const std::string> parameters, std::string_view ownExecutablePath, std::ostream& out,
              const TPatchEnvironment& environment) {
  out << Banner();
  if (parameters.empty()) {
    out << UsageText();
  } else {
    const std::string& name = parameters.front();
    const std::string shownName = UpperStr(name);
    const TMessageKind outcome = name.empty()                                  ? TMessageKind::kEmptyName
                                 : NamesOwnExecutable(name, ownExecutablePath) ? TMessageKind::kOwnExecutable
                                                                               : RepairFile(name, environment);
    out << ReportAndStop(outcome, shownName);
  }
  out.flush();
  return 0;
}

}  // namespace patcher
