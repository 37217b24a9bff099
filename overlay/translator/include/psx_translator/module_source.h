// The generated C++ source of a module: every function of the analysis in its layout order.
#pragma once

#include "psx_translator/analysis.h"
#include "psx_translator/overlay.h"

#include <string>
#include <string_view>

namespace psx::translator {

// origin names the overlay in the file's header comment (a manifest or image path).
std::string generate_module_source(const OverlayInput &input, const Analysis &analysis,
                                   std::string_view origin);

} // namespace psx::translator
