// The one way the launcher replaces settings.toml, game.toml and state.toml.
#include "atomic_file.h"

// The move is the only step that touches path, so it comes last, after the temporary file beside
// it is completely written.
bool ReplaceFileAtomically(FileSystem &fs, const std::wstring &path, std::string_view bytes) {
    const std::wstring temporary = path + L".tmp";
    switch (WriteWholeFile(fs, temporary, bytes)) {
    case WriteOutcome::NotOpened:
        // Unlike the failures below, this one leaves no half-written temporary file to remove.
        return false;
    case WriteOutcome::WriteFailed:
        fs.Remove(temporary);
        return false;
    case WriteOutcome::Written:
        break;
    }
    if (fs.MoveReplacing(temporary, path)) return true;
    fs.Remove(temporary);
    return false;
}
