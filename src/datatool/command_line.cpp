/*
 * Parses the arguments in one pass into a single record, then checks that record. The pass stores
 * the values and notes which options came up, because an option may stand before its command;
 * afterwards each noted option is held against the command, and last the required ones are looked
 * for. A failure goes into the record's error text and ends the work, so the caller sees one
 * message. A request for help or the version skips both checks and needs no complete command.
 */
#include "datatool/command_line.h"

#include <charconv>
#include <string_view>

#include "datatool/join.h"
#include "platform/ascii_case.h"
#include "platform/cp866.h"

namespace datatool {
namespace {

struct TCommandSpelling {
  TCommand Command;
  const char* Name;
};

// Read in both directions, from word to command when parsing and from command to word in messages.
// A command missing here could not be typed, and its name would come out empty.
constexpr TCommandSpelling kCommands[] = {
    {TCommand::kResults, "results"},    {TCommand::kExport, "export"},     {TCommand::kImport, "import"},
    {TCommand::kCheck, "check"},        {TCommand::kAnalysis, "analysis"}, {TCommand::kSettings, "settings"},
    {TCommand::kLabSetup, "lab-setup"}, {TCommand::kPicture, "picture"},   {TCommand::kForget, "forget"}};

// Every option the command may take, besides --dir and --help.
bool Allowed(TCommand command, std::string_view option) {
  // Options are compared in the spelling Parse records, so "-o" also covers "--output". With kNone
  // no option is allowed, which is how Parse notices options given without a command.
  switch (command) {
    case TCommand::kResults:
      return option == "--class" || option == "--test" || option == "--all" || option == "-o" ||
             option == "--with-absent";
    case TCommand::kExport: return option == "--test" || option == "-o" || option == "--media";
    case TCommand::kImport: return option == "--test" || option == "--skip-unsupported" || option == "--media";
    case TCommand::kCheck: return false;
    case TCommand::kAnalysis: return option == "--class" || option == "--test" || option == "--csv";
    case TCommand::kSettings: return option == "--test" || IsSettingsOption(option);
    case TCommand::kLabSetup: return option == "--group";
    case TCommand::kPicture: return option == "--test" || option == "--item" || option == "--remove";
    case TCommand::kForget: return option == "--class" || option == "--pupil" || option == "--yes";
    case TCommand::kNone: return false;
  }
  return false;
}

// Arguments arrive in UTF-8, while the messages they are quoted in are cp866.
std::string Quoted(std::string_view text) { return "\"" + cp866::FromUtf8(text) + "\""; }

class TParser {
 public:
  TDataCommandLine Parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> options;  // the options given, to check against the command afterwards
    // The first failure ends the loop, so later arguments are neither stored nor judged.
    for (std::size_t i = 0; i < arguments.size() && line_.Usable(); ++i) {
      std::string argument = arguments[i];
      std::optional<std::string> inlineValue;
      // Only the first equals sign splits, so "--title=a=b" is the option "--title" with the value
      // "a=b". A single-dash argument such as "-o=x" is not split.
      if (argument.starts_with("--") && argument.find('=') != std::string::npos) {
        inlineValue = argument.substr(argument.find('=') + 1);
        argument.resize(argument.find('='));
      }
      // An inline value is used even when empty. Otherwise the next argument is consumed by
      // advancing the loop's own index, whatever it looks like: "-o -" gives the value "-", and a
      // following option would be swallowed too.
      const auto value = [&]() -> std::optional<std::string> {
        if (inlineValue) return inlineValue;
        if (i + 1 < arguments.size()) return arguments[++i];
        Fail(Join("после "_cp, Quoted(argument), " не указано значение"_cp));
        return std::nullopt;
      };
      if (argument == "--help" || argument == "-h") {
        line_.Help = true;
      } else if (argument == "--version") {
        line_.Version = true;
      } else if (argument == "--dir") {
        // Not noted among the options, since it goes with every command and Allowed does not know
        // it.
        if (auto dir = value()) line_.Dir = *dir;
      } else if (argument == "--class") {
        if (auto name = value()) line_.ClassName = *name;
        options.push_back(argument);
      } else if (argument == "--test") {
        if (auto number = value()) ReadTest(*number);
        options.push_back(argument);
      } else if (argument == "--pupil") {
        if (auto name = value()) line_.Pupil = *name;
        options.push_back(argument);
      } else if (argument == "--yes") {
        line_.Yes = true;
        options.push_back(argument);
      } else if (argument == "--with-absent") {
        line_.WithAbsent = true;
        options.push_back(argument);
      } else if (argument == "--group") {
        if (auto group = value()) line_.Group = *group;
        options.push_back(argument);
      } else if (argument == "--media") {
        if (auto folder = value()) line_.Media = *folder;
        options.push_back(argument);
      } else if (argument == "-o" || argument == "--output") {
        if (auto file = value()) line_.Output = *file;
        // Both spellings are noted as "-o", the one Allowed knows.
        options.push_back("-o");
      } else if (IsSettingsOption(argument)) {
        // ReadSettingsOption writes into the settings and returns a message only when it finds
        // fault with the value.
        if (auto setting = value())
          if (auto fault = ReadSettingsOption(argument, *setting, line_.Settings)) Fail(*fault);
        options.push_back(argument);
      } else if (argument == "--item") {
        if (auto number = value()) ReadItem(*number);
        options.push_back(argument);
      } else if (argument == "--remove") {
        line_.Remove = true;
        options.push_back(argument);
      } else if (argument == "--all" || argument == "--csv") {
        (argument == "--all" ? line_.All : line_.Csv) = true;
        options.push_back(argument);
      } else if (argument == "--skip-unsupported") {
        line_.SkipUnsupported = true;
        options.push_back(argument);
      } else if (argument.starts_with("-") && argument != "-") {
        // A lone "-" is let through as a plain word. This branch must come after all known
        // options, or it would refuse them.
        Fail(Join("неизвестный параметр "_cp, Quoted(argument)));
      } else if (line_.Command == TCommand::kNone) {
        // The first plain word is the command, so a file name can be recognised only after it.
        ReadCommand(argument);
      } else if ((line_.Command == TCommand::kImport || line_.Command == TCommand::kPicture) && !line_.File) {
        line_.File = argument;
      } else {
        Fail(Join("лишний параметр "_cp, Quoted(argument)));
      }
    }
    // Leaving before the checks lets "export --help" pass without its required --test.
    if (!line_.Usable() || line_.Help || line_.Version) return line_;
    // Runs after the whole pass, when the command is known wherever it stood: "--test 3 export" is
    // as good as "export --test 3".
    for (const std::string& option : options)
      if (line_.Usable() && !Allowed(line_.Command, option))
        Fail(line_.Command == TCommand::kNone
                 ? std::string("не указана команда"_cp)
                 : Join("команда "_cp, CommandName(line_.Command), " не знает параметра "_cp, Quoted(option)));
    if (line_.Usable()) CheckComplete();
    return line_;
  }

