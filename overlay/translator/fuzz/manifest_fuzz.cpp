// Any bytes as a module manifest: the reader either gives a manifest or throws ManifestError with the
// file position at fault ("m.toml:line:column: ..."); nothing else escapes it, and no input reaches a fault
// inside the TOML parser.
#include "psx_translator/manifest.h"

#include <cstdint>
#include <cstdlib>
#include <regex>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::regex positioned("m\\.toml:[1-9][0-9]*:[1-9][0-9]*: [^]+");
    try {
        const psx::translator::Manifest manifest =
            psx::translator::parse_manifest({reinterpret_cast<const char *>(data), size}, "m.toml");
        if (manifest.entries.empty()) std::abort();
    } catch (const psx::translator::ManifestError &error) {
        if (!std::regex_match(error.what(), positioned)) std::abort();
    }
    return 0;
}
