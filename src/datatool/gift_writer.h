// Writes questions as GIFT text (UTF-8), in the form gift_reader.h reads
// back to the same questions: a "// points: N" line before every answerable
// question, each question on one line with its line breaks as "\n", the
// answers of a multiple choice one per line, and a blank line after every
// question. The characters ~ = # { } : and the backslash are escaped
// wherever they stand. Where a text would be read otherwise, it is written
// with a mark: "[plain]" before a text that begins like a format mark, a
// name or a comment, "%100%" or "%0%" before an answer that begins like a
// weight, and "~%100%" for the right answer of a multiple choice without a
// wrong one (which would read as a short answer). A question with pictures
// is written as HTML: "[html]", an <img src="NAME"> for each picture, then
// the text (markup_text.h: PlainTextToHtml), its answers marked "[plain]".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datatool/gift_reader.h"

namespace datatool {

// `title` becomes a comment line at the top (UTF-8, one line).
std::string WriteGift(const std::vector<TGiftQuestion>& questions, std::string_view title);

// `text` with the format's special characters escaped and every line break
// (CR LF, CR or LF) written as "\n".
std::string EscapeGift(std::string_view text);

}  // namespace datatool
