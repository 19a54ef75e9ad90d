#include "platform/cp866.h"

namespace cp866 {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // U+0416 becomes 0xD0 0x96: the five high bits, then the six low ones.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

// What a character coming in becomes, looked up in one step: the characters
// cp866 has and those with a nearest form lie on a few pages of 256 code
// points, and only those pages have a table.
class TEnteredTable {
 public:
  consteval TEnteredTable() {
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) Set(kHighHalf[i], kByte | static_cast<std::uint16_t>(0x80 + i));
    // After the bytes: a nearest form wins over the byte (the no-break space).
    for (std::size_t i = 0; i < std::size(kNearestForms); ++i)
      Set(kNearestForms[i].CodePoint, kForm | static_cast<std::uint16_t>(i));
  }

  // kByte | the byte, kForm | the index of the nearest form, or 0 for none.
  constexpr std::uint16_t At(char32_t cp) const {
    if (cp > 0xFFFF) return 0;
    const std::uint8_t page = pageOf_[cp >> 8];
    return page == 0 ? 0 : pages_[page - 1][cp & 0xFF];
  }

  static constexpr std::uint16_t kByte = 0x100;
  static constexpr std::uint16_t kForm = 0x200;

 private:
  // The pages that hold a byte of the high half or a nearest form.
  static constexpr std::size_t kPages = 8;

  constexpr void Set(char32_t cp, std::uint16_t entry) {
    std::uint8_t& page = pageOf_[cp >> 8];
    if (page == 0) {
      if (used_ == kPages) throw "more pages than kPages";  // fails the compilation
      page = static_cast<std::uint8_t>(++used_);
    }
    pages_[page - 1][cp & 0xFF] = entry;
  }

  std::array<std::uint8_t, 256> pageOf_{};  // 1 + the page's place in pages_, 0 for none
  std::array<std::array<std::uint16_t, 256>, kPages> pages_{};
  std::size_t used_ = 0;
};

constexpr TEnteredTable kEntered;

}  // namespace

bool AppendEntered(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return true;
  }
  const std::uint16_t entry = kEntered.At(cp);
  if (entry & TEnteredTable::kForm) {
    out.append(kNearestForms[entry & 0xFF].Form);
    return true;
  }
  if (entry & TEnteredTable::kByte) {
    out += static_cast<char>(entry & 0xFF);
    return true;
  }
  out += kUnknownSign;
  return false;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) AppendEntered(out, DecodeUtf8(utf8, pos));
  return out;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  AppendAsUtf8(out, text);
  return out;
}

namespace {

// The UTF-8 bytes of each byte of the high half, two or three of them.
struct TUtf8OfHigh {
  std::array<std::array<char, 3>, 128> Bytes{};
  std::array<std::uint8_t, 128> Sizes{};
  constexpr TUtf8OfHigh() {
    for (std::size_t i = 0; i < 128; ++i) {
      const char32_t cp = kHighHalf[i];
      if (cp < 0x800) {
        Bytes[i] = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0};
        Sizes[i] = 2;
      } else {
        Bytes[i] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (cp & 0x3F))};
        Sizes[i] = 3;
      }
    }
  }
};

constexpr TUtf8OfHigh kUtf8OfHigh;

}  // namespace

void AppendAsUtf8(std::string& out, std::string_view text) {
  // The size first, so that the bytes are written in place with no check
  // of the room left for each.
  std::size_t size = text.size();
  for (const char c : text)
    if (const auto byte = static_cast<std::uint8_t>(c); byte >= 0x80) size += kUtf8OfHigh.Sizes[byte - 0x80] - 1u;
  const std::size_t start = out.size();
  out.resize(start + size);
  char* to = out.data() + start;
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      *to++ = c;
    } else {
      const std::array<char, 3>& bytes = kUtf8OfHigh.Bytes[byte - 0x80];
      for (std::size_t i = 0; i < kUtf8OfHigh.Sizes[byte - 0x80]; ++i) *to++ = bytes[i];
    }
  }
}

}  // namespace cp866
