// Any bytes as an overlay with an entry list: the translation either succeeds, giving as many sources as
// asked for and its analysis as JSON, or throws TranslateError; nothing else escapes it.
//
// The bytes: a load base choice, a source count, an entry count n, n 16-bit entries (a word index from
// the base in the low 14 bits and a byte offset in the top two, so that some are not word aligned), and
// the image, its whole words (part of a word is refused before anything else is looked at).
#include "psx_translator/analysis_json.h"
#include "psx_translator/translate.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace psx::translator;

// The load bases the modules use, and one whose image soon reaches past the 32-bit address space.
constexpr std::array<uint32_t, 6> kBases = {0x80100000, 0x8010D000, 0x80184000,
                                            0x80194000, 0x801C2000, 0xFFFFF000};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3) return 0;
    OverlayInput input;
    input.load_base = kBases[data[0] % kBases.size()];
    const size_t parts = 1 + data[1] % 4;
    const size_t count = 1 + data[2] % 32;
    size_t at = 3;
    for (size_t i = 0; i < count && at + 2 <= size; ++i, at += 2) {
        const uint32_t value = data[at] | data[at + 1] << 8;
        input.entries.push_back(input.load_base + 4 * (value & 0x3FFF) + (value >> 14));
    }
    input.image.assign(data + at, data + size - (size - at) % 4);
    try {
        const Translation translation = translate(input, "fuzz", parts);
        if (translation.sources.size() != parts || analysis_json(translation.analysis).empty()) std::abort();
    } catch (const TranslateError &) {
    }
    return 0;
}
