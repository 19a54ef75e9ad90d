// Writing a file the user named (-o FILE) and reading one: the new content
// replaces the file atomically (platform/atomic_file.h), so the named file is
// either the old one or the whole new one, never a part, and keeps its
// permissions; a link, folder or device in its place is refused.
#pragma once

#include <string>
#include <string_view>

#include "platform/atomic_file.h"

namespace datatool {

// False, with the file as it was and `why` set (UTF-8, from the system),
// when it could not be written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& why);
// The same for the bytes that `writeContent` writes to the new file.
bool WriteFileAtomicallyWith(const std::string& path, const platform::TContentWriter& writeContent, std::string& why);

// The whole content of a file, at most `limit` bytes; false with `why` set
// when it cannot be read or is larger.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& why);

}  // namespace datatool
