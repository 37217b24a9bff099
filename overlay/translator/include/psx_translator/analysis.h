// Analysis of an overlay: its functions and their bodies, secondary entries with their trampolines and
// alias bodies, block starts and counts, and per function where control goes after each block, the
// exits, i-cache fetches and hook sites. The emitter and the JSON both read these facts; neither derives
// them again.
#pragma once

#include "psx_translator/overlay.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace psx::translator {

struct Block {
    uint32_t address = 0;
    uint32_t count = 0; // instructions, the closing delay slot included
    uint32_t end() const { return address + 4 * count; }
    bool operator==(const Block &) const = default;
};

enum class FunctionKind { Function, Trampoline, AliasBody };

enum class ExitKind {
    Call,         // JAL
    RegisterCall, // JALR
    RegisterJump, // JR
    Branch,       // a conditional branch whose target lies outside the function
    Jump,         // J to a target outside the function
    FallThrough,  // a block whose next address holds no block of the function
};

struct Exit {
    uint32_t at = 0; // the transfer's address, or a fall-through block's last one
    ExitKind kind = ExitKind::Call;
    std::optional<uint32_t> target;         // constant targets
    unsigned target_register = 0;           // JR and JALR
    std::optional<uint32_t> return_address; // JAL and JALR
};

// How control leaves a block. A conditional branch has its taken edge first, then its not-taken one;
// either is an Exit when its target lies outside the function.
enum class EdgeKind {
    FallThrough, // no branch or jump closes the block: straight into the block at its end
    Taken,       // a conditional branch taken, or J, to a block of the function
    NotTaken,    // a conditional branch not taken, to the block after its delay slot
    CallReturn,  // where the runtime resumes the function after a JAL or JALR (no run-time path)
    Exit,        // out of the function through the runtime
    DispatchHit, // a register jump whose value is on the site's dispatch list
};

struct Edge {
    EdgeKind kind = EdgeKind::Exit;
    std::optional<uint32_t> target; // none: an exit to the register value captured at the jump
    bool operator==(const Edge &) const = default;
};

// Two or more instruction steps that no host call separates, of consecutive instructions: the loads,
// stores, slot calls, i-cache fetches and the closing transfer's decision between them end a run. PGXP
// hooks do not, since a run is taken together only when there is no PGXP table.
struct StepRun {
    uint32_t first = 0;          // address of the instruction whose step begins it
    std::vector<uint32_t> masks; // the steps' register masks, in order
    uint32_t last() const { return first + 4 * uint32_t(masks.size() - 1); } // its last step's instruction
    bool operator==(const StepRun &) const = default;
};

struct BlockFlow {
    std::optional<uint32_t> transfer; // the branch or jump that closes the block, when one does
    std::vector<Edge> edges;
    std::vector<StepRun> step_runs; // in address order; none where the function's steps are called
};

// A JR site whose value is compared with a list of the function's addresses before it exits.
enum class DispatchSource { Manifest, Image };

struct DispatchSite {
    uint32_t site = 0;
    DispatchSource source = DispatchSource::Image;
    std::vector<uint32_t> targets; // sorted; each a block start or a landing of the function
    bool operator==(const DispatchSite &) const = default;
};

// Why a JR that is no return keeps no dispatch list, and so leaves the function with every value it takes.
enum class NoListReason {
    NoTableShape,        // its register does not certainly hold a word read from a table by a case number
    TableOutsideImage,   // the table does not lie in the image
    NoBound,             // nothing certainly bounds the case number
    TargetNotInFunction, // a word of the table is no instruction of the function outside delay slots
};

struct UnlistedJump {
    uint32_t site = 0;
    unsigned jump_register = 0;
    NoListReason reason = NoListReason::NoTableShape;
    bool operator==(const UnlistedJump &) const = default;
};

// How the analysis JSON names a reason, and what a person adding the site's list to a manifest reads.
struct NoListReasonNames {
    const char *key, *text;
};
const NoListReasonNames &no_list_reason_names(NoListReason reason);

struct HookCounts {
    unsigned alu = 0, load = 0, store = 0, muldiv = 0, cop2 = 0;
    bool operator==(const HookCounts &) const = default;
};

struct Function {
    FunctionKind kind = FunctionKind::Function;
    uint32_t address = 0;          // own address; for an alias body its owner's
    uint32_t reported_address = 0; // the address a bad entry names: own, or the lowest secondary entry
    uint32_t body_end = 0;         // end of the (owner's) body; 0 for a trampoline
    std::vector<Block> blocks;     // resume points are exactly their addresses
    std::vector<BlockFlow> flow;   // one per block, in the same order
    std::vector<uint32_t> secondary_entries; // alias body: the entries it serves, lowest first
    uint32_t owner = 0;                      // trampoline: the owner whose alias body it enters
    std::vector<Exit> exits;
    std::vector<uint32_t> icache_fetches;     // every address whose instruction an i-cache fetch precedes
    std::vector<DispatchSite> dispatch_sites; // by site address
    std::vector<UnlistedJump> unlisted_jumps; // by site address; an alias body's stand in its owner
    std::vector<uint32_t> landings; // dispatch targets inside a block, sorted (an alias body: its owner's)
    HookCounts hooks;
    EmittedForms
        forms; // how its layer calls are emitted (a trampoline has none of them): see emission_plan.h

    bool has_block(uint32_t address) const;
    uint64_t instruction_count() const; // of all its blocks
    // Inside a block (past its first instruction), an i-cache fetch precedes the instruction at a line
    // start or a dispatch landing; a block's first instruction has the prologue's fetch.
    bool fetches_inside_block(uint32_t address) const;
};

std::string function_name(const Function &function); // func_8010D048, psx_alias_body_80100000
std::string alias_body_name(uint32_t owner);

// The module's functions in its layout order: ordinary functions by address, then each alias body
// followed by its trampolines in entry order.
struct Analysis {
    uint32_t load_base = 0;
    std::vector<Function> functions;
};

Analysis analyse(const OverlayInput &input);

} // namespace psx::translator
