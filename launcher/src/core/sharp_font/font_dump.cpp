// Recognises font dumps by name and picks the largest dump of each texture.
#include "core/sharp_font/font_dump.h"

#include <algorithm>

#include "core/settings/byte_text.h"

namespace {

constexpr size_t kFieldCount = 10;
constexpr std::wstring_view kOtherFontId = L"A054F93CA3CFD0A5";

// Keeps empty fields, so n dashes always give n + 1 fields: "a--b" has three. The views point into
// the caller's name and must not outlive it.
std::vector<std::wstring_view> SplitFields(std::wstring_view stem) {
    std::vector<std::wstring_view> fields;
    for (;;) {
        size_t dash = stem.find(L'-');
        fields.push_back(stem.substr(0, dash));
        if (dash == std::wstring_view::npos) return fields;
        stem.remove_prefix(dash + 1);
    }
}

int64_t Area(const FontDump &dump) {
    // Widened before multiplying, since two large 32-bit sides could overflow.
    return int64_t{dump.width} * dump.height;
}

} // namespace

bool ParseFontDump(std::wstring_view name, FontDump &dump) {
    // Keeps the subtraction below from wrapping and leaves at least one character before the
    // extension. The extension itself is not compared.
    if (name.size() < 5) return false;
    std::vector<std::wstring_view> fields = SplitFields(name.substr(0, name.size() - 4));
    if (fields.size() != kFieldCount) return false;
    if (fields[0] != L"texupload" || fields[1] != L"P4") return false;
    if (fields[2] != kMainFontId && fields[2] != kOtherFontId) return false;
    // The size field reads as width, x, height: "240x70" splits at index 3 into 240 and 70.
    size_t x = fields[7].find(L'x');
    if (x == std::wstring_view::npos) return false;
    dump.fileName = name;
    dump.fontId = fields[2];
    dump.dumpId = fields[3];
    dump.width = LeadingDecimal(fields[7].substr(0, x));
    dump.height = LeadingDecimal(fields[7].substr(x + 1));
    // A missing or zero side is refused here, so an accepted dump has a positive area.
    return dump.width > 0 && dump.height > 0;
}

std::vector<FontDump> CollectFontDumps(const std::vector<std::wstring> &names) {
    std::vector<FontDump> dumps;
    for (const std::wstring &name : names) {
        FontDump dump;
        if (!ParseFontDump(name, dump)) continue;
        auto same = std::find_if(dumps.begin(), dumps.end(), [&](const FontDump &kept) {
            return kept.fontId == dump.fontId && kept.dumpId == dump.dumpId;
        });
        // A larger dump takes the place of the kept one in the list: 480x140 (67200) replaces
        // 240x70 (16800). With equal areas the first stays.
        if (same == dumps.end())
            dumps.push_back(std::move(dump));
        else if (Area(dump) > Area(*same))
            *same = std::move(dump);
    }
    return dumps;
}

bool AnyDumpReady(const std::vector<FontDump> &dumps) {
    return std::any_of(dumps.begin(), dumps.end(), [](const FontDump &d) {
        // Each side must reach its limit; 480x60 fails although its area is larger than that of
        // 240x70.
        return d.fontId == kMainFontId && d.width >= 240 && d.height >= 70;
    });
}
