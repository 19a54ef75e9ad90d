/*
 * Checks that the console writes cp866 text as UTF-8 unless the terminal itself uses cp866, and
 * which charset names count as cp866.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/cp866.h"

namespace {

std::string Written(bool cp866Terminal, std::string_view line) {
  // The console's scope ends before the file is read back. The file stays open until fclose, which
  // also deletes it, as tmpfile promises.
  std::FILE* file = std::tmpfile();
  {
    platform::TTerminalConsole console(file, cp866Terminal);
    console.WriteLine(line);
  }
  std::rewind(file);
  std::string bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(file);
  return bytes;
}

}  // namespace

TEST(Console, WritesTheTerminalsEncoding) {
  EXPECT_EQ(Written(false, "Формат записи"_cp), "Формат записи\n");
  EXPECT_EQ(Written(true, "Формат записи"_cp), std::string("Формат записи"_cp) + "\n");
}

TEST(Console, RecognisesCp866CharsetNames) {
  for (const char* name : {"CP866", "cp866", "IBM866", "ibm-866", "866"})
    EXPECT_TRUE(platform::IsCp866CharsetName(name)) << name;
  for (const char* name : {"UTF-8", "KOI8-R", "CP1251", "ANSI_X3.4-1968", ""})
    EXPECT_FALSE(platform::IsCp866CharsetName(name)) << name;
}
