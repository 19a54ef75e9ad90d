/*
 * Builds a test school in two layers: old-format files made from a description text, then a side
 * file of JSON definitions. An id ties the two together: it is patched into an item's index record
 * and is also the key of its definition, so the old files must exist first.
 */
#include "ui/kinds_school.h"

#include <fstream>
#include <iterator>

namespace testing_support {
namespace {

// The old items the kinds stand for, in the school description zunta-sample
// reads; the real-window run builds its school from the same file.
std::string OldItems() {
  std::ifstream in(std::string(ZUNTA_SOURCE_DIR) + "/tests/ui/kinds_school.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Entry i goes with index record i, so the order here must follow that of the items in the
// description.
constexpr std::string_view kDefinitions[] = {
    R"({"kind":"several","variants":[{"text":"2","right":true},{"text":"3"},{"text":"4","right":true},{"text":"5"}],"scoring":"partial"})",
    R"({"kind":"number","value":"3.14","tolerance":"0.01"})",
    R"({"kind":"answers","answers":["Москва","Moscow"]})",
    R"({"kind":"ordering","variants":["один","два","три"],"scoring":"partial"})",
    R"({"kind":"matching","pairs":[{"left":"2*2","right":"4"},{"left":"3*3","right":"9"}],"scoring":"partial"})",
};

std::string IdText(std::uint64_t id) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  // Filled from the last digit back, which keeps leading zeros: 16 digits for any id.
  for (int i = 15; i >= 0; --i, id >>= 4) text[static_cast<std::size_t>(i)] = kDigits[id & 15];
  return text;
}

}  // namespace

std::uint64_t KindsItemId(std::size_t position) { return 0x1100000000000001 + position; }

std::string KindsSideFile(const std::string& settings) {
  std::string items;
  for (std::size_t i = 0; i < std::size(kDefinitions); ++i)
    items.append(i ? ",\n" : "").append("\"" + IdText(KindsItemId(i)) + "\": ").append(kDefinitions[i]);
  return "{\"format\": 1, \"settings\": {" + settings + "}, \"items\": {\n" + items + "\n}}\n";
}

void BuildKindsSchool(TZuntaHarness& h, const std::string& settings) {
  h.BuildSchool(OldItems());
  // Each record's reserved bytes hold its id, little-endian.
  std::string index = h.Data().Read("Indexes.Dat");
  // A record is 19 bytes with the id in its last 8: for item 2 the lowest byte, 03, lands at
  // offset 49.
  for (std::size_t i = 0; i < std::size(kDefinitions); ++i)
    for (std::size_t b = 0; b < 8; ++b) index[19 * i + 11 + b] = static_cast<char>((KindsItemId(i) >> (8 * b)) & 0xFF);
  h.Data().Write("Indexes.Dat", index);
  h.Data().Write("Test001.jsn", KindsSideFile(settings));
}

}  // namespace testing_support
