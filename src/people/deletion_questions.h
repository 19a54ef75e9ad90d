// The questions asked before a name is deleted from the class list or a
// pupil list (cp866). A class's question also says how many pupils go with it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace people {

// "Действительно хотите удалить NAME?"
std::string DeleteNameQuestion(std::string_view name);

// The name's question and, on a line of its own, what becomes of the class's
// pupils: `pupils` is their number, nothing when their file cannot be read.
std::string DeleteClassQuestion(std::string_view name, std::optional<std::size_t> pupils);

}  // namespace people
