// What a manifest's text must be before the TOML parser sees it: UTF-8, with characters beyond ASCII only
// where TOML lets them stand (strings and comments). The parser we use mishandles some of them elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace psx::translator {

// Throws ManifestError at the line and column of the first byte or character at fault.
void check_manifest_text(std::string_view text, const std::string &path);

} // namespace psx::translator
