// Reads key = value lines of the settings files into a GameConfig. Only the
// keys the launcher knows count, wherever they stand; values are taken
// literally (one pair of surrounding quotes removed, nothing unescaped).
#include <array>
#include <optional>

#include "core/settings/byte_text.h"
#include "core/settings/settings_text.h"
#include "core/settings/text_lines.h"
#include "core/texts/language.h"
#include "core/texts/text_encoding.h"

namespace {

constexpr std::string_view kLineBlanks = " \t\r\n";
constexpr std::string_view kKeyBlanks = " \t";

// Which spellings switch a flag on. Whatever matches neither spelling reads as false, so a known
// key with an odd value turns its flag off instead of keeping the default.
enum class FlagRule { TrueOnly, TrueOrOne };

struct FlagKey {
    std::string_view key;
    // Pointer to member, so that one loop in ApplyKey can set the bool of whichever table row
    // matches.
    bool GameConfig::*field;
    FlagRule rule;
};

// Two rows, fast_doors and door_skip, set the same field; when a file holds both keys, the later
// line decides. A new flag needs a row here and a line in FormatSettingsToml, or its value is lost
// on the next save.
constexpr std::array kFlagKeys = {
    FlagKey{"ws_layers", &GameConfig::ws_layers, FlagRule::TrueOrOne},
    FlagKey{"modern_controls", &GameConfig::modern_controls, FlagRule::TrueOrOne},
    FlagKey{"geometry_correction", &GameConfig::geometry_correction, FlagRule::TrueOnly},
    FlagKey{"smooth_motion", &GameConfig::smooth_motion, FlagRule::TrueOnly},
    FlagKey{"perspective_texturing", &GameConfig::perspective_texturing, FlagRule::TrueOnly},
    FlagKey{"antialiasing", &GameConfig::antialiasing, FlagRule::TrueOrOne},
    FlagKey{"auto_skip_fmv", &GameConfig::auto_skip_fmv, FlagRule::TrueOnly},
    FlagKey{"fast_doors", &GameConfig::fast_doors, FlagRule::TrueOrOne},
    FlagKey{"door_skip", &GameConfig::fast_doors, FlagRule::TrueOrOne},
    FlagKey{"spu_hq", &GameConfig::spu_hq, FlagRule::TrueOrOne},
    FlagKey{"directinput_joysticks", &GameConfig::directinput_joysticks, FlagRule::TrueOrOne},
    FlagKey{"infinite_health", &GameConfig::infinite_health, FlagRule::TrueOrOne},
    FlagKey{"infinite_ammo", &GameConfig::infinite_ammo, FlagRule::TrueOrOne},
    FlagKey{"infinite_ink_ribbons", &GameConfig::infinite_ink_ribbons, FlagRule::TrueOrOne},
};

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// Cuts blanks on one side, unless nothing else is there.
std::string_view TrimFront(std::string_view s, std::string_view blanks) {
    size_t first = s.find_first_not_of(blanks);
    // A string of nothing but blanks comes back whole, not empty, so a key followed by = and two
    // spaces keeps those two spaces as its value.
    return first == std::string_view::npos ? s : s.substr(first);
}

std::string_view TrimBack(std::string_view s, std::string_view blanks) {
    size_t last = s.find_last_not_of(blanks);
    return last == std::string_view::npos ? s : s.substr(0, last + 1);
}

std::optional<KeyValue> SplitKeyValue(std::string_view line) {
    size_t first = line.find_first_not_of(kLineBlanks);
    // A # starts a comment only as the first visible character. After a value it belongs to the
    // value: fullscreen = 1 # yes gives "1 # yes", which reads as false.
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    line.remove_prefix(first);
    size_t equals = line.find('=');
    // Section headers such as [video] drop out here, as they hold no equals sign.
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = line.substr(0, equals);
    size_t key_end = key.find_last_not_of(kKeyBlanks);
    // The line now starts with a visible character, so nothing is found only when that character
    // is the equals sign itself. The key is then empty and matches no known key.
    key = key_end == std::string_view::npos ? std::string_view{} : key.substr(0, key_end + 1);
    std::string_view value = TrimBack(TrimFront(line.substr(equals + 1), kKeyBlanks), kLineBlanks);
    // The length test keeps a single quote character, which is both front and back, from being cut
    // as a pair. Two quotes alone give an empty value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return KeyValue{key, value};
}

bool FlagValue(std::string_view value, FlagRule rule) {
    // The comparison is exact, so "True" is false under either rule.
    return value == "true" || (rule == FlagRule::TrueOrOne && value == "1");
}

void ApplyKey(std::string_view key, std::string_view value, GameConfig &config) {
    for (const FlagKey &flag : kFlagKeys) {
        if (key == flag.key) {
            config.*flag.field = FlagValue(value, flag.rule);
            return;
        }
    }
    if (key == "language") {
        std::wstring language = WidenBytes(value);
        // An unknown code falls back to English rather than leaving the language set earlier.
        config.language = IsLanguageCode(language) ? language : L"en";
    } else if (key == "aspect_ratio") {
        // Taken without a check, like internal_resolution below, so code that uses either must
        // cope with any text.
        config.aspect_ratio = WidenBytes(value);
    } else if (key == "internal_resolution") {
        config.internal_resolution = WidenBytes(value);
    } else if (key == "fullscreen") {
        // A value of 2 also means fullscreen; the writer knows only 1 and 0, so it becomes 1 on
        // the next save.
        config.fullscreen = value == "true" || value == "1" || value == "2";
    } else if (key == "renderer") {
        config.renderer = (value == "software" || value == "0") ? L"software" : L"opengl";
    } else if (key == "modern_turn_speed") {
        int32_t speed = LeadingDecimal(WidenBytes(value));
        // Both limits are accepted. 15 or 2049 leaves the speed as it was, the default or that of
        // an earlier line.
        if (speed >= 16 && speed <= 2048) config.modern_turn_speed = speed;
    }
}

} // namespace

void ApplySettingsText(std::string_view text, GameConfig &config) {
    text.remove_prefix(ByteOrderMarkOf(text).size());
    for (const std::string &line : SplitTextLines(text))
        if (auto kv = SplitKeyValue(line)) ApplyKey(kv->key, kv->value, config);
}
