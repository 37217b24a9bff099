// The mod state file mods\state.toml of the game runtime, as far as the
// launcher touches it: the sharp-font configuration of the HD-texture package.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/mod_state/mod_state_blocks.h"
#include "core/sharp_font/image_codec.h"
#include "file_system/file_system.h"

// The longest mod state file that is read or replaced. The runtime's own are
// kilobytes; a longer one is damaged or hostile, holds no sharp-font state for
// the launcher and is left as it is.
inline constexpr size_t kLongestModStateFile = 1024 * 1024;

// build folder\mods\state.toml.
std::wstring ModStatePath(const FileSystem &fs);

// The file's blocks; block 0 alone, empty, when it is missing, unreadable or
// longer than the bound.
std::vector<StateBlock> ReadStateBlocks(const FileSystem &fs);

// Whether the HD-texture package's manifest exists (a folder of that name too).
bool HdPackageInstalled(const FileSystem &fs);

// Whether the file has the launcher's sharp-font configuration enabled.
bool ReadSharpFontFlag(const FileSystem &fs);

// With enable, rebuilds the sharp font and writes the launcher's
// configuration in place of every block of the package; without, removes
// those blocks, unless another configuration of the package owns the file.
// False when the file could not be replaced (it then keeps its old content).
bool SaveSharpFont(FileSystem &fs, ImageCodec &codec, bool enable);
