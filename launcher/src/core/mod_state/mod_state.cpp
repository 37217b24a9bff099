// Reading and rewriting the mod state file through a temporary copy.
#include "core/mod_state/mod_state.h"

#include <optional>

#include "core/installation/build_folder.h"
#include "core/settings/atomic_file.h"
#include "core/sharp_font/sharp_font.h"
#include "core/texts/text_encoding.h"

namespace {

// None when the file exists but cannot be read whole, or is longer than the
// bound: rewriting from a partial read would drop the other packages' entries.
std::optional<std::vector<StateBlock>> TryReadStateBlocks(const FileSystem &fs) {
    const std::wstring path = ModStatePath(fs);
    if (!fs.Exists(path)) return SplitStateBlocks("");
    std::string bytes;
    if (ReadFileAtMost(fs, path, kLongestModStateFile, bytes) != ReadOutcome::Read) return std::nullopt;
    return SplitStateBlocks(bytes);
}

} // namespace

std::wstring ModStatePath(const FileSystem &fs) {
    return GetBuildDir(fs) + L"\\mods\\state.toml";
}

std::vector<StateBlock> ReadStateBlocks(const FileSystem &fs) {
    return TryReadStateBlocks(fs).value_or(SplitStateBlocks(""));
}

bool HdPackageInstalled(const FileSystem &fs) {
    return fs.Exists(GetBuildDir(fs) + L"\\mods\\bundled\\psx.enhancement.hd-textures\\1.0.0\\manifest.toml");
}

bool ReadSharpFontFlag(const FileSystem &fs) {
    return SharpFontFlag(ReadStateBlocks(fs));
}

bool SaveSharpFont(FileSystem &fs, ImageCodec &codec, bool enable) {
    const std::optional<std::vector<StateBlock>> blocks = TryReadStateBlocks(fs);
    // An unread file counts as block 0 alone: turning off has nothing to remove,
    // turning on must not replace what it could not read.
    if (!blocks) return !enable;
    if (!enable && DisableLeavesFileAlone(*blocks)) return true;
    std::vector<std::string> lines = KeptStateLines(*blocks);
    if (enable) {
        const std::string_view dump_flag = BuildSharpFont(fs, codec);
        for (std::string &line : SharpFontConfigLines(dump_flag, EncodeUtf8(SharpFontDir(fs))))
            lines.push_back(std::move(line));
    }
    fs.MakeFolder(GetBuildDir(fs) + L"\\mods");
    // The temporary copy of a failed save stays beside the file; the next save overwrites it.
    return ReplaceFileAtomically(fs, ModStatePath(fs), JoinStateLines(lines), FailedTemporary::Keep);
}
