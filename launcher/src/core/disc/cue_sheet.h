// The cue sheet of a raw disc image: which image file it names.
#pragma once

#include "file_system/file_system.h"

#include <optional>
#include <string>
#include <string_view>

// The name between the double quotes of the first line (lines end at LF) of
// at least 4 characters that holds "FILE" with two double quotes after it;
// none when no line does. The name may be empty.
std::optional<std::string_view> CueSheetImageName(std::string_view text);

// The cue sheet's folder (up to its last '\' or '/') followed by the name it
// gives; empty when the sheet cannot be read or names no file. The name is
// UTF-8, or one byte per character when it is not valid UTF-8. Whether the
// image exists is not checked.
std::wstring ResolveBinFromCue(const FileSystem &fs, const std::wstring &cuePath);
