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

// Whether a target of the function's (below the next entry) can be a dispatch target: an instruction of the
// body outside delay slots, or a word past its end that the body will be read up to, checked once it holds
// it.
bool fits_body(const ImageView &image, const Body &body, uint32_t target) {
    return target < body.end ? !target_fault(image, body, target) : target % 4 == 0;
}

// The targets of a table read for a site that are the function's: a word outside it is where the jump
// leaves the function, as every value missing from a list does. Each of the others must fit the body.
std::optional<NoListReason> keep_function_targets(const ImageView &image, const Body &body, uint64_t limit,
                                                  std::vector<uint32_t> &targets) {
    std::erase_if(targets, [&](uint32_t target) { return target < body.entry || target >= limit; });
    if (targets.empty() ||
        !std::all_of(targets.begin(), targets.end(), [&](uint32_t t) { return fits_body(image, body, t); }))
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

constexpr uint32_t kRoundsForUnreachedCode = 8;

// A list whose targets the body has grown up to may name a delay slot there: it no longer fits the body,
// and the site is refused like any other whose table holds a word that is no instruction of the function.
bool drop_lists_that_no_longer_fit(const ImageView &image, const Body &body,
                                   std::map<uint32_t, ReadList> &read,
                                   std::map<uint32_t, NoListReason> &refused,
                                   std::map<uint32_t, NoListReason> &not_yet) {
    bool dropped = false;
    for (auto list = read.begin(); list != read.end();) {
        const std::vector<uint32_t> &targets = list->second.targets;
        if (std::all_of(targets.begin(), targets.end(),
                        [&](uint32_t t) { return fits_body(image, body, t); })) {
            ++list;
            continue;
        }
        (list->second.final ? refused : not_yet)[list->first] = NoListReason::TargetNotInFunction;
        list = read.erase(list);
        dropped = true;
    }
    return dropped;
}

Function described_function(const ImageView &image, const Body &body, const GivenDispatchLists &given,
                            const std::map<uint32_t, ReadList> &read) {
    check_body(image, body);
    Function function = make_function(FunctionKind::Function, body.entry, body.entry, body.end);
    function.blocks = cut_blocks(block_starts(image, body), body.end);
    function.dispatch_sites = dispatch_sites(image, body, given, read);
    describe_function(image, function, function.dispatch_sites);
    return function;
}

} // namespace

Function cut_function(const ImageView &image, BodyScan &scan, const GivenDispatchLists &given) {
    std::map<uint32_t, ReadList> read;        // lists read from the image, by site
    std::map<uint32_t, NoListReason> refused; // read where the function's paths reach them, and failed
    std::map<uint32_t, NoListReason> not_yet; // read only as code nothing reaches yet, and failed
    for (uint32_t round = 0;; ++round) {
        const Body &body = scan.body();
        bool changed = drop_lists_that_no_longer_fit(image, body, read, refused, not_yet);
        Function function = described_function(image, body, given, read);
        std::vector<uint32_t> reached;
        for (TableReading &reading :
             read_jump_tables(image, body, function, unlisted_sites(image, body, given, refused))) {
            // Past a few rounds, what is read of code nothing reaches counts as if a path reached it, so that
            // lists of such code that keep changing one another cannot go on for ever.
            const bool final = reading.on_paths || round >= kRoundsForUnreachedCode;
            std::optional<NoListReason> fault = reading.fault;
            if (!fault) fault = keep_function_targets(image, body, scan.limit(), reading.targets);
            const auto earlier = read.find(reading.site);
            // On the function's paths a list only grows as the paths to its jump do; one that loses a target
            // is no certain list.
            if (!fault && final && earlier != read.end() && earlier->second.final &&
                !std::includes(reading.targets.begin(), reading.targets.end(),
                               earlier->second.targets.begin(), earlier->second.targets.end()))
                fault = NoListReason::NoBound;
            not_yet.erase(reading.site);
            if (fault) {
                (final ? refused : not_yet)[reading.site] = *fault;
                changed |= read.erase(reading.site) > 0;
                continue;
            }
            if (earlier != read.end() && earlier->second.targets == reading.targets &&
                earlier->second.final == final)
                continue;
            reached.insert(reached.end(), reading.targets.begin(), reading.targets.end());
            read[reading.site] = {std::move(reading.targets), final};
            changed = true;
        }
        if (!changed) {
            refused.merge(not_yet);
            for (const auto &[site, reason] : refused)
                function.unlisted_jumps.push_back({site, instruction_at(image, site).rs(), reason});
            return function;
        }
        scan.reach(reached);
    }
}

} // namespace psx::translator
