// What a translated function will do at run time, read off its blocks: where it leaves, where it
// fetches i-cache lines, and how many PGXP hook sites of each kind it has.
#include "analysis_internal.h"
#include "psx_translator/op_table.h"

#include <algorithm>

namespace psx::translator {
namespace {

void count_hook(HookCounts &hooks, Hook hook) {
    switch (hook) {
    case Hook::Alu:
        ++hooks.alu;
        break;
    case Hook::Load:
        ++hooks.load;
        break;
    case Hook::Store:
        ++hooks.store;
        break;
    case Hook::MulDiv:
        ++hooks.muldiv;
        break;
    case Hook::Cop2:
        ++hooks.cop2;
        break;
    case Hook::None:
        break;
    }
}

void add_transfer_exits(const ImageView &image, Function &function, uint32_t at) {
    const Instruction in = instruction_at(image, at);
    switch (op_row(in.kind).transfer) {
    case Transfer::Call:
        function.exits.push_back({at, ExitKind::Call, transfer_target(in, at), 0, at + 8});
        break;
    case Transfer::RegisterCall:
        function.exits.push_back({at, ExitKind::RegisterCall, std::nullopt, in.rs(), at + 8});
        break;
    case Transfer::RegisterJump:
        function.exits.push_back({at, ExitKind::RegisterJump, std::nullopt, in.rs(), std::nullopt});
        break;
    case Transfer::Branch:
        for (uint32_t target : {transfer_target(in, at), at + 8})
            if (!function.has_block(target))
                function.exits.push_back({at, ExitKind::Branch, target, 0, std::nullopt});
        break;
    case Transfer::Jump:
        if (!function.has_block(transfer_target(in, at)))
            function.exits.push_back({at, ExitKind::Jump, transfer_target(in, at), 0, std::nullopt});
        break;
    case Transfer::None:
        break;
    }
}

} // namespace

void describe_function(const ImageView &image, Function &function) {
    for (const Block &block : function.blocks) {
        for (uint32_t pc = block.address; pc < block.end(); pc += 4) {
            if (pc == block.address || pc % 16 == 0) function.icache_fetches.push_back(pc);
            count_hook(function.hooks, op_row(instruction_at(image, pc).kind).hook);
        }
        if (std::optional<uint32_t> at = closing_transfer(image, block))
            add_transfer_exits(image, function, *at);
        else if (!function.has_block(block.end()))
            function.exits.push_back({block.end() - 4, ExitKind::FallThrough, block.end(), 0, std::nullopt});
    }
    std::sort(function.icache_fetches.begin(), function.icache_fetches.end());
    function.icache_fetches.erase(std::unique(function.icache_fetches.begin(), function.icache_fetches.end()),
                                  function.icache_fetches.end());
}

} // namespace psx::translator
