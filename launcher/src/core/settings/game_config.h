// The player's settings as the launcher edits them.
#pragma once

#include <cstdint>
#include <string>

struct GameConfig {
    std::wstring language = L"en";
    std::wstring aspect_ratio = L"16:9";
    bool ws_layers = false;
    bool fullscreen = true;
    std::wstring renderer = L"opengl";
    std::wstring internal_resolution = L"1080p";
    bool modern_controls = false;
    int32_t modern_turn_speed = 90;
    bool geometry_correction = true;
    bool smooth_motion = false;
    bool perspective_texturing = true;
    bool antialiasing = true;
    bool auto_skip_fmv = false;
    bool fast_doors = true;
    bool spu_hq = false;
    bool directinput_joysticks = false;
    bool infinite_health = false;
    bool infinite_ammo = false;
    bool infinite_ink_ribbons = false;
    // Lives in the mod state file, never in the settings files.
    bool sharp_font = false;

    bool operator==(const GameConfig &) const = default;
};
