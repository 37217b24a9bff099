// Block reading, the sharp-font flag and the rewrite of the mod state file.
// Lines the launcher does not own pass through byte for byte.
#include "core/mod_state/mod_state_blocks.h"

#include <algorithm>

namespace {

constexpr std::string_view kPackageId = "psx.enhancement.hd-textures";
// Spelled with forward slashes, as SharpFontConfigLines writes the path; a pack line with
// backslashes would count as another configuration's.
constexpr std::string_view kPackMarker = "/hd-pack/sharp-font";

bool Contains(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

// The id counts anywhere in a block, in a comment too, and one such line makes KeptStateLines drop
// the whole block.
bool MentionsPackage(const StateBlock &block) {
    return std::any_of(block.begin(), block.end(),
                       [](const std::string &l) { return Contains(l, kPackageId); });
}

// The line must begin with "pack" at its first column. A "package_id" line passes that test as
// well, so the marker is what tells them apart.
bool IsLauncherPackLine(std::string_view line) {
    return line.starts_with("pack") && Contains(line, kPackMarker);
}

bool HasLauncherPackLine(const StateBlock &block) {
    return std::any_of(block.begin(), block.end(),
                       [](const std::string &l) { return IsLauncherPackLine(l); });
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::vector<StateBlock> SplitStateBlocks(std::string_view file) {
    // Starting with one block keeps front() and begin() + 1 valid in the functions below, even for
    // an empty file.
    std::vector<StateBlock> blocks(1);
    while (!file.empty()) {
        size_t end = file.find('\n');
        std::string_view line = file.substr(0, end);
        file = end == std::string_view::npos ? std::string_view{} : file.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only "[[" at the first column opens a block, so "[feature.values]" stays inside its
        // feature. Blank lines and comments above a header belong to the block before it.
        if (line.starts_with("[[")) blocks.emplace_back();
        blocks.back().emplace_back(line);
    }
    return blocks;
}

bool SharpFontFlag(const std::vector<StateBlock> &blocks) {
    for (const StateBlock &block : blocks) {
        // The launcher's own [[package]] block names the id but has no pack line, so the search
        // goes on to its [[feature]] block.
        if (!MentionsPackage(block) || !HasLauncherPackLine(block)) continue;
        auto enabled = std::find_if(block.begin(), block.end(),
                                    [](const std::string &l) { return l.starts_with("enabled"); });
        // The first "enabled" line of the first matching block decides, even when it says false;
        // later blocks are not consulted.
        if (enabled != block.end()) return Contains(*enabled, "true");
    }
    return false;
}

bool HasForeignHdConfig(const std::vector<StateBlock> &blocks) {
    return std::any_of(blocks.begin() + 1, blocks.end(), [](const StateBlock &block) {
        // front() is valid because SplitStateBlocks puts the header line into each block it opens
        // after block 0.
        return block.front().starts_with("[[feature]]") && MentionsPackage(block) &&
               !HasLauncherPackLine(block);
    });
}

bool DisableLeavesFileAlone(const std::vector<StateBlock> &blocks) {
    return blocks.size() == 1 || HasForeignHdConfig(blocks);
}

std::vector<std::string> KeptStateLines(const std::vector<StateBlock> &blocks) {
    std::vector<std::string> lines;
    const StateBlock &head = blocks.front();
    if (std::none_of(head.begin(), head.end(),
                     [](const std::string &l) { return l.starts_with("format_version"); }))
        lines.emplace_back("format_version = 2");
    lines.insert(lines.end(), head.begin(), head.end());
    // Another configuration's blocks for the package go too; when turning off, SaveSharpFont asks
    // DisableLeavesFileAlone first to prevent that.
    for (auto block = blocks.begin() + 1; block != blocks.end(); ++block)
        if (!MentionsPackage(*block)) lines.insert(lines.end(), block->begin(), block->end());
    // SharpFontConfigLines begins with an empty line, which the next read assigns to the block
    // before it. Without this trimming, each save with the font on would add one more blank line.
    while (!lines.empty() && IsBlankLine(lines.back()))
        lines.pop_back();
    return lines;
}

std::vector<std::string> SharpFontConfigLines(std::string_view dump_flag, std::string_view pack_utf8) {
    std::string pack(pack_utf8);
    // A backslash starts an escape in a quoted TOML string, and kPackMarker matches only slashes.
    std::replace(pack.begin(), pack.end(), '\\', '/');
    const std::string quoted_id = "\"" + std::string(kPackageId) + "\"";
    return {
        "",
        "[[package]]",
        "id = " + quoted_id,
        "",
        "[[feature]]",
        "package_id = " + quoted_id,
        "id = \"hd-textures\"",
        "enabled = true",
        "[feature.values]",
        "dump = \"" + std::string(dump_flag) + "\"",
        "replacements = \"true\"",
        "[feature.resources]",
        "pack = \"" + pack + "\"",
    };
}

std::string JoinStateLines(const std::vector<std::string> &lines) {
    std::string out;
    for (const std::string &line : lines)
        out += line + "\n";
    return out;
}
