// Analysis, the emission plan made from it, then source generation.
#include "psx_translator/translate.h"
#include "psx_translator/emission_plan.h"
#include "psx_translator/module_source.h"

namespace psx::translator {

Translation translate(const OverlayInput &input, std::string_view origin, size_t source_parts) {
    Translation translation{planned_analysis(input), {}};
    translation.sources = generate_module_sources(input, translation.analysis, origin, source_parts);
    return translation;
}

} // namespace psx::translator
