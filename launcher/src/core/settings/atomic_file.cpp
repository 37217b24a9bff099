// The one way the launcher replaces settings.toml, game.toml and state.toml.
#include "atomic_file.h"

bool ReplaceFileAtomically(FileSystem &fs, const std::wstring &path, std::string_view bytes,
                           FailedTemporary failed) {
    const std::wstring temporary = path + L".tmp";
    const WriteOutcome outcome = WriteWholeFile(fs, temporary, bytes);
    if (outcome == WriteOutcome::NotOpened) return false;
    if (outcome == WriteOutcome::Written && fs.MoveReplacing(temporary, path)) return true;
    if (failed == FailedTemporary::Delete) fs.Remove(temporary);
    return false;
}
