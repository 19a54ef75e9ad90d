#include "ui/kinds_school.h"

namespace testing_support {
namespace {

constexpr std::string_view kOldItems = R"(class 5A
pupil Ivanov
test 1
choice 3
Which numbers are even?
answers
+2
3
4
5
end
fixed 1
Pi to two places?
answer 3,14
end
fixed 1
The capital of Russia?
answer Москва
end
choice 3
Count up.
answers
+один, два, три
три, два, один
два, три, один
end
choice 2
Match them.
answers
+2*2 - 4; 3*3 - 9
2*2 - 9; 3*3 - 4
end
)";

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
  h.BuildSchool(kOldItems);
  // Each record's reserved bytes hold its id, little-endian.
  std::string index = h.Data().Read("Indexes.Dat");
  for (std::size_t i = 0; i < std::size(kDefinitions); ++i)
    for (std::size_t b = 0; b < 8; ++b) index[19 * i + 11 + b] = static_cast<char>((KindsItemId(i) >> (8 * b)) & 0xFF);
  h.Data().Write("Indexes.Dat", index);
  h.Data().Write("Test001.jsn", KindsSideFile(settings));
}

}  // namespace testing_support
