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
  if (!times) return TMessageKind::TimesUnreadable;
  if (!file.WriteAt(offset, PatchedSequence)) {
    // Put the last-write time back even so: a partial write touched it.
    file.SetTimes(*times);
    return TMessageKind::WriteFailed;
  }
  const bool timesKept = file.SetTimes(*times);
  if (!file.Flush()) return TMessageKind::NotSaved;
  return timesKept ? TMessageKind::Patched : TMessageKind::TimesNotRestored;
}

TMessageKind RepairFile(const std::string& name, const TPatchEnvironment& environment) {
  const auto buffer = environment.allocateReadBuffer();
  if (!buffer) return TMessageKind::NoReadBuffer;
  const auto file = environment.open(name);
  if (!file) return TMessageKind::FileNotFound;

  const TScanResult scan = ScanForRepair(*file, *buffer);
  switch (scan.outcome) {
    case TScanOutcome::ReadFailed: return TMessageKind::ReadFailed;
    case TScanOutcome::Unpatched: return WritePatch(*file, scan.offset);
    case TScanOutcome::Patched: return TMessageKind::AlreadyPatched;
    case TScanOutcome::Neither: break;
  }
  return TMessageKind::NoPatchNeeded;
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
    const TMessageKind outcome = name.empty()                                  ? TMessageKind::EmptyName
                                 : NamesOwnExecutable(name, ownExecutablePath) ? TMessageKind::OwnExecutable
                                                                               : RepairFile(name, environment);
    out << ReportAndStop(outcome, shownName);
  }
  out.flush();
  return 0;
}

}  // namespace patcher
