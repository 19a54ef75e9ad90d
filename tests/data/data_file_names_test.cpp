#include "data/data_file_names.h"

#include <gtest/gtest.h>

namespace {

// The names zunta reads and writes, in any capitalisation, and nothing else:
// a pupil file's number is written as PupilFileName writes it, so a name with
// leading zeros or a number beyond 16 bits is no file of zunta's.
TEST(DataFileNames, AreTheProgramsFilesInAnyLetterCase) {
  const struct {
    const char* name;
    bool data;
  } cases[] = {
      {"Indexes.Dat", true},
      {"INDEXES.DAT", true},
      {"VOData.Dat", true},
      {"Class.dat", true},
      {"Statist.prn", true},
      {"statist.PRN", true},
      {"Clas7.dat", true},
      {"CLAS0.DAT", true},
      {"Clas65535.dat", true},
      {"Clas007.dat", false},
      {"Clas65536.dat", false},
      {"Clas99999.dat", false},
      {"Clas.dat", false},
      {"Clas7a.dat", false},
      {"report.pdf", false},
      {"Indexes.Dat~", false},
      {"VOData.$$$", true},
      {"Statist.bak", true},
      {"teacher.pwd", true},
      {"", false},
      {".zunta.lock", false},
      {"Pic-1f2e3d4c5b6a7988-2.jpg", true},
      {"PIC-1F2E3D4C5B6A7988-10.PNG", true},
      {"Pic-1f2e3d4c5b6a7988.png", false},
      {"Pic-1f2e3d4c5b6a79-1.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDataFileName(c.name), c.data) << c.name;
}

// The hidden files of a shared folder count too where nothing but zunta may
// write: the journals of sessions under way and their companions, the lock
// file and the bank owner's name.
TEST(DataFileNames, ZuntasFilesAreTheDataFilesAndTheHiddenOnes) {
  const struct {
    const char* name;
    bool zunta;
  } cases[] = {
      {"Indexes.Dat", true},
      {"statist.prn", true},
      {".Statist.pc7.4411.jnl", true},
      {".statist.PC7.1.JNL", true},
      {".Statist.pc7.4411.side", true},
      {".zunta.lock", true},
      {".ZUNTA.LOCK", true},
      {".zunta.bank-owner", true},
      {".Statist.pc7.4411.tmp", false},
      {"Statist.pc7.4411.jnl", false},
      {"report.jnl", false},
      {".zunta.lock~", false},
      {"report.prn", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsZuntaFileName(c.name), c.zunta) << c.name;
}

}  // namespace
