/*
 * Writing methods describe themselves to Admit and touch the inner folder only when it returns
 * true, so a refused call still takes a number but changes nothing. Reading methods bump their own
 * counter and then ask Stopped(), which looks at the count of writing calls. Reads therefore never
 * bring the stop closer.
 */
#include "support/failing_folder.h"

namespace testing_support {

bool FailingFolder::Admit(Operation operation, std::string description) {
  // Asked before the call is noted, so the stopping call itself still gets through: with
  // StopAfter(2) the second call sees one noted call and passes, the third sees two and is
  // refused.
  const bool stoppedBefore = Stopped();
  calls_.push_back(std::move(description));
  // The call is already noted, so calls_.size() is its own number, counted from 1 as in failing_.
  return !stoppedBefore && !refused_.contains(operation) && !failing_.contains(calls_.size());
}

platform::TFileRead FailingFolder::ReadAll(std::string_view name, std::uint64_t limit) const {
  ++reads_;
  if (Stopped() || name == unreadable_) return {platform::TReadStatus::kUnreadable, {}};
  return inner_.ReadAll(name, limit);
}

std::optional<std::string> FailingFolder::ReadAt(std::string_view name, std::uint64_t offset,
                                                 std::size_t length) const {
  ++reads_;
  if (Stopped() || name == unreadable_) return std::nullopt;
  return inner_.ReadAt(name, offset, length);
}

std::optional<std::uint64_t> FailingFolder::SizeOf(std::string_view name) const {
  ++reads_;
  // The unreadable name is not checked here or in Exists, so that file keeps its size.
  if (Stopped()) return std::nullopt;
  return inner_.SizeOf(name);
}

bool FailingFolder::Exists(std::string_view name) const {
  ++reads_;
  return !Stopped() && inner_.Exists(name);
}

bool FailingFolder::Replace(std::string_view name, std::string_view bytes) {
  return Admit(Operation::Replace, "Replace " + std::string(name)) && inner_.Replace(name, bytes);
}

bool FailingFolder::Append(std::string_view name, std::string_view bytes) {
  appends_.emplace_back(bytes);
  return Admit(Operation::Append, "Append " + std::string(name)) && inner_.Append(name, bytes);
}

bool FailingFolder::Create(std::string_view name, std::string_view bytes) {
  return Admit(Operation::Create, "Create " + std::string(name)) && inner_.Create(name, bytes);
}

bool FailingFolder::Truncate(std::string_view name, std::uint64_t size) {
  return Admit(Operation::Truncate, "Truncate " + std::string(name)) && inner_.Truncate(name, size);
}

bool FailingFolder::Remove(std::string_view name) {
  return Admit(Operation::Remove, "Remove " + std::string(name)) && inner_.Remove(name);
}

bool FailingFolder::Rename(std::string_view from, std::string_view to) {
  return Admit(Operation::Rename, "Rename " + std::string(from) + " " + std::string(to)) && inner_.Rename(from, to);
}

bool FailingFolder::Copy(std::string_view from, std::string_view to) {
  return Admit(Operation::Copy, "Copy " + std::string(from) + " " + std::string(to)) && inner_.Copy(from, to);
}

}  // namespace testing_support
