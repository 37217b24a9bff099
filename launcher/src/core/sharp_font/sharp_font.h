// The sharp-font builder: picks the font texture dumps the game runtime wrote,
// enlarges each four times with EPX, and saves them as replacement textures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/sharp_font/font_dump.h"
#include "core/sharp_font/image_codec.h"
#include "file_system/file_system.h"

// build folder\mods\hd-pack\sharp-font.
std::wstring SharpFontDir(const FileSystem &fs);

// Names of the entries a search for folder\*.png returns, in its order
// (matching folders too); empty for a missing folder.
std::vector<std::wstring> ListPngs(const FileSystem &fs, const std::wstring &folder);

// The accepted font dumps of the dumps folder, one per texture.
std::vector<FontDump> FontDumps(const FileSystem &fs);

// Whether the dumps folder holds a main-font dump large enough to build from.
bool FontDumpReady(const FileSystem &fs);

// Rebuilds the replacements from the dumps and prunes the dumps that are no
// font dumps. Returns the dump flag for the mod state file: "false" once a
// replacement was saved, so that the runtime stops dumping; "true" otherwise.
std::string_view BuildSharpFont(FileSystem &fs, ImageCodec &codec);
