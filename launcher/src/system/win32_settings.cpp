// The settings, mod state and sharp-font operations bound to the system's
// file system and GDI+.
#include "system/win32_settings.h"

#include "core/mod_state/mod_state.h"
#include "core/settings/settings.h"
#include "core/sharp_font/sharp_font.h"
#include "file_system/win32_file_system.h"
#include "system/gdiplus_image_codec.h"

GameConfig LoadConfig() {
    return LoadConfig(SystemFileSystem());
}
bool SaveConfig(const GameConfig &config) {
    return SaveConfig(SystemFileSystem(), SystemImageCodec(), config);
}
bool HdPackageInstalled() {
    return HdPackageInstalled(SystemFileSystem());
}
bool SaveSharpFont(bool enable) {
    return SaveSharpFont(SystemFileSystem(), SystemImageCodec(), enable);
}
bool FontDumpReady() {
    return FontDumpReady(SystemFileSystem());
}
