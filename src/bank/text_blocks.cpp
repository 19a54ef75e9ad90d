/*
 * Builds and reads two length-prefixed forms of text whose bytes are stored complemented: a text
 * block with a two-byte length, low byte first, and an answer string with a one-byte length.
 * Appending complements plain text, decoding complements it back, and copying passes the stored
 * bytes on as they are. All three cut a text to 1024 bytes and an answer to 74.
 */
#include "bank/text_blocks.h"

#include <algorithm>

#include "bank/item_data.h"

namespace bank {
namespace {

// Complementing twice gives the byte back, so this one step both encodes and decodes.
void AppendComplemented(std::string& out, std::string_view bytes) {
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
  text = text.substr(0, kMaxTextLength);
  // A text of 300 bytes gets the length bytes 0x2C, 0x01.
  out.push_back(static_cast<char>(text.size() & 0xFF));
  out.push_back(static_cast<char>(text.size() >> 8));
  AppendComplemented(out, text);
}

void AppendAnswerString(std::string& out, std::string_view answer) {
  answer = answer.substr(0, kMaxAnswerLength);
  // The cut to 74 keeps the length within its single byte.
  out.push_back(static_cast<char>(answer.size()));
  AppendComplemented(out, answer);
}

std::optional<TStoredBlock> StoredTextBlock(std::string_view fromBlock) {
  if (fromBlock.size() < 2) return std::nullopt;
  const std::size_t length = static_cast<unsigned char>(fromBlock[0]) |
                             static_cast<std::size_t>(static_cast<unsigned char>(fromBlock[1])) << 8;
  // Both numbers come from the recorded length, neither cut to the limit nor checked against the
  // bytes present: 300 gives 300 and 302.
  return TStoredBlock{length, 2 + length};
}

std::optional<TStoredBlock> StoredAnswerString(std::string_view fromBlock) {
  if (fromBlock.empty()) return std::nullopt;
  const std::size_t length = static_cast<unsigned char>(fromBlock[0]);
  return TStoredBlock{length, 1 + length};
}

namespace {

// The stored (complemented) text of a block, within what the decoder reads.
std::string_view StoredText(std::string_view fromBlock) {
  const std::optional<TStoredBlock> block = StoredTextBlock(fromBlock);
  if (!block) return {};
  // A block that ends early yields just the bytes it has, since substr stops at the end.
  return fromBlock.substr(2, std::min(block->Length, kMaxTextLength));
}

std::string_view StoredAnswer(std::string_view fromBlock) {
  const std::optional<TStoredBlock> block = StoredAnswerString(fromBlock);
  if (!block) return {};
  return fromBlock.substr(1, std::min(block->Length, kMaxAnswerLength));
}

}  // namespace

std::string DecodeTextBlock(std::string_view fromBlock) { return Complemented(StoredText(fromBlock)); }

std::string DecodeAnswerString(std::string_view fromBlock) {
  return Complemented(StoredAnswer(fromBlock));
}

void CopyTextBlock(std::string& out, std::string_view fromBlock) {
  const std::string_view stored = StoredText(fromBlock);
  // The length is written anew from the bytes really copied, so a cut block still agrees with its
  // prefix.
  out.push_back(static_cast<char>(stored.size() & 0xFF));
  out.push_back(static_cast<char>(stored.size() >> 8));
  out.append(stored);
}

void CopyAnswerString(std::string& out, std::string_view fromBlock) {
  const std::string_view stored = StoredAnswer(fromBlock);
  out.push_back(static_cast<char>(stored.size()));
  out.append(stored);
}

}  // namespace bank
