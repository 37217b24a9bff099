// The blocks of an alias body: everything the owner's secondary entries reach by branches, jumps and
// falling or returning into the next block, without leaving the owner.
#include "analysis_internal.h"
#include "psx_translator/op_table.h"

#include <algorithm>
#include <map>

namespace psx::translator {
namespace {

// Addresses where control may continue inside the owner after the block: constant targets, the
// return address of a call (the runtime resumes there) and the fall-through.
std::vector<uint32_t> successors(const ImageView &image, const Block &block) {
    const std::optional<uint32_t> at = closing_transfer(image, block);
    if (!at) return {block.end()};
    const Instruction in = instruction_at(image, *at);
    switch (op_row(in.kind).transfer) {
    case Transfer::Branch:
        return {transfer_target(in, *at), *at + 8};
    case Transfer::Jump:
        return {transfer_target(in, *at)};
    case Transfer::Call:
    case Transfer::RegisterCall:
        return {*at + 8};
    case Transfer::RegisterJump:
    case Transfer::None:
        break;
    }
    return {};
}

// The owner block that starts at address, or for an entry inside an owner block, the rest of it.
std::optional<Block> block_from(const std::vector<Block> &owner_blocks, uint32_t address, bool split_inside) {
    auto after = std::upper_bound(owner_blocks.begin(), owner_blocks.end(), address,
                                  [](uint32_t a, const Block &b) { return a < b.address; });
    if (after == owner_blocks.begin()) return std::nullopt;
    const Block &containing = *(after - 1);
    if (containing.address == address) return containing;
    if (!split_inside || address >= containing.end()) return std::nullopt;
    return Block{address, (containing.end() - address) / 4};
}

} // namespace

std::vector<Block> alias_blocks(const ImageView &image, const Body &body,
                                const std::vector<Block> &owner_blocks) {
    std::map<uint32_t, Block> reached;
    std::vector<Block> pending;
    for (uint32_t entry : body.secondary_entries)
        pending.push_back(*block_from(owner_blocks, entry, true));
    while (!pending.empty()) {
        const Block block = pending.back();
        pending.pop_back();
        if (!reached.emplace(block.address, block).second) continue;
        for (uint32_t next : successors(image, block))
            if (std::optional<Block> owner_block = block_from(owner_blocks, next, false))
                pending.push_back(*owner_block);
    }
    std::vector<Block> blocks;
    for (const auto &[address, block] : reached)
        blocks.push_back(block);
    return blocks;
}

} // namespace psx::translator
