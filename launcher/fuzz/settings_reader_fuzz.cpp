// Any bytes as settings.toml and as game.toml: the reader and the patch stay
// inside the text, what the reader took survives a write and a second read,
// and a patched game.toml needs no second patch.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/settings/game_toml_patch.h"
#include "core/settings/settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    GameConfig read;
    ApplySettingsText(text, read);
    GameConfig again;
    ApplySettingsText(FormatSettingsToml(read), again);
    if (read.aspect_ratio == L"4:3") read.ws_layers = false; // written as false
    if (!(again == read)) std::abort();

    if (std::optional<std::string> patched = PatchGameTomlVideo(text, read))
        if (PatchGameTomlVideo(*patched, read)) std::abort();
    return 0;
}
