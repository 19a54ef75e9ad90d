/*
 * Turns the log's session records into facts one by one, adds the side data and passes the result
 * to the caller's callback.
 */
#include "datatool/log_facts.h"

#include "datatool/session_side_facts.h"

namespace datatool {

session::TSessionList ForEachSessionFacts(const platform::TDataFolder& folder, const bank::TItemIndex& index,
                                          const people::TClassCollection& classes,
                                          const std::function<void(const TSessionFacts& facts)>& use) {
  TSideFacts sideFacts(folder, index);
  TSessionFacts facts;  // filled afresh for each session
  return session::StreamSessionsWhere(
      folder, [](std::uint8_t, std::string_view) { return true; },
      [&](session::TSessionRecord&& record) {
        // Filled before Add, which works on these facts; the object is reused, so `use` must copy
        // whatever it keeps.
        FillFactsOfSession(record, classes, facts);
        sideFacts.Add(facts, record);
        use(facts);
      });
}

}  // namespace datatool
