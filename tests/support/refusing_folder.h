// A data folder that passes every call through to another one, except the
// writing operations it is told to refuse: those fail without touching the
// folder underneath, as a full disk or a write-protected file would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_folder.h"

namespace testing_support {

class RefusingFolder final : public platform::DataFolder {
 public:
  explicit RefusingFolder(platform::DataFolder& inner) : inner_(inner) {}

  // While set, the operation fails and leaves the inner folder untouched.
  void RefuseReplace(bool refuse) { refuseReplace_ = refuse; }
  void RefuseAppend(bool refuse) { refuseAppend_ = refuse; }
  void RefuseRemove(bool refuse) { refuseRemove_ = refuse; }
  void RefuseRename(bool refuse) { refuseRename_ = refuse; }

  std::optional<std::string> ReadAll(std::string_view name) const override;
  std::optional<std::string> ReadAt(std::string_view name, std::uint64_t offset,
                                    std::size_t length) const override;
  std::optional<std::uint64_t> SizeOf(std::string_view name) const override;
  bool Exists(std::string_view name) const override;
  bool Replace(std::string_view name, std::string_view bytes, bool ownerOnly = false) override;
  bool Append(std::string_view name, std::string_view bytes) override;
  bool Remove(std::string_view name) override;
  bool Rename(std::string_view from, std::string_view to) override;

 private:
  platform::DataFolder& inner_;
  bool refuseReplace_ = false;
  bool refuseAppend_ = false;
  bool refuseRemove_ = false;
  bool refuseRename_ = false;
};

}  // namespace testing_support
