// Analysis followed by source generation.
#include "psx_translator/translate.h"
#include "psx_translator/module_source.h"

namespace psx::translator {

// Runs the analysis to completion before generating sources, because the generator reads its
// result, and returns both so they describe the same input.
Translation translate(const OverlayInput &input, std::string_view origin, size_t source_parts) {
    Translation translation{analyse(input), {}};
    translation.sources = generate_module_sources(input, translation.analysis, origin, source_parts);
    return translation;
}

} // namespace psx::translator
