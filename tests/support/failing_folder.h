// A data folder over another one that plays the faults of a real disk: chosen
// writing calls fail (a full disk, a refused rename), a kind of writing call
// fails for as long as it is refused (a write-protected file), or the program
// "stops" after a chosen call (every later call is refused, as if the power
// went). Writing calls (Replace, Append, Create, Truncate, Remove, Rename,
// Copy) are numbered from 1
// in the order they arrive, failed ones included; each is noted with its file
// names, and the bytes of every append are kept. Reading calls are counted,
// and the reads of one file can be made to fail while the file still exists
// (an unreadable file).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/data_folder.h"
#include "support/forwarding_folder.h"

namespace testing_support {

class FailingFolder final : public ForwardingFolder {
 public:
  enum class Operation { Replace, Append, Create, Truncate, Remove, Rename, Copy };

  explicit FailingFolder(platform::TDataFolder& inner) : ForwardingFolder(inner) {}

  // The writing calls with these numbers fail and leave the inner folder
  // untouched.
  void FailCalls(std::set<std::size_t> numbers) { failing_ = std::move(numbers); }
  // From now until it is allowed again, every call of `operation` fails and
  // leaves the inner folder untouched.
  void Refuse(Operation operation) { refused_.insert(operation); }
  void Allow(Operation operation) { refused_.erase(operation); }
  // Once writing call `number` has been carried out, every later call is
  // refused: reads find nothing and writes fail without effect.
  void StopAfter(std::size_t number) { stopAfter_ = number; }
  // ReadAll and ReadAt of `name` fail as unreadable, though the file exists.
  void FailReadsOf(std::string name) { unreadable_ = std::move(name); }

  std::size_t WritingCalls() const { return calls_.size(); }
  // "Replace Indexes.Dat", "Rename VOData.$$$ VOData.Dat", ... in order.
  const std::vector<std::string>& Calls() const { return calls_; }
  // The bytes of every Append asked for, failed ones included, in order.
  const std::vector<std::string>& Appends() const { return appends_; }
  bool Stopped() const { return stopAfter_ != 0 && calls_.size() >= stopAfter_; }
  // ReadAll, ReadAt, SizeOf and Exists calls so far.
  std::size_t ReadingCalls() const { return reads_; }

  platform::TFileRead ReadAll(std::string_view name, std::uint64_t limit = platform::kDefaultReadLimit) const override;
  // Through ReadAll, so that its faults reach piecewise readers too.
  platform::TReadStatus ReadInPieces(std::string_view name, const TPieceReader& consume,
                                     std::uint64_t limit = platform::kDefaultReadLimit) const override {
    return TDataFolder::ReadInPieces(name, consume, limit);
  }
  std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const override;
  std::optional<std::uint64_t> SizeOf(std::string_view name) const override;
  bool Exists(std::string_view name) const override;
  bool Replace(std::string_view name, std::string_view bytes) override;
  bool Append(std::string_view name, std::string_view bytes) override;
  bool Create(std::string_view name, std::string_view bytes) override;
  bool Truncate(std::string_view name, std::uint64_t size) override;
  bool Remove(std::string_view name) override;
  bool Copy(std::string_view from, std::string_view to) override;
  bool Rename(std::string_view from, std::string_view to) override;
  // The inner folder's locks and stamps as they are; its names until it stops.
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const override {
    return Stopped() ? std::vector<std::string>{} : inner_.NamesStartingWith(prefix);
  }

 private:
  // Numbers the call; true when it may reach the inner folder.
  bool Admit(Operation operation, std::string description);

  std::set<std::size_t> failing_;
  std::set<Operation> refused_;
  std::size_t stopAfter_ = 0;  // 0: never stops
  std::string unreadable_;
  std::vector<std::string> calls_;
  std::vector<std::string> appends_;
  mutable std::size_t reads_ = 0;
};

}  // namespace testing_support
