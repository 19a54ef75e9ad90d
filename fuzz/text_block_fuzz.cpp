// The two block decoders of the item text file, given any bytes as the file
// from a block's position on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/bank/item_data.h"
#include "data/bank/text_blocks.h"
#include "require.h"

using fuzzing::Require;

namespace {

// The stored length in front of a block, or 0 when the bytes are too few to
// hold it.
std::size_t TextBlockLength(std::string_view bytes) {
  if (bytes.size() < 2) return 0;
  return static_cast<unsigned char>(bytes[0]) | std::size_t{static_cast<unsigned char>(bytes[1])} << 8;
}

void CheckTextBlock(std::string_view bytes) {
  const std::string text = bank::DecodeTextBlock(bytes);
  Require(text.size() <= bank::kMaxTextLength);
  Require(text.size() <= TextBlockLength(bytes));
  Require(text.size() + 2 <= bytes.size() || text.empty());
  // Never more than the decoder may look at.
  Require(text == bank::DecodeTextBlock(bytes.substr(0, bank::kTextBlockReach)));

  std::string copied;
  bank::CopyTextBlock(copied, bytes);
  std::string appended;
  bank::AppendTextBlock(appended, text);
  Require(copied == appended);
  Require(bank::DecodeTextBlock(appended) == text);
}

void CheckAnswerString(std::string_view bytes) {
  const std::string answer = bank::DecodeAnswerString(bytes);
  Require(answer.size() <= bank::kMaxAnswerLength);
  Require(bytes.empty() || answer.size() <= static_cast<unsigned char>(bytes[0]));
  Require(answer.size() + 1 <= bytes.size() || answer.empty());
  Require(answer == bank::DecodeAnswerString(bytes.substr(0, bank::kAnswerStringReach)));

  std::string copied;
  bank::CopyAnswerString(copied, bytes);
  std::string appended;
  bank::AppendAnswerString(appended, answer);
  Require(copied == appended);
  Require(bank::DecodeAnswerString(appended) == answer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckTextBlock(bytes);
  CheckAnswerString(bytes);
  return 0;
}
