// The command line of zunta-data: a command and its options, in any order,
// with the data folder given by --dir (the current folder by default).
//
//   results  (--class NAME --test N | --all) [--with-absent] [-o FILE]
//            (FILE.xlsx: a workbook, of one class and test)
//   export   --test N [-o FILE]
//   import   FILE --test N [--skip-unsupported]
//   check
//   analysis --class NAME --test N [--csv]
//   settings --test N [--title T] [--time-limit MIN] [--order stored|random]
//            [--pool N] [--marks P5,P4,P3] [--feedback each|end]
//            [--attempts N] [--classes NAME,NAME]
//   lab-setup --group NAME
//   picture  --test N --item K (FILE | --remove)
//   forget   --class NAME --pupil NAME [--yes]
//
// --help (or -h) asks for the program's help, or for a command's after it.
// Long options also take their value as --option=VALUE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatool/settings_options.h"

namespace datatool {

enum class TCommand { kNone, kResults, kExport, kImport, kCheck, kAnalysis, kSettings, kLabSetup, kPicture, kForget };

struct TDataCommandLine {
  TCommand Command = TCommand::kNone;
  bool Help = false;
  bool Version = false;  // --version: the program's version and licence
  std::string Dir = ".";
  std::optional<std::string> ClassName;  // as given, in the terminal's encoding
  std::optional<int> Test;               // 1 to 99
  bool All = false;
  std::optional<std::string> Output;
  std::optional<std::string> File;
  bool Csv = false;
  bool SkipUnsupported = false;       // import: leave out what cannot be imported, import the rest
  bool WithAbsent = false;            // results: rows for the pupils without a session too
  std::optional<std::string> Media;   // export, import: the folder of the pictures beside the GIFT file
  std::optional<std::string> Group;   // lab-setup: the pupils' group, as given
  std::optional<std::uint32_t> Item;  // picture: the item's number in the test, from 1
  bool Remove = false;                // picture: take it away
  std::optional<std::string> Pupil;   // forget: the pupil's name, in the terminal's encoding
  bool Yes = false;                   // forget: no question
  TSettingsChanges Settings;          // settings: what to change; nothing to only show them
  std::string Error;                  // cp866: what is wrong with the command line; empty when nothing

  bool Usable() const { return Error.empty(); }
};

TDataCommandLine ParseDataCommandLine(const std::vector<std::string>& arguments);

// Whether the output file `name` is a workbook: it ends in ".xlsx" in any case.
bool IsWorkbookName(std::string_view name);

// The command's name as typed on the command line.
const char* CommandName(TCommand command);

}  // namespace datatool
