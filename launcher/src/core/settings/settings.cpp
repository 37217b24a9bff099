// The settings files in the build folder, read and replaced through the
// launcher's own line routines.
#include "core/settings/settings.h"

#include "core/installation/build_folder.h"
#include "core/mod_state/mod_state.h"
#include "core/settings/atomic_file.h"
#include "core/settings/game_toml_patch.h"
#include "core/settings/settings_text.h"

namespace {

// A read that stops part-way, at a read error or at the bound, keeps the lines
// read whole before it: a damaged file's first lines are the player's settings.
std::string_view CompleteLines(std::string_view bytes, bool read_whole) {
    if (read_whole) return bytes;
    const size_t last_lf = bytes.rfind('\n');
    // For example, "a = 1", LF, "b = " keeps only the first line, so a value cut short is not
    // applied.
    return last_lf == std::string_view::npos ? std::string_view{} : bytes.substr(0, last_lf + 1);
}

void PatchGameToml(FileSystem &fs, const std::wstring &build_dir, const GameConfig &config) {
    const std::wstring path = build_dir + L"\\game.toml";
    std::string bytes;
    // Patching a partial read would write back a file without its remaining lines.
    if (ReadFileAtMost(fs, path, kLongestSettingsFile, bytes) != ReadOutcome::Read) return;
    if (std::optional<std::string> patched = PatchGameTomlVideo(bytes, config))
        ReplaceFileAtomically(fs, path, *patched, FailedTemporary::Delete);
}

} // namespace

GameConfig LoadConfig(const FileSystem &fs) {
    GameConfig config;
    const std::wstring build_dir = GetBuildDir(fs);
    const std::wstring settings = build_dir + L"\\settings.toml";
    const std::wstring chosen = fs.Exists(settings) ? settings : build_dir + L"\\game.toml";
    config.sharp_font = ReadSharpFontFlag(fs);
    std::string bytes;
    const ReadOutcome read = ReadFileAtMost(fs, chosen, kLongestSettingsFile, bytes);
    ApplySettingsText(CompleteLines(bytes, read == ReadOutcome::Read), config);
    return config;
}

bool SaveConfig(FileSystem &fs, ImageCodec &codec, const GameConfig &config) {
    const std::wstring build_dir = GetBuildDir(fs);
    if (!ReplaceFileAtomically(fs, build_dir + L"\\settings.toml", FormatSettingsToml(config),
                               FailedTemporary::Delete))
        return false;
    PatchGameToml(fs, build_dir, config);
    // Without the HD package the font is saved as off. A false result here comes after
    // settings.toml has already been replaced.
    return SaveSharpFont(fs, codec, config.sharp_font && HdPackageInstalled(fs));
}
