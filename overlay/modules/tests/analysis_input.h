// The translator's input for an exemplar module, read from its real manifest and its built fixture image.
#pragma once

#include "psx_translator/analysis.h"
#include "psx_translator/manifest.h"

#include <fstream>
#include <iterator>
#include <string>

namespace psx::translator {

inline std::string read_file(const char *path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline OverlayInput input_of(const char *manifest_path, const char *image_path) {
    const Manifest manifest = parse_manifest(read_file(manifest_path), manifest_path);
    const std::string image = read_file(image_path);
    return {manifest.load_base,
            {image.begin(), image.end()},
            manifest.entry_addresses(),
            manifest.dispatch_lists()};
}

} // namespace psx::translator
