// The settings, mod state and sharp-font operations bound to the system's
// file system and GDI+.
#include "win32_settings.h"

#include "gdiplus_image_codec.h"
#include "mod_state.h"
#include "settings.h"
#include "sharp_font.h"
#include "win32_file_system.h"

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
