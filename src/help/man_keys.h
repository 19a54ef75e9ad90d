// The KEYS section of the manual page zunta(1), made from the screens' help
// texts: in English for man1/zunta.1 (with the Russian names of the screens
// and items), in Russian for ru/zunta.1, as UTF-8 roff.
#pragma once

#include <string>
#include <string_view>

namespace help {

enum class TManLanguage { kEnglish, kRussian };

// The section's heading line, ".SH KEYS" or its Russian.
std::string ManKeysHeading(TManLanguage language);
// The whole section: its heading line and every line up to the next
// section, each ending in '\n'.
std::string ManKeysSection(TManLanguage language);

// `page` with its KEYS section replaced by `section`, or, when it has none,
// with `section` put in front of the section headed `before`; the page as it
// is when neither heading is there.
std::string WithKeysSection(std::string_view page, std::string_view heading, std::string_view section,
                            std::string_view before);
// The KEYS section of `page` as ManKeysSection gives it, empty when it has none.
std::string KeysSectionOf(std::string_view page, std::string_view heading);

}  // namespace help
