/*
 * Splits a start text into pupil and class, trying the known class names first and falling back on
 * the last " (" when none of them ends the text.
 */
#include "data/session/start_names.h"

#include "data/session/session_log.h"

namespace session {

TStartNames NamesOfStart(std::string_view header, const std::vector<std::string>& classNames) {
  if (!header.empty()) header.remove_prefix(1);  // lmStart
  const std::string* best = nullptr;
  for (const std::string& name : classNames)
    if (header.ends_with(ClassTag(name)) && header.size() > ClassTag(name).size() &&
        (!best || name.size() > best->size()))
      best = &name;
  if (best) return {std::string(header.substr(0, header.size() - ClassTag(*best).size())), *best};
  // For "Ivanov (10A)" open is 6 of 12 characters, so the class is the 12 - 6 - 3 = 3 characters
  // from 8.
  const std::size_t open = header.rfind(" (");
  if (open != std::string_view::npos && open > 0 && header.ends_with(')'))
    return {std::string(header.substr(0, open)), std::string(header.substr(open + 2, header.size() - open - 3))};
  return {std::string(header), {}};
}

}  // namespace session
