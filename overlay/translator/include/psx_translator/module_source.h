// The generated C++ sources of a module: every function of the analysis in its layout order, dealt out to
// `parts` sources that are compiled apart (no function calls one in another source).
#pragma once

#include "psx_translator/analysis.h"
#include "psx_translator/overlay.h"

#include <string>
#include <string_view>
#include <vector>

namespace psx::translator {

// origin names the overlay in each file's header comment (a manifest or image path); parts is at least 1.
std::vector<std::string> generate_module_sources(const OverlayInput &input, const Analysis &analysis,
                                                 std::string_view origin, size_t parts);

} // namespace psx::translator
