// The one way the launcher replaces settings.toml, game.toml, state.toml,
// bios.cfg, the main executable, the cue sheet and the installed disc image.
#include "core/settings/atomic_file.h"

namespace {

std::wstring TemporaryFor(const std::wstring &path) {
    return path + L".tmp";
}

// Moves a temporary that was written whole over path; a temporary that was not,
// or that cannot be moved, is deleted or kept as asked.
bool MoveIntoPlace(FileSystem &fs, const std::wstring &path, bool whole, FailedTemporary failed) {
    const std::wstring temporary = TemporaryFor(path);
    if (whole && fs.MoveReplacing(temporary, path)) return true;
    if (failed == FailedTemporary::Delete) fs.Remove(temporary);
    return false;
}

} // namespace

bool ReplaceFileAtomically(FileSystem &fs, const std::wstring &path, std::string_view bytes,
                           FailedTemporary failed) {
    const WriteOutcome outcome = WriteWholeFile(fs, TemporaryFor(path), bytes);
    if (outcome == WriteOutcome::NotOpened) return false;
    return MoveIntoPlace(fs, path, outcome == WriteOutcome::Written, failed);
}

bool CopyFileAtomically(FileSystem &fs, const std::wstring &from, const std::wstring &to) {
    return MoveIntoPlace(fs, to, fs.CopyReplacing(from, TemporaryFor(to)), FailedTemporary::Delete);
}
