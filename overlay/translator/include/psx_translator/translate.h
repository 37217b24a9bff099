// The translator's front door: an overlay in, its analysis and the module's C++ source out. Throws
// TranslateError for bad input, before anything is written anywhere.
#pragma once

#include "psx_translator/analysis.h"
#include "psx_translator/overlay.h"

#include <string>
#include <string_view>

namespace psx::translator {

struct Translation {
    Analysis analysis;
    std::string source; // compile with psx_layer.h on the include path, link with the layer
};

Translation translate(const OverlayInput &input, std::string_view origin);

} // namespace psx::translator
