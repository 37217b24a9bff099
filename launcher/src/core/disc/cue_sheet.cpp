// The scan of a cue sheet for its FILE line.
#include "core/disc/cue_sheet.h"

#include "core/texts/text_encoding.h"

std::optional<std::string_view> CueSheetImageName(std::string_view text) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() < 4) continue;
        const size_t keyword = line.find("FILE");
        if (keyword == std::string_view::npos) continue;
        const size_t open = line.find('"', keyword);
        if (open == std::string_view::npos) continue;
        const size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos) continue;
        return line.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

std::wstring ResolveBinFromCue(const FileSystem &fs, const std::wstring &cuePath) {
    // A sheet that cannot be opened reads as empty; one whose read fails
    // part-way keeps the lines read before the failure.
    std::string text;
    fs.ReadWholeFile(cuePath, text);
    const std::optional<std::string_view> name = CueSheetImageName(text);
    if (!name) return {};
    const size_t cut = cuePath.find_last_of(L"\\/");
    const std::wstring folder = cut == std::wstring::npos ? std::wstring() : cuePath.substr(0, cut + 1);
    return folder + DecodeUtf8OrBytes(*name);
}
