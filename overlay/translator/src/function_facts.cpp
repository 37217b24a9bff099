// What a translated function will do at run time, read off its blocks once: where control goes after
// each block, where the function leaves, where it fetches i-cache lines, and how many PGXP hook sites of
// each kind it has.
#include "analysis_internal.h"
#include "psx_translator/op_table.h"

#include <algorithm>
#include <utility>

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

// A constant target stays inside when it is a block of the function, and leaves otherwise.
Edge edge_to(const Function &function, EdgeKind inside, uint32_t target) {
    return {function.has_block(target) ? inside : EdgeKind::Exit, target};
}

// A dispatching JR continues at each listed target on a hit and exits with its value on a miss.
std::vector<Edge> register_jump_edges(const Function &function, uint32_t at) {
    std::vector<Edge> edges;
    for (const DispatchSite &site : function.dispatch_sites)
        if (site.site == at)
            for (uint32_t target : site.targets)
                edges.push_back({EdgeKind::DispatchHit, target});
    edges.push_back({EdgeKind::Exit, std::nullopt});
    return edges;
}

std::vector<Edge> transfer_edges(const ImageView &image, const Function &function, uint32_t at) {
    const Instruction in = instruction_at(image, at);
    switch (op_row(in.kind).transfer) {
    case Transfer::Branch:
        return {edge_to(function, EdgeKind::Taken, transfer_target(in, at)),
                edge_to(function, EdgeKind::NotTaken, at + 8)};
    case Transfer::Jump:
        return {edge_to(function, EdgeKind::Taken, transfer_target(in, at))};
    case Transfer::Call:
        return {{EdgeKind::Exit, transfer_target(in, at)}, {EdgeKind::CallReturn, at + 8}};
    case Transfer::RegisterCall:
        return {{EdgeKind::Exit, std::nullopt}, {EdgeKind::CallReturn, at + 8}};
    case Transfer::RegisterJump:
        return register_jump_edges(function, at);
    case Transfer::None:
        break;
    }
    return {};
}

ExitKind exit_kind(Transfer how) {
    switch (how) {
    case Transfer::Call:
        return ExitKind::Call;
    case Transfer::RegisterCall:
        return ExitKind::RegisterCall;
    case Transfer::RegisterJump:
        return ExitKind::RegisterJump;
    case Transfer::Branch:
        return ExitKind::Branch;
    case Transfer::Jump:
        return ExitKind::Jump;
    case Transfer::None:
        break;
    }
    return ExitKind::FallThrough;
}

// The exits of one block, as its edges say.
void add_exits(const ImageView &image, const Block &block, const BlockFlow &flow, std::vector<Exit> &exits) {
    std::optional<Instruction> in;
    if (flow.transfer) in = instruction_at(image, *flow.transfer);
    std::optional<uint32_t> return_address;
    for (const Edge &edge : flow.edges)
        if (edge.kind == EdgeKind::CallReturn) return_address = edge.target;
    for (const Edge &edge : flow.edges) {
        if (edge.kind != EdgeKind::Exit) continue;
        if (!in) {
            exits.push_back({block.end() - 4, ExitKind::FallThrough, edge.target, 0, std::nullopt});
            continue;
        }
        exits.push_back({*flow.transfer, exit_kind(op_row(in->kind).transfer), edge.target,
                         edge.target ? 0 : in->rs(), return_address});
    }
}

// Where control goes after the block, relative to the function's own blocks.
BlockFlow block_flow(const ImageView &image, const Function &function, const Block &block) {
    BlockFlow flow;
    flow.transfer = closing_transfer(image, block);
    if (flow.transfer)
        flow.edges = transfer_edges(image, function, *flow.transfer);
    else
        flow.edges = {edge_to(function, EdgeKind::FallThrough, block.end())};
    return flow;
}

// Targets of the code's dispatch sites that start no block of the function.
std::vector<uint32_t> landings(const Function &function, const std::vector<DispatchSite> &code_sites) {
    std::vector<uint32_t> found;
    for (const DispatchSite &site : code_sites)
        for (uint32_t target : site.targets)
            if (!function.has_block(target)) found.push_back(target);
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace

void describe_function(const ImageView &image, Function &function,
                       const std::vector<DispatchSite> &code_sites) {
    function.landings = landings(function, code_sites);
    function.flow.clear();
    for (const Block &block : function.blocks) {
        for (uint32_t pc = block.address; pc < block.end(); pc += 4) {
            if (pc == block.address || function.fetches_inside_block(pc))
                function.icache_fetches.push_back(pc);
            count_hook(function.hooks, op_row(instruction_at(image, pc).kind).hook);
        }
        function.flow.push_back(block_flow(image, function, block));
        add_exits(image, block, function.flow.back(), function.exits);
    }
    std::sort(function.icache_fetches.begin(), function.icache_fetches.end());
    function.icache_fetches.erase(std::unique(function.icache_fetches.begin(), function.icache_fetches.end()),
                                  function.icache_fetches.end());
}

} // namespace psx::translator
