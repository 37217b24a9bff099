// Analysis followed by source generation.
#include "psx_translator/translate.h"
#include "psx_translator/module_source.h"

namespace psx::translator {

Translation translate(const OverlayInput &input, std::string_view origin) {
    Translation translation{analyse(input), {}};
    translation.source = generate_module_source(input, translation.analysis, origin);
    return translation;
}

} // namespace psx::translator
