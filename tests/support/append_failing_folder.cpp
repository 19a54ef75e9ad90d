/*
 * Each method hands its arguments to the inner folder and returns the answer unchanged. Append
 * alone adds something: it notes the bytes, then looks at the failure switch before it forwards
 * the call.
 */
#include "support/append_failing_folder.h"

namespace testing_support {

std::optional<std::string> AppendFailingFolder::ReadAll(std::string_view name) const {
  return inner_.ReadAll(name);
}

std::optional<std::string> AppendFailingFolder::ReadAt(std::string_view name, std::uint64_t offset,
                                                       std::size_t length) const {
  return inner_.ReadAt(name, offset, length);
}

std::optional<std::uint64_t> AppendFailingFolder::SizeOf(std::string_view name) const {
  return inner_.SizeOf(name);
}

bool AppendFailingFolder::Exists(std::string_view name) const { return inner_.Exists(name); }

bool AppendFailingFolder::Replace(std::string_view name, std::string_view bytes, bool ownerOnly) {
  return inner_.Replace(name, bytes, ownerOnly);
}

bool AppendFailingFolder::Append(std::string_view name, std::string_view bytes) {
  // Noted before the switch is looked at, so that a failed append is kept too. The string is a
  // copy, because the caller's bytes need not outlive the call.
  appends_.emplace_back(bytes);
  if (failAppends_) return false;
  return inner_.Append(name, bytes);
}

bool AppendFailingFolder::Remove(std::string_view name) { return inner_.Remove(name); }

bool AppendFailingFolder::Rename(std::string_view from, std::string_view to) {
  return inner_.Rename(from, to);
}

}  // namespace testing_support
