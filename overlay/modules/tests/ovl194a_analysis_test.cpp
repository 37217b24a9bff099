// Module ovl194-a as the translator analyses it, from its manifest and its built fixture image: its
// functions, the alias body and trampolines, the block tables of func_80196380 and func_80196F00 with how
// each block is left and their contents, and where the module's CTC2, unaligned, multiply and divide
// instructions lie with the forms their functions are emitted in.
#include "analysis_input.h"
#include "exemplar_module_files.h"
#include "ovl194a_tables.h"
#include "psx_common/hex_text.h"
#include "psx_translator/op_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace psx::translator {
namespace {

using namespace ovl194a;

// GoogleTest builds a new fixture for each test, so each test works on its own analysis and the
// references that the helpers hand out stay valid until that test's body ends. Base members such
// as analysis and at() are reached directly because the base is protected.
class Ovl194AAnalysis : public ::testing::Test, protected ModuleAnalysis {
  protected:
    Ovl194AAnalysis() : ModuleAnalysis(PSX_OVL194_A_MANIFEST, PSX_OVL194_A_IMAGE) {}

    // The kind is matched as well as the address because the list also holds the alias body and
    // the trampolines. A missing function throws, which fails the test at the lookup and lets
    // callers use the reference unchecked.
    const Function &function(uint32_t address, FunctionKind kind = FunctionKind::Function) const {
        const auto found =
            std::find_if(analysis.functions.begin(), analysis.functions.end(),
                         [&](const Function &f) { return f.address == address && f.kind == kind; });
        if (found == analysis.functions.end()) throw std::logic_error("no such function: " + hex8(address));
        return *found;
    }

    // How often each instruction kind occurs in the blocks of a function.
    std::map<Kind, unsigned> kinds_of(const Function &f) const {
        // Counts every word from a block's address up to, but not including, its end, delay slots
        // and no-operations too. A kind that does not occur has no entry.
        std::map<Kind, unsigned> kinds;
        for (const Block &block : f.blocks)
            for (uint32_t pc = block.address; pc < block.end(); pc += 4)
                ++kinds[at(pc).kind];
        return kinds;
    }

