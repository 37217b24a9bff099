// The blocks of an alias body: everything the owner's secondary entries reach along the owner's edges
// (branches, jumps, returns from calls and falling into the next block) without leaving the owner.
#include "analysis_internal.h"

#include <algorithm>
#include <map>

namespace psx::translator {
namespace {

// The index of the owner block that holds address.
std::optional<size_t> containing_block(const std::vector<Block> &blocks, uint32_t address) {
    auto after = std::upper_bound(blocks.begin(), blocks.end(), address,
                                  [](uint32_t a, const Block &b) { return a < b.address; });
    if (after == blocks.begin() || address >= (after - 1)->end()) return std::nullopt;
    return static_cast<size_t>(after - blocks.begin() - 1);
}

} // namespace

std::vector<Block> alias_blocks(const Body &body, const Function &owner) {
    std::map<uint32_t, Block> reached;
    // Pending: an alias block and the owner block whose end and edges it shares.
    std::vector<std::pair<Block, size_t>> pending;
    for (uint32_t entry : body.secondary_entries) {
        const size_t i = *containing_block(owner.blocks, entry);
        pending.push_back({{entry, (owner.blocks[i].end() - entry) / 4}, i});
    }
    while (!pending.empty()) {
        const auto [block, i] = pending.back();
        pending.pop_back();
        if (!reached.emplace(block.address, block).second) continue;
        for (const Edge &edge : owner.flow[i].edges) {
            if (edge.kind == EdgeKind::Exit) continue;
            // A dispatch landing brings in the whole owner block it lies in.
            if (const std::optional<size_t> next = containing_block(owner.blocks, *edge.target))
                pending.push_back({owner.blocks[*next], *next});
        }
    }
    std::vector<Block> blocks;
    for (const auto &[address, block] : reached)
        blocks.push_back(block);
    return blocks;
}

} // namespace psx::translator
