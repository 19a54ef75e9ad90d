# Turns the binary font file into a C++ source holding its bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
if(NOT byte_count EQUAL 4096)
  message(FATAL_ERROR "${INPUT} must hold 256 glyphs of 16 bytes (4096 bytes), not ${byte_count}")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
  "// Generated from assets/cp866_8x16.font; do not edit.\n"
  "#include <cstdint>\n"
  "extern const std::uint8_t kFontData[] = {${bytes}};\n")