 private:
  void Fail(std::string_view message) {
    // The first message is kept; later calls change nothing.
    if (line_.Error.empty()) line_.Error = std::string(message);
  }

  void ReadCommand(const std::string& word) {
    for (const TCommandSpelling& spelling : kCommands)
      if (word == spelling.Name) {
        line_.Command = spelling.Command;
        return;
      }
    Fail(Join("неизвестная команда "_cp, Quoted(word)));
  }

  void ReadTest(const std::string& text) {
    int number = 0;
    // Parsing must reach the end of the text, so "5a" is refused, as are "+5" and the empty
    // string; "07" is read as 7. A number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1 || number > 99) {
      Fail(Join("номер контрольной - число от 1 до 99, а не "_cp, Quoted(text)));
      return;
    }
    line_.Test = number;
  }

  void ReadItem(const std::string& text) {
    // Being unsigned, it makes from_chars refuse "-1" at the minus sign, and a number beyond 32
    // bits is an error instead of wrapping round.
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1) {
      Fail(Join("номер вопроса - число от 1, а не "_cp, Quoted(text)));
      return;
    }
    line_.Item = number;
  }

  // Called only on a line with no error whose options all suit the command, so it looks just for
  // missing or conflicting ones.
  void CheckComplete() {
    switch (line_.Command) {
      case TCommand::kNone: Fail(std::string("не указана команда"_cp)); break;
      case TCommand::kResults:
        // --all excludes --class and --test, and without it both are required; a workbook is
        // refused with --all only.
        if (line_.All && (line_.ClassName || line_.Test))
          Fail(std::string("--all выбирает все классы и контрольные: --class и --test с ним не нужны"_cp));
        else if (!line_.All && (!line_.ClassName || !line_.Test))
          Fail(std::string("укажите --class и --test или --all"_cp));
        else if (line_.All && line_.Output && IsWorkbookName(*line_.Output))
          Fail(
              std::string("таблица Excel (.xlsx) пишется для одного класса и одной контрольной: укажите --class и "
                          "--test"_cp));
        break;
      case TCommand::kExport:
        if (!line_.Test) Fail(std::string("укажите --test"_cp));
        break;
      case TCommand::kImport:
        if (!line_.File)
          Fail(std::string("укажите файл GIFT"_cp));
        else if (!line_.Test)
          Fail(std::string("укажите --test"_cp));
        break;
      case TCommand::kCheck: break;
      case TCommand::kAnalysis:
        if (!line_.ClassName || !line_.Test) Fail(std::string("укажите --class и --test"_cp));
        break;
      case TCommand::kSettings:
        if (!line_.Test) Fail(std::string("укажите --test"_cp));
        break;
      case TCommand::kPicture:
        if (!line_.Test || !line_.Item)
          Fail(std::string("укажите --test и --item"_cp));
        else if (line_.File.has_value() == line_.Remove)
          Fail(std::string("укажите файл рисунка (PNG или JPEG) или --remove"_cp));
        break;
      case TCommand::kLabSetup:
        // "--group=" sets the value to an empty string, so presence alone is not enough.
        if (!line_.Group || line_.Group->empty()) Fail(std::string("укажите --group ГРУППА (группу учеников)"_cp));
        break;
      case TCommand::kForget:
        if (!line_.ClassName || line_.ClassName->empty() || !line_.Pupil || line_.Pupil->empty())
          Fail(std::string("укажите --class КЛАСС и --pupil УЧЕНИК"_cp));
        break;
    }
  }

  TDataCommandLine line_;
};

}  // namespace

TDataCommandLine ParseDataCommandLine(const std::vector<std::string>& arguments) { return TParser().Parse(arguments); }

bool IsWorkbookName(std::string_view name) { return platform::EndsIgnoringAsciiCase(name, ".xlsx"); }

const char* CommandName(TCommand command) {
  for (const TCommandSpelling& spelling : kCommands)
    if (spelling.Command == command) return spelling.Name;
  return "";
}

}  // namespace datatool
