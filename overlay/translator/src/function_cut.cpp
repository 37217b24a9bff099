// A function's body and the dispatch lists of its register jumps settle together. A compiler may put the
// cases of a switch after the function's last return, where only the jump table reaches them: the targets
// of a list read from the image bring the words up to them into the body (below the next entry), the code
// so added may hold branches and register jumps of its own, and the tables are read again over the grown
// function, until nothing changes. A body whose register jumps all return or carry a given list is cut in
// one round.
#include "analysis_internal.h"
#include "psx_translator/op_table.h"

#include <algorithm>

namespace psx::translator {
namespace {

// The targets of a table read for a site that are the function's: a word outside it is where the jump
// leaves the function, as every value missing from a list does. Each of the others must be an instruction
// of the function outside delay slots; those past the body's end, below the next entry, are checked once
// the body holds them.
std::optional<NoListReason> keep_function_targets(const ImageView &image, const Body &body, uint64_t limit,
                                                  std::vector<uint32_t> &targets) {
    std::erase_if(targets, [&](uint32_t target) { return target < body.entry || target >= limit; });
    if (targets.empty()) return NoListReason::TargetNotInFunction;
    for (uint32_t target : targets)
        if (target % 4 != 0 || (target < body.end && in_delay_slot(image, body, target)))
            return NoListReason::TargetNotInFunction;
    return std::nullopt;
}

// The JRs of the body that are no return and have no given list.
std::vector<uint32_t> unlisted_sites(const ImageView &image, const Body &body,
                                     const GivenDispatchLists &given,
                                     const std::map<uint32_t, NoListReason> &refused) {
    std::vector<uint32_t> sites;
    for (uint32_t at = body.entry; at < body.end; at += 4) {
        const Instruction in = instruction_at(image, at);
        if (in.kind == Kind::Jr && in.rs() != 31 && !given.count(at) && !refused.count(at))
            sites.push_back(at);
    }
    return sites;
}

Function described_function(const ImageView &image, const Body &body, const GivenDispatchLists &given,
                            const std::map<uint32_t, std::vector<uint32_t>> &read) {
    check_body(image, body);
    Function function;
    function.address = function.reported_address = body.entry;
    function.body_end = body.end;
    function.blocks = cut_blocks(block_starts(image, body), body.end);
    function.dispatch_sites = dispatch_sites(image, body, given, read);
    describe_function(image, function, function.dispatch_sites);
    return function;
}

} // namespace

Function cut_function(const ImageView &image, BodyScan &scan, const GivenDispatchLists &given) {
    std::map<uint32_t, std::vector<uint32_t>> read; // lists read from the image, by site
    std::map<uint32_t, NoListReason> refused;       // sites whose reading failed: never read again
    for (;;) {
        const Body &body = scan.body();
        Function function = described_function(image, body, given, read);
        std::vector<uint32_t> reached;
        bool changed = false;
        for (TableReading &reading :
             read_jump_tables(image, body, function, unlisted_sites(image, body, given, refused))) {
            std::optional<NoListReason> fault = reading.fault;
            if (!fault) fault = keep_function_targets(image, body, scan.limit(), reading.targets);
            const auto earlier = read.find(reading.site);
            // A list only grows as the paths to its jump do; one that loses a target is no certain list.
            if (!fault && earlier != read.end() &&
                !std::includes(reading.targets.begin(), reading.targets.end(), earlier->second.begin(),
                               earlier->second.end()))
                fault = NoListReason::NoBound;
            if (fault) {
                refused[reading.site] = *fault;
                changed |= read.erase(reading.site) > 0;
                continue;
            }
            if (earlier != read.end() && earlier->second == reading.targets) continue;
            reached.insert(reached.end(), reading.targets.begin(), reading.targets.end());
            read[reading.site] = std::move(reading.targets);
            changed = true;
        }
        if (!changed) {
            for (const auto &[site, reason] : refused)
                function.unlisted_jumps.push_back({site, instruction_at(image, site).rs(), reason});
            return function;
        }
        scan.reach(reached);
    }
}

} // namespace psx::translator
