/*
 * Checks the byte layout shared by reading and writing: numbers of two bytes, low byte first, and
 * strings behind a length byte. TByteReader keeps a position and a failure state, and one failed
 * read ends all further reading.
 */
#include "people/byte_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using people::AppendCountedString;
using people::AppendUint16Le;
using people::TByteReader;

TEST(ByteReader, ReadsLittleEndianNumbersAndCountedStrings) {
  // The literal is split after \x03 because the letters a, b and c would otherwise count as hex
  // digits of the escape.
  const std::string bytes("\x34\x12\x03" "abc" "\xFF", 7);
  TByteReader reader(bytes);
  EXPECT_EQ(reader.ReadUint16Le(), 0x1234);
  EXPECT_EQ(reader.ReadCountedString(), "abc");
  EXPECT_EQ(reader.ReadByte(), 0xFF);
  EXPECT_TRUE(reader.Good());  // the end reached exactly is no failure
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_FALSE(reader.ReadByte());
  EXPECT_FALSE(reader.Good());
}

TEST(ByteReader, AShortReadFailsAndEndsTheReading) {
  const std::string bytes("\x05" "ab" "cd", 5);  // a name of 5 with only 4 left
  TByteReader reader(bytes);
  EXPECT_FALSE(reader.ReadCountedString());
  EXPECT_FALSE(reader.Good());
  EXPECT_EQ(reader.Position(), bytes.size());
  EXPECT_FALSE(reader.ReadBytes(0));  // nothing more once a read has failed
}

TEST(ByteReader, AHalfNumberIsNoNumber) {
  TByteReader reader(std::string_view("\x07", 1));
  EXPECT_FALSE(reader.ReadUint16Le());
  EXPECT_FALSE(reader.Good());
  EXPECT_EQ(reader.Remaining(), 0u);
}

TEST(ByteWriting, WritesTheLayoutsByteForByte) {
  std::string out;
  AppendCountedString(out, "xy");
  AppendUint16Le(out, 0xABCD);
  AppendCountedString(out, "");
  EXPECT_EQ(out, std::string("\x02xy\xCD\xAB\x00", 6));
}

// One length byte cannot count beyond 255, so 300 characters are cut and 1 + 255 = 256 bytes are
// written.
TEST(ByteWriting, ACountedStringHoldsAtMost255Characters) {
  std::string out;
  AppendCountedString(out, std::string(300, 'q'));
  ASSERT_EQ(out.size(), 256u);
  EXPECT_EQ(static_cast<unsigned char>(out[0]), 255u);
  EXPECT_EQ(out.substr(1), std::string(255, 'q'));
}

}  // namespace
