/*
 * Forwards each data folder call to the wrapped folder. The four writing calls look at their own
 * flag first, and a set flag turns the call into a plain false. The reading calls have no flag, so
 * after a refused write a test can still read through this object what the inner folder holds.
 */
#include "support/refusing_folder.h"

namespace testing_support {

std::optional<std::string> RefusingFolder::ReadAll(std::string_view name) const { return inner_.ReadAll(name); }

std::optional<std::string> RefusingFolder::ReadAt(std::string_view name, std::uint64_t offset,
                                                  std::size_t length) const {
  return inner_.ReadAt(name, offset, length);
}

std::optional<std::uint64_t> RefusingFolder::SizeOf(std::string_view name) const { return inner_.SizeOf(name); }

bool RefusingFolder::Exists(std::string_view name) const { return inner_.Exists(name); }

// The flag stands left of &&, so a refused call returns before the inner folder is asked at all.
bool RefusingFolder::Replace(std::string_view name, std::string_view bytes, bool ownerOnly) {
  return !refuseReplace_ && inner_.Replace(name, bytes, ownerOnly);
}

bool RefusingFolder::Append(std::string_view name, std::string_view bytes) {
  return !refuseAppend_ && inner_.Append(name, bytes);
}

bool RefusingFolder::Remove(std::string_view name) { return !refuseRemove_ && inner_.Remove(name); }

bool RefusingFolder::Rename(std::string_view from, std::string_view to) {
  return !refuseRename_ && inner_.Rename(from, to);
}

}  // namespace testing_support
