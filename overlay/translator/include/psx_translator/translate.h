// The translator's front door: an overlay in, its analysis and the module's C++ sources out. Throws
// TranslateError for bad input, before anything is written anywhere.
#pragma once

#include "psx_translator/analysis.h"
#include "psx_translator/overlay.h"

#include <string>
#include <string_view>
#include <vector>

namespace psx::translator {

struct Translation {
    Analysis analysis;
    // The module's sources: compile each with psx_layer.h on the include path, link them with the layer.
    std::vector<std::string> sources;
};

Translation translate(const OverlayInput &input, std::string_view origin, size_t source_parts = 1);

} // namespace psx::translator
