// The translator's input for an exemplar module, read from its real manifest and its built fixture image.
#pragma once

#include "psx_translator/emission_plan.h"
#include "psx_translator/manifest.h"
#include "psx_translator/mips.h"

#include <fstream>
#include <iterator>
#include <string>

namespace psx::translator {

inline std::string read_file(const char *path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline OverlayInput input_of(const char *manifest_path, const char *image_path) {
    const std::string image = read_file(image_path);
    return parse_manifest(read_file(manifest_path), manifest_path)
        .overlay_input({image.begin(), image.end()});
}

// One module's input beside its analysis, for tests that read both.
struct ModuleAnalysis {
    ModuleAnalysis(const char *manifest_path, const char *image_path)
        : input(input_of(manifest_path, image_path)), image(input.load_base, input.image),
          analysis(planned_analysis(input)) {}
    ModuleAnalysis(const ModuleAnalysis &) = delete; // image views input's bytes
    ModuleAnalysis &operator=(const ModuleAnalysis &) = delete;

    Instruction at(uint32_t address) const { return decode(image.word(address)); }

    OverlayInput input;
    ImageView image;
    Analysis analysis;
};

} // namespace psx::translator
