// The settings as the windows show them: which list item and which check box
// stands for which value, both ways.
#pragma once

#include <optional>
#include <string>

#include "game_config.h"

// List selections (-1: none) and check states of the main window.
struct MainWindowChoices {
    int aspect = -1;
    int display = -1;
    int quality = -1;
    int controls = -1;
    bool sharpFont = false;
    bool fastDoors = false;
    bool operator==(const MainWindowChoices &) const = default;
};

// The renderer list selection and the seven boxes of the advanced dialog.
struct AdvancedChoices {
    int renderer = -1;
    bool perspectiveTexturing = false;
    bool antialiasing = false;
    bool geometryCorrection = false;
    bool smoothMotion = false;
    bool spuHq = false;
    bool autoSkipFmv = false;
    bool directinputJoysticks = false;
};

// The cached settings overwritten by what the controls show: the language,
// the main window's choices, and the advanced dialog's while it is open. The
// turn speed and the cheat flags always stay the cached ones.
GameConfig ConfigFromChoices(const GameConfig &cached, const std::wstring &language,
                             const MainWindowChoices &main, const std::optional<AdvancedChoices> &advanced);

// The main window's list items and boxes that a loaded record names.
MainWindowChoices ChoicesFromConfig(const GameConfig &config);
