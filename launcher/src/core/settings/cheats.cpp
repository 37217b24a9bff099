// The cheat flags and the cheats button's text.
#include "core/settings/cheats.h"

#include "core/texts/cheats_texts.h"

bool HasAnyCheatActive(const GameConfig &config) {
    return config.infinite_health || config.infinite_ammo || config.infinite_ink_ribbons;
}

std::wstring CheatsButtonText(const GameConfig &config) {
    return L3(HasAnyCheatActive(config) ? kCheatsButtonActive : kCheatsButtonInactive);
}
