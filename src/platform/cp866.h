// Code page 866: the byte encoding of every text the program shows, stores
// and prints. Conversion happens only at the edges (keyboard, console, source
// literals); inside the program texts are cp866 bytes in std::string.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp866 {

// Unicode code points of the bytes 0x80 to 0xFF; 0x00 to 0x7F are ASCII.
inline constexpr std::array<char32_t, 128> kHighHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

constexpr char32_t ToUnicode(std::uint8_t byte) { return byte < 0x80 ? char32_t{byte} : kHighHalf[byte - 0x80]; }

// The cp866 byte of a code point, or nothing when cp866 lacks it.
constexpr std::optional<std::uint8_t> FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

// Decodes one UTF-8 sequence starting at text[pos]; advances pos. Malformed
// input yields U+FFFD and moves on by one byte.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  const std::size_t extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
  if (extra == 0 || pos + extra >= text.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t cp = lead & (0x3F >> extra);
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  // A code point in more bytes than it needs ("C0 AF" for "/"), a surrogate
  // half, or one beyond U+10FFFF is no UTF-8: such a sequence could smuggle a
  // character past a check of the bytes.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++pos;
    return 0xFFFD;
  }
  pos += extra + 1;
  return cp;
}

// The cp866 form of a character that cp866 lacks but texts from outside
// often hold: typographic quotes and dashes, the ellipsis, the blanks of
// typesetting and the invisible marks of word processors. The no-break space
// is here although cp866 has one (0xFF): a typed answer is compared blank
// for blank, and no pupil types 0xFF for the blank of "5 кг".
struct TNearestForm {
  char32_t CodePoint;
  std::string_view Form;  // cp866, never longer than the character in UTF-8
};

inline constexpr TNearestForm kNearestForms[] = {
    {0x00A0, " "},     // no-break space
    {0x00AB, "\""},    // left guillemet
    {0x00AD, ""},      // soft hyphen, shown only where a line breaks
    {0x00BB, "\""},    // right guillemet
    {0x00D7, "x"},     // multiplication sign
    {0x2002, " "},     // en space
    {0x2003, " "},     // em space
    {0x2009, " "},     // thin space
    {0x200A, " "},     // hair space
    {0x200B, ""},      // zero-width space
    {0x2010, "-"},     // hyphen
    {0x2011, "-"},     // non-breaking hyphen
    {0x2012, "-"},     // figure dash
    {0x2013, "-"},     // en dash
    {0x2014, "-"},     // em dash
    {0x2015, "-"},     // horizontal bar
    {0x2018, "'"},     // left single quotation mark
    {0x2019, "'"},     // right single quotation mark, the apostrophe of word processors
    {0x201A, "'"},     // single low quotation mark
    {0x201C, "\""},    // left double quotation mark
    {0x201D, "\""},    // right double quotation mark
    {0x201E, "\""},    // double low quotation mark
    {0x2022, "\xF9"},  // bullet: the bullet operator of cp866
    {0x2026, "..."},   // horizontal ellipsis
    {0x202F, " "},     // narrow no-break space
    {0x2060, ""},      // word joiner
    {0x2212, "-"},     // minus sign
    {0xFEFF, ""},      // zero-width no-break space (a byte-order mark inside a text)
};

// What every other character cp866 lacks becomes: the black square 0xFE, a
// sign that no text of the program uses, so that it is seen and not taken
// for a character of the text.
inline constexpr char kUnknownSign = '\xFE';

// Appends what a character coming in from outside (typed, pasted, imported,
// given on a command line) becomes in the program: its cp866 byte, its
// nearest form, or kUnknownSign; false for the sign. One table lookup per
// character. Control characters are appended as they are: each entry point
// decides on them.
bool AppendEntered(std::string& out, char32_t cp);

// UTF-8 coming in from outside as cp866, character by character as
// AppendEntered has it; malformed bytes become kUnknownSign too.
std::string FromUtf8(std::string_view utf8);
// cp866 to UTF-8.
std::string ToUtf8(std::string_view text);
// The same appended to `out`.
void AppendAsUtf8(std::string& out, std::string_view text);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

namespace detail {
template <std::size_t N>
struct TUtf8Literal {
  char Bytes[N]{};
  consteval TUtf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) Bytes[i] = text[i];
  }
};

template <std::size_t N>
struct TConverted {
  char Bytes[N]{};
  std::size_t Size = 0;
};

template <TUtf8Literal L>
consteval auto Convert() {
  constexpr std::size_t kSize = sizeof(L.Bytes);
  TConverted<kSize> out;
  const std::string_view in(L.Bytes, kSize - 1);
  std::size_t pos = 0;
  while (pos < in.size()) {
    const auto byte = FromUnicode(DecodeUtf8(in, pos));
    if (!byte) throw "this character has no cp866 code";  // stops the build
    out.Bytes[out.Size++] = static_cast<char>(*byte);
  }
  return out;
}

template <TUtf8Literal L>
inline constexpr auto kStored = Convert<L>();
}  // namespace detail

}  // namespace cp866

// "Текст"_cp: a UTF-8 literal turned into cp866 bytes at compile time.
#if defined(__clang__) && __clang_major__ < 15
// Clang 14 crashes when it prints an expression that holds a literal of a
// class-type template operator, which it does in its notes on constant
// evaluation (`std::string text("..."_cp);` is enough). The byte-pack form,
// a GNU extension that clang and gcc share, avoids that and feeds the same
// conversion.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
namespace cp866::detail {
template <char... Bytes>
consteval TUtf8Literal<sizeof...(Bytes) + 1> LiteralOf() {
  const char text[] = {Bytes..., '\0'};
  return TUtf8Literal<sizeof...(Bytes) + 1>(text);
}
}  // namespace cp866::detail

template <typename Char, Char... Bytes>
constexpr std::string_view operator""_cp() {
  constexpr auto kLiteral = cp866::detail::LiteralOf<Bytes...>();
  return {cp866::detail::kStored<kLiteral>.Bytes, cp866::detail::kStored<kLiteral>.Size};
}
#pragma clang diagnostic pop
#else
template <cp866::detail::TUtf8Literal L>
constexpr std::string_view operator""_cp() {
  return {cp866::detail::kStored<L>.Bytes, cp866::detail::kStored<L>.Size};
}
#endif
