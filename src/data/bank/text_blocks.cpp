/*
 * Encodes and decodes the two block forms of the text file: a little-endian 16-bit length before a
 * text, a single length byte before an answer, and then the characters with every bit inverted.
 * Decoding and copying share the same bounded view of the stored bytes, so a packed block decodes
 * to the same text as its source.
 */
#include "data/bank/text_blocks.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "data/bank/item_data.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace bank {
namespace {

void AppendComplemented(std::string& out, std::string_view bytes) {
  // Inverting twice gives the byte back, so this one routine serves both storing and reading.
  for (const char byte : bytes) out.push_back(static_cast<char>(~static_cast<unsigned char>(byte)));
}

std::string Complemented(std::string_view bytes) {
  std::string plain;
  plain.reserve(bytes.size());
  AppendComplemented(plain, bytes);
  return plain;
}

}  // namespace

void AppendTextBlock(std::string& out, std::string_view text) {
  // Cut before the length is written, so that the length matches the bytes that follow and fits
  // its field.
  text = text.substr(0, kMaxTextLength);
  platform::AppendUint16Le(out, static_cast<std::uint16_t>(text.size()));
  AppendComplemented(out, text);
}

void AppendAnswerString(std::string& out, std::string_view answer) {
  answer = answer.substr(0, kMaxAnswerLength);
  platform::AppendByte(out, static_cast<std::uint8_t>(answer.size()));
  AppendComplemented(out, answer);
}

std::optional<TStoredBlock> StoredTextBlock(std::string_view fromBlock) {
  const std::optional<std::uint16_t> length = platform::TByteReader(fromBlock).ReadUint16Le();
  if (!length) return std::nullopt;
  // The length is reported as stored, neither capped nor checked against the bytes at hand; a
  // length of 5 gives a whole block of 7.
  return TStoredBlock{*length, 2 + std::size_t{*length}};
}

std::optional<TStoredBlock> StoredAnswerString(std::string_view fromBlock) {
  const std::optional<std::uint8_t> length = platform::TByteReader(fromBlock).ReadByte();
  if (!length) return std::nullopt;
  return TStoredBlock{*length, 1 + std::size_t{*length}};
}

namespace {

// The stored (complemented) text of a block, within what the decoder reads:
// a length that runs past the bytes given takes only what is there.
std::string_view StoredText(std::string_view fromBlock) {
  platform::TByteReader reader(fromBlock);
  const std::optional<std::uint16_t> length = reader.ReadUint16Le();
  if (!length) return {};
  // A stored length of 2000 yields at most 1024 bytes, and only 10 if no more follow.
  return reader.ReadAtMost(std::min<std::size_t>(*length, kMaxTextLength));
}

std::string_view StoredAnswer(std::string_view fromBlock) {
  platform::TByteReader reader(fromBlock);
  const std::optional<std::uint8_t> length = reader.ReadByte();
  if (!length) return {};
  return reader.ReadAtMost(std::min<std::size_t>(*length, kMaxAnswerLength));
}

}  // namespace

std::string DecodeTextBlock(std::string_view fromBlock) { return Complemented(StoredText(fromBlock)); }

std::string DecodeAnswerString(std::string_view fromBlock) { return Complemented(StoredAnswer(fromBlock)); }

// Copies the inverted bytes as they are, but writes a fresh length from what was really found. A
// block whose length ran past the data comes out consistent, and empty input becomes a valid block
// of length zero.
void CopyTextBlock(std::string& out, std::string_view fromBlock) {
  const std::string_view stored = StoredText(fromBlock);
  platform::AppendUint16Le(out, static_cast<std::uint16_t>(stored.size()));
  out.append(stored);
}

void CopyAnswerString(std::string& out, std::string_view fromBlock) {
  const std::string_view stored = StoredAnswer(fromBlock);
  // The view is already capped at the answer limit, so its size fits the single byte.
  platform::AppendByte(out, static_cast<std::uint8_t>(stored.size()));
  out.append(stored);
}

}  // namespace bank
