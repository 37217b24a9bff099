// Rewrites the [video] keys of game.toml that the launcher owns. A line inside
// the section that mentions one of them anywhere (comments too) becomes that
// key's line; the first matching name in the table wins.
#include "core/settings/game_toml_patch.h"

#include <array>

#include "core/settings/settings_text.h"
#include "core/settings/text_lines.h"

namespace {

struct VideoKey {
    std::string_view name;
    std::string (*value)(const GameConfig &);
};

std::string Flag(bool value) {
    return std::string(BoolText(value));
}

// Each key's line is its name, " = " and the value.
constexpr std::array kVideoKeys = {
    VideoKey{"aspect_ratio", [](const GameConfig &c) { return QuotedValue(c.aspect_ratio); }},
    VideoKey{"fullscreen", [](const GameConfig &c) { return Flag(c.fullscreen); }},
    VideoKey{"renderer", [](const GameConfig &c) { return QuotedValue(c.renderer); }},
    VideoKey{"geometry_correction", [](const GameConfig &c) { return Flag(c.geometry_correction); }},
    VideoKey{"smooth_motion", [](const GameConfig &c) { return Flag(c.smooth_motion); }},
    VideoKey{"perspective_texturing", [](const GameConfig &c) { return Flag(c.perspective_texturing); }},
    VideoKey{"auto_skip_fmv", [](const GameConfig &c) { return Flag(c.auto_skip_fmv); }},
    VideoKey{"fast_doors", [](const GameConfig &c) { return Flag(c.fast_doors); }},
};

bool IsSectionHeader(std::string_view line) {
    size_t first = line.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && line[first] == '[';
}

} // namespace

std::optional<std::string> PatchGameTomlVideo(std::string_view file, const GameConfig &config) {
    // The mark stays in front; the header after it is read without it.
    const std::string_view mark = ByteOrderMarkOf(file);
    std::vector<std::string> lines = SplitTextLines(file.substr(mark.size()));
    bool in_video = false;
    bool changed = false;
    for (std::string &line : lines) {
        if (IsSectionHeader(line)) {
            // The header itself is never rewritten, even when a comment on it
            // names a key: that would drop the section from the file.
            in_video = line.find("[video]") != std::string::npos;
            continue;
        }
        if (!in_video) continue;
        for (const VideoKey &key : kVideoKeys) {
            if (line.find(key.name) == std::string::npos) continue;
            std::string patched = std::string(key.name) + " = " + key.value(config);
            changed = changed || patched != line;
            line = std::move(patched);
            break;
        }
    }
    if (!changed) return std::nullopt;
    std::string out(mark);
    for (const std::string &line : lines)
        out += line + "\r\n";
    return out;
}
