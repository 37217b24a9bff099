// Replacement of a whole file through a temporary copy beside it, so that
// readers (the game runtime, the installation check) see either the old or the
// new content, never a mix or a part.
#pragma once

#include <string>
#include <string_view>

#include "file_system/file_system.h"

// What becomes of the temporary copy when the replacement fails after creating it.
enum class FailedTemporary { Delete, Keep };

// Writes bytes to path + ".tmp" and moves that over path, replacing it. On any
// failure (the temporary file cannot be created, a write or the close fails,
// the move fails) path keeps its old content and the result is false; a
// temporary file that was created is then deleted or kept as asked.
bool ReplaceFileAtomically(FileSystem &fs, const std::wstring &path, std::string_view bytes,
                           FailedTemporary failed);

// Copies `from` to `to` + ".tmp" and moves that over `to` once the copy is
// whole. On any failure `to` keeps its old content (or stays absent), the
// partial copy is deleted and the result is false.
bool CopyFileAtomically(FileSystem &fs, const std::wstring &from, const std::wstring &to);
