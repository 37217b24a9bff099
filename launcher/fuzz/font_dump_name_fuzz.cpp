// Any list of names as a dumps folder: the name parser stays inside each
// name, accepted dumps have a size and a known font, and the collection keeps
// one dump per texture.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/sharp_font/font_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Names are separated by NUL; each byte pair is one UTF-16 unit, an odd last byte one unit on its own.
    std::vector<std::wstring> names(1);
    for (size_t i = 0; i < size; i += 2) {
        const wchar_t unit = static_cast<wchar_t>(data[i] | (i + 1 < size ? data[i + 1] << 8 : 0));
        if (unit == 0)
            names.emplace_back();
        else
            names.back().push_back(unit);
    }
    for (const std::wstring &name : names) {
        FontDump dump;
        if (!ParseFontDump(name, dump)) continue;
        if (dump.width <= 0 || dump.height <= 0 || dump.fileName != name) std::abort();
        if (dump.fontId != kMainFontId && dump.fontId != L"A054F93CA3CFD0A5") std::abort();
    }
    const std::vector<FontDump> kept = CollectFontDumps(names);
    for (size_t i = 0; i < kept.size(); ++i)
        for (size_t j = i + 1; j < kept.size(); ++j)
            if (kept[i].fontId == kept[j].fontId && kept[i].dumpId == kept[j].dumpId) std::abort();
    AnyDumpReady(kept);
    return 0;
}
