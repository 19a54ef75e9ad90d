/*
 * Makes and takes apart the names of picture files, and finds and decodes the pictures that side
 * data name. PictureFileName and ParsePictureFileName keep to one form: prefix, item id, hyphen,
 * revision, format suffix. PictureFileOf lets a name through only when it parses and carries the
 * item's own id; PicturesOfTest collects such names and drops those whose id the index does not
 * bear out.
 */
#include "data/side/item_picture.h"

#include <charconv>

#include "data/side/side_json.h"
#include "platform/ascii_case.h"

namespace side {
namespace {

constexpr std::size_t kIdDigits = 16;

}  // namespace

std::string PictureFileName(TItemId id, std::uint32_t revision, picture::TPictureFormat format) {
  return std::string(kPictureFilePrefix) + ItemIdText(id) + "-" + std::to_string(revision) +
         std::string(picture::FileSuffixOf(format));
}

std::optional<TPictureFileName> ParsePictureFileName(std::string_view name) {
  if (!platform::StartsIgnoringAsciiCase(name, kPictureFilePrefix)) return std::nullopt;
  name.remove_prefix(kPictureFilePrefix.size());
  // At least 17 characters must be left before name[16] may be looked at.
  if (name.size() < kIdDigits + 1 || name[kIdDigits] != '-') return std::nullopt;
  const std::optional<TItemId> id = ParseItemIdText(name.substr(0, kIdDigits));
  if (!id) return std::nullopt;
  name.remove_prefix(kIdDigits + 1);
  std::string_view suffix;
  for (const auto format : {picture::TPictureFormat::kPng, picture::TPictureFormat::kJpeg})
    if (platform::EndsIgnoringAsciiCase(name, picture::FileSuffixOf(format))) suffix = picture::FileSuffixOf(format);
  if (suffix.empty()) return std::nullopt;
  const std::string_view digits = name.substr(0, name.size() - suffix.size());
  std::uint32_t revision = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), revision);
  // The number must use up all the digits and fit 32 bits. "2" passes; "0", "02" and "2x" do not,
  // so a revision has only one spelling. The test for empty digits has to come before front().
  if (digits.empty() || digits.front() == '0' || error != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return TPictureFileName{*id, revision};
}

std::optional<std::string> PictureFileOf(const TItemSide& item) {
  const std::optional<json::TJson> data = json::ParseObjectLine(item.Json);
  if (!data) return std::nullopt;
  const json::TJson* value = json::Member(*data, kPictureKey);
  if (!value || !value->is_string()) return std::nullopt;
  std::string name = value->get<std::string>();
  // Only a name of the item's own: never a path, nor another item's file.
  const std::optional<TPictureFileName> parsed = ParsePictureFileName(name);
  if (!parsed || parsed->Id != item.Id) return std::nullopt;
  return name;
}

TTestPictures PicturesOfTest(const bank::TItemIndex& index, const TTestSideFile& file, std::uint8_t test) {
  TTestPictures pictures;
  for (const TItemSide& item : file.Items)
    if (std::optional<std::string> name = PictureFileOf(item)) pictures.emplace(item.Id, std::move(*name));
  if (pictures.empty()) return pictures;
  // Which of these ids one record of the test holds, and no other record.
  std::unordered_map<TItemId, int> holders;
  std::unordered_map<TItemId, bool> inTest;
  for (const bank::TIndexRecord* record = index.Head(); record; record = bank::TItemIndex::Next(record)) {
    const std::optional<TItemId> id = ItemIdOf(*record);
    if (!id || !pictures.contains(*id)) continue;
    // Counted before the test is compared, so records of other tests count too: an id held once in
    // this test and once in another reaches 2 and loses its picture.
    ++holders[*id];
    if (record->Test == test) inTest[*id] = true;
  }
  // For an id no record holds, operator[] yields 0 and false, so its picture is dropped as well.
  std::erase_if(pictures, [&](const auto& entry) { return holders[entry.first] != 1 || !inTest[entry.first]; });
  return pictures;
}

picture::TDecoded ReadPicture(const platform::TDataFolder& folder, std::string_view name, int atLeastWidth,
                              int atLeastHeight) {
  const platform::TFileRead read = folder.ReadAll(name, picture::kMaxPictureBytes);
  // A file over the size limit keeps a state of its own, apart from the other read failures, which
  // become kDamaged.
  if (read.Status == platform::TReadStatus::kTooLarge) return {picture::TDecodeState::kTooManyBytes, {}, 0, 0};
  if (!read.Read()) return {picture::TDecodeState::kDamaged, {}, 0, 0};
  return picture::Decode(read.Bytes, atLeastWidth, atLeastHeight);
}

}  // namespace side
