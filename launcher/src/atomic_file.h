// Replacement of a whole file through a temporary copy, so that readers (the
// game runtime) see either the old or the new content, never a mix.
#pragma once

#include <string>
#include <string_view>

#include "file_system.h"

// Writes bytes to path + ".tmp" and moves that over path, replacing it. On any
// failure (the temporary file cannot be created, a write or the close fails,
// the move fails) path keeps its old content, the temporary file is deleted
// and the result is false.
bool ReplaceFileAtomically(FileSystem &fs, const std::wstring &path, std::string_view bytes);
