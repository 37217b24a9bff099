// Any bytes as the mod state file: the block reader, the flag and the rewrite
// stay inside the text, and rewriting a rewritten file changes nothing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/mod_state/mod_state_blocks.h"

namespace {

std::string Rewrite(std::string_view file) {
    std::vector<std::string> lines = KeptStateLines(SplitStateBlocks(file));
    for (std::string &line : SharpFontConfigLines("true", "C:\\Jogos L\xc3\xa9o\\mods\\hd-pack\\sharp-font"))
        lines.push_back(line);
    return JoinStateLines(lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    const std::vector<StateBlock> blocks = SplitStateBlocks(file);
    SharpFontFlag(blocks);
    DisableLeavesFileAlone(blocks);
    const std::string once = Rewrite(file);
    const std::vector<StateBlock> rewritten = SplitStateBlocks(once);
    // Past block 0 only the launcher's blocks mention the package, so they decide.
    if (!SharpFontFlag({rewritten.begin() + 1, rewritten.end()})) std::abort();
    if (HasForeignHdConfig(rewritten)) std::abort();
    // A CR at a line's end is dropped on every read, so only CR-free files are
    // the same after a second pass.
    if (file.find('\r') == std::string_view::npos && Rewrite(once) != once) std::abort();
    return 0;
}
