// The analysis as a whole: entries, bodies, blocks, alias bodies and trampolines, in module layout order.
#include "analysis_internal.h"
#include "hex_text.h"

#include <algorithm>

namespace psx::translator {

// Carries one overlay through the analysis steps in a fixed order and gathers the functions they
// yield. Each body is checked, cut into blocks, given its dispatch sites and described; one with
// secondary entries then also gives an alias body, built from the finished owner, and a trampoline
// for each of those entries. These wait in a list of their own, so plain functions come first in
// the result. Forms are chosen from instruction counts once the list is complete, and step runs
// follow because they depend on the forms.
bool Function::has_block(uint32_t address) const {
    auto it = std::lower_bound(blocks.begin(), blocks.end(), address,
                               [](const Block &b, uint32_t a) { return b.address < a; });
    return it != blocks.end() && it->address == address;
}

// Blocks of an alias body may overlap, and shared words then count twice: an entry block of 2
// words inside an owner block of 4 that is also reached gives 6.
uint64_t Function::instruction_count() const {
    uint64_t count = 0;
    for (const Block &block : blocks)
        count += block.count;
    return count;
}

// True at the start of a 16-byte instruction-cache line, and at a landing, where a dispatch can
// enter in mid-line: 0x8010D040 passes by its address, 0x8010D048 only when listed. The search
// needs landings to be sorted.
bool Function::fetches_inside_block(uint32_t address) const {
    return address % 16 == 0 || std::binary_search(landings.begin(), landings.end(), address);
}

namespace {

std::string name_for(const char *prefix, uint32_t address) {
    return prefix + hex_digits(address);
}

Function make_function(FunctionKind kind, uint32_t address, uint32_t reported_address, uint32_t body_end) {
    Function function;
    function.kind = kind;
    function.address = address;
    function.reported_address = reported_address;
    function.body_end = body_end;
    return function;
}

// The sites that lie in one of the blocks.
std::vector<DispatchSite> sites_inside(const std::vector<DispatchSite> &sites,
                                       const std::vector<Block> &blocks) {
    std::vector<DispatchSite> inside;
    for (const DispatchSite &site : sites)
        if (std::any_of(blocks.begin(), blocks.end(),
                        [&](const Block &b) { return site.site >= b.address && site.site < b.end(); }))
            inside.push_back(site);
    return inside;
}

// Each function and alias body takes the translator's forms for its size, then what the manifest asks
// for its own address (an alias body shares its owner's request).
void choose_forms(std::vector<Function> &functions, const std::vector<FormRequest> &requests) {
    for (Function &function : functions)
        function.forms = default_forms(function.instruction_count());
    for (const FormRequest &request : requests) {
        bool found = false;
        for (Function &function : functions) {
            // There is no stop at the first hit, because an alias body carries its owner's entry
            // as its address and stands later in the list. Skipping trampolines means that a
            // request for a secondary entry finds nothing and ends in the error below.
            if (function.kind == FunctionKind::Trampoline || function.address != request.function) continue;
            function.forms = requested_forms(function.forms, request);
            found = true;
        }
        if (!found)
            throw TranslateError(TranslateError::Fault::FormRequest, request.function,
                                 "the forms asked for " + hex8(request.function) +
                                     " name no function: give the address of a function's own entry");
    }
}

} // namespace

// An alias body and its owner have the same address, so the prefix alone keeps their names apart.
std::string function_name(const Function &function) {
    return function.kind == FunctionKind::AliasBody ? alias_body_name(function.address)
                                                    : name_for("func_", function.address);
}

std::string alias_body_name(uint32_t owner) {
    return name_for("psx_alias_body_", owner);
}

Analysis analyse(const OverlayInput &input) {
    const ImageView image(input.load_base, input.image);
    // end() is 64 bits wide, so the test itself cannot wrap: 16 bytes at 0xFFFFFFF0 end exactly at
    // the limit and pass.
    if (image.end() > 0x100000000ull) // addresses past the last word would wrap around to 0
        throw TranslateError(TranslateError::Fault::Word, input.load_base,
                             "the image at " + hex8(input.load_base) +
                                 " runs past the end of the address space");
    const std::vector<Body> bodies = find_bodies(image, checked_entries(image, input.entries));
    const GivenDispatchLists given = given_dispatch_lists(bodies, input.dispatch_lists);

    Analysis analysis{input.load_base, {}};
    std::vector<Function> aliases;
    for (const Body &body : bodies) {
        check_body(image, body);
        Function function = make_function(FunctionKind::Function, body.entry, body.entry, body.end);
        function.blocks = cut_blocks(block_starts(image, body), body.end);
        function.dispatch_sites = dispatch_sites(image, body, given);
        describe_function(image, function, function.dispatch_sites);
        if (!body.secondary_entries.empty()) {
            Function alias =
                make_function(FunctionKind::AliasBody, body.entry, body.secondary_entries.front(), body.end);
            // Follows the owner's edges, so the owner must have been described first.
            alias.blocks = alias_blocks(body, function);
            alias.secondary_entries = body.secondary_entries;
            alias.dispatch_sites = sites_inside(function.dispatch_sites, alias.blocks);
            describe_function(image, alias, function.dispatch_sites);
            aliases.push_back(std::move(alias));
            for (uint32_t entry : body.secondary_entries) {
                Function trampoline = make_function(FunctionKind::Trampoline, entry, entry, 0);
                trampoline.owner = body.entry;
                aliases.push_back(std::move(trampoline));
            }
        }
        // Moved only now, as the alias body above is built from it.
        analysis.functions.push_back(std::move(function));
    }
    std::move(aliases.begin(), aliases.end(), std::back_inserter(analysis.functions));
    choose_forms(analysis.functions, input.form_requests);
    for (Function &function : analysis.functions)
        add_step_runs(image, function);
    return analysis;
}

} // namespace psx::translator
