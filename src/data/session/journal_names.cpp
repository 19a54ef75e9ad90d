/*
 * Builds a journal's name from host, process and random number and takes it apart again. Building
 * drops host characters other than letters, digits and '-', so no dot gets into the host and
 * OriginOfJournal can split at the dots. The names of the files beside a journal change only the
 * suffix, which keeps them paired with it.
 */
#include "data/session/journal_names.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <random>

namespace session {
namespace {

// The name without its ".jnl".
std::string_view Stem(std::string_view journalName) {
  if (journalName.ends_with(kJournalSuffix)) journalName.remove_suffix(kJournalSuffix.size());
  return journalName;
}

bool IsComputerNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::string JournalName(std::string_view host, long process, std::uint64_t random) {
  std::string name(kJournalPrefix);
  for (const char c : host)
    if (IsComputerNameChar(c)) name.push_back(c);
  // Needs at most 39 bytes: two dots, 20 for a 64-bit long, 16 digits and the closing 0.
  char rest[48];
  std::snprintf(rest, sizeof rest, ".%ld.%016llx", process, static_cast<unsigned long long>(random));
  name += rest;
  name += kJournalSuffix;
  return name;
}

std::string FreshJournalName() {
  std::random_device entropy;
  // Each draw yields 32 bits, so two fill the number.
  const std::uint64_t random = std::uint64_t{entropy()} << 32 | entropy();
  return JournalName(ThisComputerName(), static_cast<long>(::getpid()), random);
}

std::string ThisComputerName() {
  // The last byte stays 0, since gethostname may leave a name it cuts short unterminated.
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::string name;
  for (const char* c = host; *c; ++c)
    if (IsComputerNameChar(*c)) name.push_back(*c);
  return name;
}

std::optional<TJournalOrigin> OriginOfJournal(std::string_view journalName) {
  if (!IsJournalName(journalName)) return std::nullopt;
  // ".Statist." host "." process "." random ".jnl": the host holds no '.'.
  std::string_view rest = Stem(journalName).substr(kJournalPrefix.size());
  const std::size_t hostEnd = rest.find('.');
  if (hostEnd == std::string_view::npos) return std::nullopt;
  TJournalOrigin origin{std::string(rest.substr(0, hostEnd)), 0};
  if (!std::all_of(origin.Computer.begin(), origin.Computer.end(), IsComputerNameChar)) return std::nullopt;
  rest.remove_prefix(hostEnd + 1);
  const std::size_t processEnd = rest.find('.');
  if (processEnd == 0 || processEnd == std::string_view::npos) return std::nullopt;
  const char* end = rest.data() + processEnd;
  const auto [at, error] = std::from_chars(rest.data(), end, origin.Process);
  // from_chars stops at the first non-digit and accepts a minus, so "41x" and "-5" are both turned
  // away here.
  if (error != std::errc() || at != end || origin.Process < 0) return std::nullopt;
  return origin;
}

bool IsJournalName(std::string_view name) {
  // The length test rejects ".Statist.jnl", where prefix and suffix would share a dot, and keeps
  // Stem's result longer than the prefix.
  return name.size() > kJournalPrefix.size() + kJournalSuffix.size() && name.starts_with(kJournalPrefix) &&
         name.ends_with(kJournalSuffix);
}

std::string LoggedNoteName(std::string_view journalName) {
  return std::string(Stem(journalName)) + std::string(kLoggedNoteSuffix);
}

std::string RejectedName(std::string_view journalName) {
  return std::string(Stem(journalName)) + std::string(kRejectedSuffix);
}

}  // namespace session
