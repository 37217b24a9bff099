// The settings, mod state and sharp-font operations on the system's file
// system and GDI+, as the windows call them.
#include "gdiplus_image_codec.h"
#include "mod_state.h"
#include "settings.h"
#include "sharp_font.h"
#include "win32_file_system.h"

// Binds the settings, mod state and sharp-font functions to the shared system objects: each
// function here calls the overload of its own name that takes a FileSystem, and an ImageCodec
// where images are involved. The extra arguments select that overload, so nothing here calls
// itself.
GameConfig LoadConfig() {
    return LoadConfig(SystemFileSystem());
}
// Passes the GDI+ codec, as do SaveSharpFont and BuildSharpFont, so a GdiplusSession must be
// running.
bool SaveConfig(const GameConfig &config) {
    return SaveConfig(SystemFileSystem(), SystemImageCodec(), config);
}

std::wstring ModStatePath() {
    return ModStatePath(SystemFileSystem());
}
std::vector<StateBlock> ReadStateBlocks() {
    return ReadStateBlocks(SystemFileSystem());
}
bool HdPackageInstalled() {
    return HdPackageInstalled(SystemFileSystem());
}
bool SaveSharpFont(bool enable) {
    return SaveSharpFont(SystemFileSystem(), SystemImageCodec(), enable);
}

std::wstring SharpFontDir() {
    return SharpFontDir(SystemFileSystem());
}
std::vector<std::wstring> ListPngs(const std::wstring &folder) {
    return ListPngs(SystemFileSystem(), folder);
}
std::vector<FontDump> FontDumps() {
    return FontDumps(SystemFileSystem());
}
bool FontDumpReady() {
    return FontDumpReady(SystemFileSystem());
}
std::string_view BuildSharpFont() {
    return BuildSharpFont(SystemFileSystem(), SystemImageCodec());
}
