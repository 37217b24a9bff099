// The analysis as a whole: entries, bodies, blocks, alias bodies and trampolines, in module layout order.
#include "analysis_internal.h"
#include "psx_common/hex_text.h"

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

// The alias body of an owner with secondary entries, and its trampolines.
void add_alias_body(const ImageView &image, const Body &body, const Function &owner,
                    std::vector<Function> &aliases) {
    Function alias =
        make_function(FunctionKind::AliasBody, body.entry, body.secondary_entries.front(), body.end);
    alias.blocks = alias_blocks(body, owner);
    alias.secondary_entries = body.secondary_entries;
    alias.dispatch_sites = sites_inside(owner.dispatch_sites, alias.blocks);
    describe_function(image, alias, owner.dispatch_sites);
    aliases.push_back(std::move(alias));
    for (uint32_t entry : body.secondary_entries) {
        Function trampoline = make_function(FunctionKind::Trampoline, entry, entry, 0);
        trampoline.owner = body.entry;
        aliases.push_back(std::move(trampoline));
    }
}

} // namespace

Function make_function(FunctionKind kind, uint32_t address, uint32_t reported_address, uint32_t body_end) {
    Function function;
    function.kind = kind;
    function.address = address;
    function.reported_address = reported_address;
    function.body_end = body_end;
    return function;
}

// An alias body and its owner have the same address, so the prefix alone keeps their names apart.
std::string function_name(const Function &function) {
    return function.kind == FunctionKind::AliasBody ? alias_body_name(function.address)
                                                    : name_for("func_", function.address);
}

const NoListReasonNames &no_list_reason_names(NoListReason reason) {
    static constexpr NoListReasonNames kNames[] = {
        {"no_table_shape", "no jump-table shape found"},
        {"table_outside_image", "its table lies outside the image"},
        {"no_bound", "no certain bound on the case number"},
        {"target_not_in_function", "a word of its table is no instruction of the function"},
    };
    return kNames[static_cast<size_t>(reason)];
}

std::string alias_body_name(uint32_t owner) {
    return name_for("psx_alias_body_", owner);
}

Analysis analyse(const OverlayInput &input) {
    const ImageView image(input.load_base, input.image);
    if (image.end() >= 0x100000000ull) // the address after the last word would wrap around to 0
        throw TranslateError(TranslateError::Fault::Word, input.load_base,
                             "the image at " + hex8(input.load_base) +
                                 " reaches the end of the address space");
    if (const size_t ragged = input.image.size() % 4) { // a part of a word would be dropped unseen
        const uint32_t tail = uint32_t(image.end() - ragged);
        throw TranslateError(
            TranslateError::Fault::Word, tail,
            "the image ends in " + std::to_string(ragged) + " bytes at " + hex8(tail) +
                " that make no whole word: an overlay image is a whole number of 4-byte words");
    }
    const std::vector<uint32_t> entries = checked_entries(image, input.entries);
    const GivenDispatchLists given = given_dispatch_lists(input.dispatch_lists);

    Analysis analysis{input.load_base, {}};
    std::vector<Function> aliases;
    for (size_t first = 0; first < entries.size();) {
        BodyScan scan(image, entries, first, given);
        Function function = cut_function(image, scan, given);
        const Body &body = scan.body();
        if (!body.secondary_entries.empty()) add_alias_body(image, body, function, aliases);
        analysis.functions.push_back(std::move(function));
        first = scan.next_entry();
    }
    check_given_sites_inside(given, analysis.functions);
    std::move(aliases.begin(), aliases.end(), std::back_inserter(analysis.functions));
    return analysis;
}

} // namespace psx::translator
