// Texture dumps of the game's font, as the runtime names them: ten
// dash-separated fields and a four-character extension.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FontDump {
    std::wstring fileName;
    std::wstring fontId;
    std::wstring dumpId;
    int32_t width = 0;
    int32_t height = 0;
};

// The font texture whose dumps make the sharp font ready.
inline constexpr std::wstring_view kMainFontId = L"564BA4ED51F23272";

// True when name is a font dump; fills dump. After false, dump means nothing.
bool ParseFontDump(std::wstring_view name, FontDump &dump);

// The font dumps among names, in list order, one per (fontId, dumpId): a
// later dump of the same pair replaces the kept one only when its area is
// strictly larger.
std::vector<FontDump> CollectFontDumps(const std::vector<std::wstring> &names);

// Whether a dump of the main font is large enough (240 by 70) to build from.
bool AnyDumpReady(const std::vector<FontDump> &dumps);
