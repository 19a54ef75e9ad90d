#include "datatool/log_facts.h"

#include "datatool/session_side_facts.h"

namespace datatool {

session::TSessionList ForEachSessionFacts(const platform::TDataFolder& folder, const bank::TItemIndex& index,
                                          const people::TClassCollection& classes,
                                          const std::function<void(const TSessionFacts& facts)>& use) {
  TSideFacts sideFacts(folder, index);
  return session::StreamSessionsWhere(
      folder, [](std::uint8_t, std::string_view) { return true; },
      [&](session::TSessionRecord&& record) {
        TSessionFacts facts = FactsOfSession(record, classes);
        sideFacts.Add(facts, record);
        use(facts);
      });
}

}  // namespace datatool
