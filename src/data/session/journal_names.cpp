#include "data/session/journal_names.h"

#include <unistd.h>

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

}  // namespace

std::string JournalName(std::string_view host, long process, std::uint64_t random) {
  std::string name(kJournalPrefix);
  for (const char c : host)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') name.push_back(c);
  char rest[48];
  std::snprintf(rest, sizeof rest, ".%ld.%016llx", process, static_cast<unsigned long long>(random));
  name += rest;
  name += kJournalSuffix;
  return name;
}

std::string FreshJournalName() {
  char host[HOST_NAME_MAX + 1] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  std::random_device entropy;
  const std::uint64_t random = std::uint64_t{entropy()} << 32 | entropy();
  return JournalName(host, static_cast<long>(::getpid()), random);
}

bool IsJournalName(std::string_view name) {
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
