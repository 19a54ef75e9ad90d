// The two block forms of the item text file, VOData.Dat. Every text byte is
// stored as its bitwise complement; the lengths are plain.
//
//   text block     2-byte little-endian length L (0 to 1024), then L bytes
//   answer string  1-byte length N (0 to 74), then N bytes
//
// The decoders take the file's bytes from the block's position on and never
// trust them: a length that runs past the bytes given reads only what is
// there, a text block never yields more than 1024 bytes and an answer never
// more than 74 characters, and too few bytes for the length read as empty.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bank {

// The most bytes a decoder looks at, length included.
inline constexpr std::size_t kTextBlockReach = 2 + 1024;
inline constexpr std::size_t kAnswerStringReach = 1 + 255;

// Appends a text block of `text`, cut to 1024 bytes.
void AppendTextBlock(std::string& out, std::string_view text);
// Appends an answer string of `answer`, cut to 74 characters.
void AppendAnswerString(std::string& out, std::string_view answer);

// The plain text of the text block at the start of `fromBlock`.
std::string DecodeTextBlock(std::string_view fromBlock);
// The plain characters of the answer string at the start of `fromBlock`.
std::string DecodeAnswerString(std::string_view fromBlock);

// Append the block at the start of `fromBlock` again, holding what the
// decoder above reads from it, without turning the text plain on the way:
// the same bytes as AppendTextBlock(out, DecodeTextBlock(fromBlock)).
void CopyTextBlock(std::string& out, std::string_view fromBlock);
void CopyAnswerString(std::string& out, std::string_view fromBlock);

// What the length field of a block says, for checking a file: `Length` is the
// text's length as stored (which may exceed what the form allows), `Size` the
// bytes the block takes with its length field. Nothing when `fromBlock` does
// not even hold the length field.
struct TStoredBlock {
  std::size_t Length = 0;
  std::size_t Size = 0;
};
std::optional<TStoredBlock> StoredTextBlock(std::string_view fromBlock);
std::optional<TStoredBlock> StoredAnswerString(std::string_view fromBlock);

}  // namespace bank