    // Per full body holding the kind, how often it occurs there.
    std::map<uint32_t, unsigned> functions_with(Kind kind) const {
        std::map<uint32_t, unsigned> found;
        // The alias body has blocks of its own and would add a further entry, so only full bodies
        // are looked at. Indexing the temporary map yields 0 for an absent kind, so a function
        // without it is left out of the result and a kind used nowhere gives an empty map.
        for (const Function &f : analysis.functions)
            if (f.kind == FunctionKind::Function)
                if (const unsigned n = kinds_of(f)[kind]) found[f.address] = n;
        return found;
    }
};

// Turns a table row into the edges the analysis must list, in this order, since the vectors are
// compared element by element: the exit or taken edge first, then the way on. For a register call
// or a return, row.target holds a register number and not an address, so the exit edge carries no
// target.
std::vector<Edge> expected_edges(const BlockRow &row) {
    switch (row.leaves) {
    case Call:
        return {{EdgeKind::Exit, row.target}, {EdgeKind::CallReturn, row.next}};
    case RegisterCall:
        return {{EdgeKind::Exit, std::nullopt}, {EdgeKind::CallReturn, row.next}};
    case Branch:
        return {{EdgeKind::Taken, row.target}, {EdgeKind::NotTaken, row.next}};
    case Return:
        return {{EdgeKind::Exit, std::nullopt}};
    case Continue:
        return {{EdgeKind::FallThrough, row.next}};
    }
    return {};
}

// The exit a block's closing transfer makes, none for a branch or a fall-through.
std::optional<Exit> expected_exit(const BlockRow &row) {
    // The closing transfer is the last instruction but one, because its delay slot ends the block.
    // A two-instruction block at 0x80197958 gives 0x80197958 + 8 - 8, the branch itself. A
    // Continue row has no transfer, and the value goes unused there.
    const uint32_t at = row.address + 4 * row.count - 8;
    switch (row.leaves) {
    case Call:
        return Exit{at, ExitKind::Call, row.target, 0, row.next};
    case RegisterCall:
        // The destination is known only at run time, so the address stays empty and row.target
        // goes into the register member; a direct call above does the reverse and leaves the
        // register 0.
        return Exit{at, ExitKind::RegisterCall, std::nullopt, row.target, row.next};
    case Return:
        return Exit{at, ExitKind::RegisterJump, std::nullopt, row.target, std::nullopt};
    case Branch:
    case Continue:
        break;
    }
    return std::nullopt;
}

// Two empty optionals compare equal, while an empty one differs from any address, so an exit that
// wrongly gained a target or a return address is caught too.
bool exits_equal(const Exit &a, const Exit &b) {
    return a.at == b.at && a.kind == b.kind && a.target == b.target &&
           a.target_register == b.target_register && a.return_address == b.return_address;
}

// Ties a row to the instruction that really closes the block, so that a table and an analysis that
// agree on edges must also agree with the image. Jump targets are not looked at here; the edges
// cover them.
bool leaves_by(Kind kind, const BlockRow &row, const Instruction &transfer) {
    switch (row.leaves) {
    case Call:
        return kind == Kind::Jal;
    case RegisterCall:
        return kind == Kind::Jalr && transfer.rs() == row.target && transfer.rd() == 31;
    case Return:
        return kind == Kind::Jr && transfer.rs() == row.target;
    case Branch:
        // Any transfer that is not one of the four jumps counts as a branch, whatever its
        // condition. A block closed by a plain J therefore matches no row at all.
        return op_row(kind).tmpl == Template::Transfer && kind != Kind::J && kind != Kind::Jal &&
               kind != Kind::Jr && kind != Kind::Jalr;
    case Continue:
        break;
    }
    return false;
}

TEST_F(Ovl194AAnalysis, ThirtyTwoBodiesThenTheAliasBodyAndItsTwoTrampolines) {
    // Fatal on a mismatch, because the fixed indices up to 34 below would otherwise run past the
    // list.
    ASSERT_EQ(analysis.functions.size(), 35u);
    uint32_t end = 0;
    for (size_t i = 0; i < 32; ++i) {
        const Function &f = analysis.functions[i];
        SCOPED_TRACE(function_name(f));
        EXPECT_EQ(f.kind, FunctionKind::Function);
        if (i > 0) {
            EXPECT_EQ(f.address, end); // the bodies abut
        }
        // body_end is exclusive, so the next body must start exactly here; a gap or an overlap
        // between two bodies fails at the later one.
        end = f.body_end;
    }
    EXPECT_EQ(function_name(analysis.functions.front()), "func_80194010");
    EXPECT_EQ(function_name(analysis.functions[31]), "func_80197EF8");

    // The alias body is named after 0x80194FE4, yet its reported address and its first block are
    // at its lower secondary entry, 0x80195020. One trampoline follows for each secondary entry,
    // in the same order, with 0x80194FE4 as owner.
    const Function &alias = analysis.functions[32];
    EXPECT_EQ(function_name(alias), "psx_alias_body_80194FE4");
    EXPECT_EQ(alias.secondary_entries, (std::vector<uint32_t>{0x80195020, 0x801950EC}));
    EXPECT_EQ(alias.reported_address, 0x80195020u);
    EXPECT_EQ(alias.blocks.front().address, 0x80195020u);
    for (size_t i = 33; i < 35; ++i) {
        EXPECT_EQ(analysis.functions[i].kind, FunctionKind::Trampoline);
        EXPECT_EQ(analysis.functions[i].owner, 0x80194FE4u);
    }
    EXPECT_EQ(function_name(analysis.functions[33]), "func_80195020");
    EXPECT_EQ(function_name(analysis.functions[34]), "func_801950EC");
}

TEST_F(Ovl194AAnalysis, DetailedFunctionsBlockByBlockWithTheirWaysOut) {
    for (const FunctionRow *row : {&kCtc2Exemplar, &kHelperExemplar}) {
        const Function &f = function(row->address);
        EXPECT_EQ(function_name(f), row->name);
        EXPECT_EQ(f.instruction_count(), row->instructions) << row->name;
        EXPECT_EQ(f.blocks.size(), row->blocks.size()) << row->name;
        ASSERT_EQ(f.flow.size(), f.blocks.size()) << row->name;
        std::vector<Exit> exits;
        // The shorter of the two lengths bounds the loop: a differing block count has already been
        // reported, and the blocks that both have are still compared.
        for (size_t b = 0; b < std::min(row->blocks.size(), f.blocks.size()); ++b) {
            const BlockRow &expected = row->blocks[b];
            SCOPED_TRACE(std::string(row->name) + " block " + hex8(expected.address));
            EXPECT_EQ(f.blocks[b], (Block{expected.address, expected.count}));
            EXPECT_EQ(f.flow[b].edges, expected_edges(expected));
            // A block that runs on into the next must record no transfer. It is skipped here
            // because the address worked out below would name an ordinary instruction.
            if (expected.leaves == Continue) {
                EXPECT_FALSE(f.flow[b].transfer);
                continue;
            }
            const uint32_t transfer = expected.address + 4 * expected.count - 8;
            EXPECT_EQ(f.flow[b].transfer, transfer);
            EXPECT_TRUE(leaves_by(at(transfer).kind, expected, at(transfer)));
            // Exits are gathered in block order, branches adding none, and f.exits must list them
            // in that same order.
            if (const auto exit = expected_exit(expected)) exits.push_back(*exit);
        }
        ASSERT_EQ(f.exits.size(), exits.size()) << row->name;
        for (size_t e = 0; e < exits.size(); ++e)
            EXPECT_TRUE(exits_equal(f.exits[e], exits[e])) << row->name << " exit at " << hex8(exits[e].at);
    }
}

// What the blocks hold besides the control transfers and no-operations, and the steps and hook sites
// that follows from it: every instruction but a load steps, every one of these kinds has a hook.
TEST_F(Ovl194AAnalysis, DetailedFunctionsContentStepsAndHookSites) {
    struct Content {
        uint32_t function;
        std::map<Kind, unsigned> kinds;
        unsigned steps, hook_sites;
    };
    // The counts can be checked by hand. For 0x80196380 the kinds add up to 36, the hook sites; 12
    // of them are loads, so 31 steps mean 43 instructions, 7 of them transfers or no-operations.
    // For 0x80196F00 the sum is 186 with 40 loads, which gives 210 instructions and 24 such.
    const Content cases[] = {
        {0x80196380,
         {{Kind::Lw, 11},
          {Kind::Lhu, 1},
          {Kind::Sw, 1},
          {Kind::Addiu, 8},
          {Kind::Lui, 5},
          {Kind::Addu, 1},
          {Kind::Sll, 1},
          {Kind::Ctc2, 8}},
         31,
         36},
        {0x80196F00,
         {{Kind::Lw, 18},
          {Kind::Lhu, 5},
          {Kind::Lbu, 1},
          {Kind::Sw, 12},
          {Kind::Sh, 5},
          {Kind::Lwl, 8},
          {Kind::Lwr, 8},
          {Kind::Swl, 8},
          {Kind::Swr, 8},
          {Kind::Addiu, 29},
          {Kind::Addu, 35},
          {Kind::Andi, 5},
          {Kind::Lui, 5},
          {Kind::Sll, 21},
          {Kind::Slti, 6},
          {Kind::Sra, 12}},
         170,
         186},
    };
    for (const Content &c : cases) {
        const Function &f = function(c.function);
        SCOPED_TRACE(function_name(f));
        std::map<Kind, unsigned> kinds = kinds_of(f);
        unsigned loads = 0;
        // The loop header does not advance the iterator, since erase already returns the next one.
        // LWL and LWR count as loads, hence as instructions without a step.
        for (auto it = kinds.begin(); it != kinds.end();) {
            const Template tmpl = op_row(it->first).tmpl;
            if (tmpl == Template::Load || tmpl == Template::UnalignedLoad) loads += it->second;
            it = (tmpl == Template::Transfer || tmpl == Template::Nop) ? kinds.erase(it) : std::next(it);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(f.instruction_count() - loads, c.steps);
        const HookCounts &h = f.hooks;
        EXPECT_EQ(h.alu + h.load + h.store + h.muldiv + h.cop2, c.hook_sites);
    }
}

TEST_F(Ovl194AAnalysis, ControlMovesToRegistersZeroToSevenInThreeFunctions) {
    const std::map<uint32_t, Form> step_form = {
        {0x80195C04, Form::Called}, {0x80195E68, Form::Called}, {0x80196380, Form::Inline}};
    EXPECT_EQ(functions_with(Kind::Ctc2),
              (std::map<uint32_t, unsigned>{{0x80195C04, 8}, {0x80195E68, 8}, {0x80196380, 8}}));
    for (const auto &[address, form] : step_form) {
        const Function &f = function(address);
        SCOPED_TRACE(function_name(f));
        EXPECT_EQ(f.forms[FormSite::Step], form);
        std::vector<unsigned> controls;
        for (const Block &block : f.blocks)
            for (uint32_t pc = block.address; pc < block.end(); pc += 4)
                if (at(pc).kind == Kind::Ctc2) controls.push_back(at(pc).rd());
        // Compared as a sequence, so the moves must also come in ascending register order along
        // the blocks, not merely cover all eight.
        EXPECT_EQ(controls, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    // In func_80196380 all eight lie in its third block.
    unsigned in_third_block = 0;
    for (uint32_t pc = 0x801963A0; pc < 0x8019641C; pc += 4)
        in_third_block += at(pc).kind == Kind::Ctc2;
    EXPECT_EQ(in_third_block, 8u);
}

TEST_F(Ovl194AAnalysis, UnalignedAccessesEightOfEachKindInFourFunctions) {
    const std::map<uint32_t, unsigned> eight_each = {
        {0x801968D4, 8}, {0x80196F00, 8}, {0x80197248, 8}, {0x801976CC, 8}};
    for (Kind kind : {Kind::Lwl, Kind::Lwr, Kind::Swl, Kind::Swr})
        EXPECT_EQ(functions_with(kind), eight_each) << static_cast<int>(kind);
    for (const auto &[address, count] : eight_each) {
        // The same number of accesses does not settle the form: of the four functions, only
        // 0x801976CC has them inline.
        const Form expected = address == 0x801976CC ? Form::Inline : Form::Called;
        EXPECT_EQ(function(address).forms[FormSite::Unaligned], expected) << hex8(address);
    }
}

// In func_80196F00 the 32 lie in one block, in four groups of eight: two registers loaded through the
// group's base, then stored relative to register 29.
TEST_F(Ovl194AAnalysis, HelperCallGroupsOfTheCopyingBlock) {
    const Function &f = function(0x80196F00);
    const auto block = std::find_if(f.blocks.begin(), f.blocks.end(),
                                    [](const Block &b) { return b.address == kHelperBlock; });
    ASSERT_NE(block, f.blocks.end());
    std::vector<Instruction> unaligned;
    for (uint32_t pc = block->address; pc < block->end(); pc += 4) {
        const Template tmpl = op_row(at(pc).kind).tmpl;
        if (tmpl == Template::UnalignedLoad || tmpl == Template::UnalignedStore) unaligned.push_back(at(pc));
    }
    ASSERT_EQ(unaligned.size(), 32u);
    const Kind order[] = {Kind::Lwl, Kind::Lwr, Kind::Lwl, Kind::Lwr,
                          Kind::Swl, Kind::Swr, Kind::Swl, Kind::Swr};
    const unsigned targets[] = {9, 9, 10, 10, 9, 9, 10, 10};
    for (size_t i = 0; i < unaligned.size(); ++i) {
        // For example, index 13 is group 1, place 5: an SWR of register 9 relative to register 29.
        // The size check above keeps the group within 0 to 3.
        const size_t group = i / 8, place = i % 8;
        SCOPED_TRACE(testing::Message() << "group " << group + 1 << " call " << place + 1);
        EXPECT_EQ(unaligned[i].kind, order[place]);
        EXPECT_EQ(unaligned[i].rt(), targets[place]);
        EXPECT_EQ(unaligned[i].rs(), place < 4 ? kHelperGroupBases[group] : 29u);
    }
}

TEST_F(Ovl194AAnalysis, ProductsInSixFunctionsAndOneQuotient) {
    const std::map<uint32_t, unsigned> products = functions_with(Kind::Mult);
    EXPECT_EQ(products.size(), 6u);
    unsigned total = 0;
    for (const auto &[address, count] : products) {
        total += count;
        const std::map<Kind, unsigned> kinds = kinds_of(function(address));
        // Each function with a product must read both halves of the result somewhere; which
        // product a read belongs to is not checked.
        EXPECT_TRUE(kinds.count(Kind::Mfhi) && kinds.count(Kind::Mflo)) << hex8(address);
    }
    EXPECT_EQ(total, 37u);
    EXPECT_EQ(functions_with(Kind::Div), (std::map<uint32_t, unsigned>{{0x80197248, 1}}));
    for (Kind kind : {Kind::Multu, Kind::Divu})
        EXPECT_TRUE(functions_with(kind).empty());
    // Two products in func_801976CC start in the delay slot of a conditional branch.
    const Function &f = function(0x801976CC);
    // A block of two instructions is just the branch and its delay slot, so the MULT at address +
    // 4 runs whether or not the branch is taken. The zeros in the row stand for target and next,
    // which leaves_by does not read.
    for (uint32_t address : {0x80197958u, 0x80197A14u}) {
        EXPECT_TRUE(std::count(f.blocks.begin(), f.blocks.end(), Block{address, 2})) << hex8(address);
        EXPECT_TRUE(leaves_by(at(address).kind, {address, 2, Branch, 0, 0}, at(address)));
        EXPECT_EQ(at(address + 4).kind, Kind::Mult);
    }
}

} // namespace
} // namespace psx::translator
