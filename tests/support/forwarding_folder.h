// A data folder that hands every call to another one, locks and names
// included: a test derives from it and changes the one call it plays with.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace testing_support {

// Calls run wholly on the inner object, which knows nothing of this wrapper. An override in a
// derived class therefore changes only what callers of the wrapper see, not what the inner folder
// does within its own methods.
class ForwardingFolder : public platform::TDataFolder {
 public:
  // Only a reference is kept, so the inner folder must outlive this object.
  explicit ForwardingFolder(platform::TDataFolder& inner) : inner_(inner) {}

  // A default argument follows the static type of the caller's expression, so it is repeated here;
  // the inner folder always gets an explicit limit.
  platform::TFileRead ReadAll(std::string_view name, std::uint64_t limit = platform::kDefaultReadLimit) const override {
    return inner_.ReadAll(name, limit);
  }
  // Goes straight to the inner folder and not through ReadAll above, so a derived class that
  // overrides only ReadAll leaves piecewise reads unchanged; FailingFolder overrides both for that
  // reason.
  platform::TReadStatus ReadInPieces(std::string_view name, const TPieceReader& consume,
                                     std::uint64_t limit = platform::kDefaultReadLimit) const override {
    return inner_.ReadInPieces(name, consume, limit);
  }
  std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset, std::size_t length) const override {
    return inner_.ReadAt(name, offset, length);
  }
  std::optional<std::uint64_t> SizeOf(std::string_view name) const override { return inner_.SizeOf(name); }
  bool Exists(std::string_view name) const override { return inner_.Exists(name); }
  bool Replace(std::string_view name, std::string_view bytes) override { return inner_.Replace(name, bytes); }
  bool Append(std::string_view name, std::string_view bytes) override { return inner_.Append(name, bytes); }
  bool Create(std::string_view name, std::string_view bytes) override { return inner_.Create(name, bytes); }
  bool Truncate(std::string_view name, std::uint64_t size) override { return inner_.Truncate(name, size); }
  bool Remove(std::string_view name) override { return inner_.Remove(name); }
  bool Rename(std::string_view from, std::string_view to) override { return inner_.Rename(from, to); }
  bool Copy(std::string_view from, std::string_view to) override { return inner_.Copy(from, to); }
  // The inner folder does the removing itself, so an overridden Remove or NamesStartingWith is not
  // consulted.
  std::size_t RemoveStaleTemporaries(bool (*isDataFile)(std::string_view name)) const override {
    return inner_.RemoveStaleTemporaries(isDataFile);
  }
  std::unique_ptr<platform::TFolderLock> Lock(std::string_view name, platform::TLockKind kind,
                                              platform::TLockWait wait) const override {
    return inner_.Lock(name, kind, wait);
  }
  platform::TLockFault LockFault() const override { return inner_.LockFault(); }
  // The handler is moved on and not kept here, so it also applies to code that uses the inner
  // folder directly.
  void SetBusyHandler(platform::TBusyHandler handler) override { inner_.SetBusyHandler(std::move(handler)); }
  std::optional<std::vector<bool>> LocksHeld(const std::vector<std::string>& names) const override {
    return inner_.LocksHeld(names);
  }
  std::vector<std::string> NamesStartingWith(std::string_view prefix) const override {
    return inner_.NamesStartingWith(prefix);
  }
  std::optional<platform::TFileStamp> StampOf(std::string_view name) const override { return inner_.StampOf(name); }
  // Code that opens this path itself bypasses the wrapper and its overrides.
  std::optional<std::filesystem::path> PlaceOnDisk() const override { return inner_.PlaceOnDisk(); }

 protected:
  platform::TDataFolder& inner_;
};

}  // namespace testing_support
