#include "printers/printing_module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "version.h"

// Set by the build: the module's file name, and the folder the installation
// puts it in, relative to the folder of the installed program.
#ifndef ZUNTA_PRINTING_MODULE_FILE
#define ZUNTA_PRINTING_MODULE_FILE "zunta-printing.so"
#endif
#ifndef ZUNTA_PRINTING_MODULE_FROM_BINDIR
#define ZUNTA_PRINTING_MODULE_FROM_BINDIR "../lib/zunta"
#endif

namespace platform {
namespace {

// Why the file, or the folder it is in, could have been put there or
// changed by anyone but root and the account running the program: owned by
// another account, or writable by a group or by all. A module's constructor
// runs with the rights of whoever loads it, so a file another account could
// change would run that account's code as the teacher. Empty when nobody
// else could.
std::string WhyNotTrusted(const std::filesystem::path& file) {
  for (const std::filesystem::path& path : {file, file.parent_path()}) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return path.string() + ": " + std::strerror(errno);
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return path.string() + " принадлежит другому пользователю";
    if ((info.st_mode & S_IWOTH) != 0) return path.string() + " открыт для записи всем";
    if ((info.st_mode & S_IWGRP) != 0) return path.string() + " открыт для записи группе";
  }
  return {};
}

}  // namespace

std::vector<std::filesystem::path> PrintingModulePlaces(const std::filesystem::path& program) {
  if (!program.is_absolute()) return {};
  const std::filesystem::path folder = program.parent_path();
  return {(folder / ZUNTA_PRINTING_MODULE_FROM_BINDIR / ZUNTA_PRINTING_MODULE_FILE).lexically_normal(),
          folder / ZUNTA_PRINTING_MODULE_FILE};
}

std::filesystem::path RunningProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

TPrintingModule::TPrintingModule(std::vector<std::filesystem::path> places, TComplaint complain)
    : places_(std::move(places)), complain_(std::move(complain)) {}

const TPrintingPorts* TPrintingModule::Ports() {
  if (tried_) return ports_;
  tried_ = true;
  std::string why;
  ports_ = Load(why);
  if (!ports_ && complain_) complain_(why);
  return ports_;
}

const TPrintingPorts* TPrintingModule::Load(std::string& why) const {
  std::filesystem::path found;
  std::error_code error;
  for (const auto& place : places_) {
    if (std::filesystem::exists(place, error)) {
      found = place;
      break;
    }
  }
  if (found.empty()) {
    why = "не найден модуль печати";
    for (std::size_t i = 0; i < places_.size(); ++i) why += (i == 0 ? " " : " или ") + places_[i].string();
    return nullptr;
  }
  // What is checked is what is loaded: the file itself, not a link to it.
  const std::filesystem::path file = std::filesystem::canonical(found, error);
  if (error) {
    why = found.string() + ": " + error.message();
    return nullptr;
  }
  why = WhyNotTrusted(file);
  if (!why.empty()) {
    why = "модуль печати не загружен: " + why;
    return nullptr;
  }
  // Loaded for the rest of the run: the ports it makes live as long.
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* errorText = ::dlerror();
    why = "модуль печати не загружен: " + std::string(errorText ? errorText : file.c_str());
    return nullptr;
  }
  using TEntry = const TPrintingPorts* (*)();
  const auto entry = reinterpret_cast<TEntry>(::dlvsym(module, kPrintingPortsEntry, kPrintingPortsEntryVersion));
  const TPrintingPorts* ports = entry ? entry() : nullptr;
  if (!ports || ports->Interface != kPrintingPortsInterface || ports->Size != sizeof(TPrintingPorts) ||
      !ports->ProgramVersion || std::strcmp(ports->ProgramVersion, ZUNTA_VERSION) != 0) {
    why = "модуль печати " + file.string() + " не подходит к этой программе (zunta " ZUNTA_VERSION ")";
    ::dlclose(module);
    return nullptr;
  }
  return ports;
}

}  // namespace platform
