// A data folder over another one whose appends can be made to fail, and that
// remembers every append it was asked for. Everything else passes through.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/data_folder.h"

namespace testing_support {

class AppendFailingFolder final : public platform::DataFolder {
 public:
  explicit AppendFailingFolder(platform::DataFolder& inner) : inner_(inner) {}

  // While set, every append fails and leaves the inner folder untouched.
  void FailAppends(bool fail) { failAppends_ = fail; }
  // The bytes of every append asked for, failed ones included, in order.
  const std::vector<std::string>& Appends() const { return appends_; }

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
  bool failAppends_ = false;
  std::vector<std::string> appends_;
};

}  // namespace testing_support
