// The structured generator behind generate_program: straight-line kinds drawn
// from tables, nested forward branches, skipped code, counted loops and
// switches through jump tables.
#include "program_generator.h"

#include "assembler.h"
#include "oracle_layout.h"
#include "psx_common/mips_encoding.h"
#include "random_source.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace oracle {
namespace {

using namespace psx::mips;

constexpr std::array alu3_functs{fn_addu, fn_subu, fn_and, fn_or, fn_xor, fn_nor, fn_slt, fn_sltu};
constexpr std::array alui_ops{op_addiu, op_slti, op_sltiu, op_andi, op_ori, op_xori};
constexpr std::array shift_imm_functs{fn_sll, fn_srl, fn_sra};
// SRLV is left out: the translator has no template for it (no overlay uses it).
constexpr std::array shift_var_functs{fn_sllv, fn_srav};

struct MemoryKind {
    uint32_t op;
    uint32_t width;
    bool load;
};
constexpr std::array loads{MemoryKind{op_lb, 1, true}, MemoryKind{op_lbu, 1, true},
                           MemoryKind{op_lh, 2, true}, MemoryKind{op_lhu, 2, true},
                           MemoryKind{op_lw, 4, true}};
constexpr std::array stores{MemoryKind{op_sb, 1, false}, MemoryKind{op_sh, 2, false},
                            MemoryKind{op_sw, 4, false}};

// Nesting limits keep the programs short enough to run many per second:
// at most two counted loops of at most five passes inside each other.
constexpr int max_nesting = 3;
constexpr int max_loop_depth = 2;
constexpr int32_t max_loop_passes = 5;
// At most two switches, whose tables lie after the function.
constexpr size_t max_switches = 2;

constexpr uint32_t bit(uint32_t reg) {
    return 1u << reg;
}

template <class Array> auto pick_from(RandomSource &rng, const Array &items) {
    return items[rng.below(items.size())];
}

class ProgramBuilder {
  public:
    ProgramBuilder(uint64_t seed, uint32_t entry) : rng_(seed), as_(entry) {
        base_reg_ = 1 + rng_.below(30);
        reserved_ = bit(0) | bit(ra) | bit(base_reg_);
        for (int i = 0; i < 8; ++i)
            hot_ |= bit(1 + rng_.below(30));
        hot_ &= ~reserved_;
    }

    GeneratedProgram build(const GeneratorOptions &options) {
        body(static_cast<uint32_t>(rng_.between(static_cast<int32_t>(options.min_length),
                                                static_cast<int32_t>(options.max_length))));
        put(jr(ra));
        delay_slot();
        emit_jump_tables();
        return {as_.finish(), base_reg_};
    }

  private:
    using Label = Assembler::Label;

    RandomSource rng_;
    Assembler as_;
    uint32_t base_reg_ = 0;
    uint32_t reserved_ = 0; // registers no instruction may write
    uint32_t hot_ = 0;      // registers preferred, so results feed later instructions
    uint32_t no_write_ = 0; // registers the current delay slot must leave alone
    uint32_t shadow_ = 0;   // target of the previous instruction when it was a load, else 0
    uint32_t since_hilo_read_ = 2;
    int nesting_ = 0;
    int loop_depth_ = 0;

    // Jump tables go after the function's final delay slot, where no code is.
    struct JumpTable {
        Label at;
        std::vector<Label> cases;
    };
    std::vector<JumpTable> tables_;

    // Every emitted word passes through here or through branch(), which keep
    // the load shadow and the HI/LO read distance.
    void put(uint32_t word, uint32_t loaded_reg = 0, bool reads_hilo = false) {
        as_.emit(word);
        noted(loaded_reg, reads_hilo);
    }
    void branch(uint32_t word_without_offset, Label target) {
        as_.emit_branch(word_without_offset, target);
        noted(0, false);
    }
    void jump(Label target) {
        as_.emit_jump(target);
        noted(0, false);
    }
    void noted(uint32_t loaded_reg, bool reads_hilo) {
        shadow_ = loaded_reg;
        since_hilo_read_ = reads_hilo ? 0 : since_hilo_read_ + 1;
    }

    bool usable(uint32_t reg) const { return shadow_ == 0 || reg != shadow_; }

    uint32_t source() {
        for (;;) {
            uint32_t reg = 0;
            if (rng_.percent(12))
                reg = 0;
            else if (rng_.percent(70))
                reg = pick_register(hot_);
            else
                reg = rng_.below(32);
            if (usable(reg)) return reg;
        }
    }

    uint32_t nonzero_source() {
        for (;;) {
            const uint32_t reg = source();
            if (reg != 0) return reg;
        }
    }

    uint32_t dest() {
        const uint32_t forbidden = reserved_ | no_write_ | (shadow_ ? bit(shadow_) : 0);
        const uint32_t hot = hot_ & ~forbidden;
        if (hot != 0 && rng_.percent(85)) return pick_register(hot);
        for (;;) {
            const uint32_t reg = 1 + rng_.below(30);
            if ((forbidden & bit(reg)) == 0) return reg;
        }
    }

    // A result register that may also be register 0, whose write MIPS drops:
    // for results no later instruction of the generator depends on.
    uint32_t result_dest() { return rng_.percent(2) ? 0 : dest(); }

    uint32_t pick_register(uint32_t mask) {
        for (;;) {
            const uint32_t reg = rng_.below(32);
            if (mask & bit(reg)) return reg;
        }
    }

    uint32_t imm16() {
        const uint32_t roll = rng_.below(10);
        if (roll < 3) return static_cast<uint32_t>(rng_.between(-8, 8)) & 0xFFFF;
        if (roll < 5) return rng_.pick<uint32_t>({0x0000, 0x0001, 0x7FFF, 0x8000, 0x8001, 0xFFFE, 0xFFFF});
        return rng_.below(0x10000);
    }

    uint32_t shift_amount() {
        return rng_.percent(30) ? rng_.pick<uint32_t>({0, 1, 16, 31}) : rng_.below(32);
    }

    bool may_use_muldiv() const { return since_hilo_read_ >= 2; }

    // --- straight-line kinds ---

    void alu3() { put(r_type(pick_from(rng_, alu3_functs), source(), source(), result_dest())); }
    void alui() { put(i_type(pick_from(rng_, alui_ops), source(), result_dest(), imm16())); }
    void lui() { put(i_type(op_lui, 0, result_dest(), imm16())); }
    void shift_imm() {
        put(r_type(pick_from(rng_, shift_imm_functs), 0, source(), result_dest(), shift_amount()));
    }
    void shift_var() { put(r_type(pick_from(rng_, shift_var_functs), source(), source(), result_dest())); }

    uint32_t aligned_offset(int32_t lo, int32_t hi, uint32_t width) {
        return static_cast<uint32_t>(rng_.between(lo, hi)) & ~(width - 1) & 0xFFFF;
    }

    // A load or store at data_pointer plus an offset, in one instruction.
    void direct_access(const MemoryKind &kind) {
        constexpr int32_t half = static_cast<int32_t>(data_size / 2);
        const uint32_t offset = aligned_offset(-half, half - static_cast<int32_t>(kind.width), kind.width);
        access(kind, base_reg_, offset);
    }

    // A load or store whose address is computed from a register's value:
    // (value & mask) + data_pointer + offset stays inside the area.
    void computed_access(const MemoryKind &kind) {
        const uint32_t temp = dest();
        put(i_type(op_andi, source(), temp, 0x0FFF & ~(kind.width - 1)));
        put(rng_.percent(50) ? r_type(fn_addu, temp, base_reg_, temp)
                             : r_type(fn_addu, base_reg_, temp, temp));
        const uint32_t offset =
            aligned_offset(-0x1000, 0x1000 - static_cast<int32_t>(kind.width), kind.width);
        access(kind, temp, offset);
    }

    void access(const MemoryKind &kind, uint32_t address_reg, uint32_t offset) {
        if (kind.load) {
            // Sometimes load over the address register itself.
            const uint32_t target =
                (address_reg != base_reg_ && (reserved_ & bit(address_reg)) == 0 && rng_.percent(20))
                    ? address_reg
                    : result_dest();
            put(i_type(kind.op, address_reg, target, offset), target);
        } else {
            put(i_type(kind.op, address_reg, source(), offset));
        }
    }

    // An address register and a byte offset for an unaligned access of `span` bytes from the offset on:
    // the base with any offset, or a computed address as in computed_access.
    std::pair<uint32_t, int32_t> unaligned_address(uint32_t span) {
        constexpr int32_t half = static_cast<int32_t>(data_size / 2);
        if (rng_.percent(50)) return {base_reg_, rng_.between(-half, half - static_cast<int32_t>(span))};
        const uint32_t temp = dest();
        put(i_type(op_andi, source(), temp, 0x0FFF));
        put(r_type(fn_addu, temp, base_reg_, temp));
        return {temp, rng_.between(-0x1000, 0x1000 - static_cast<int32_t>(span))};
    }

    // LWL, LWR, SWL or SWR alone, or a pair of them moving the 32-bit value at any byte address. A load
    // may follow an aligned load into its own target, or be the target's own base when alone.
    void unaligned() {
        const bool pair = rng_.percent(50), load = rng_.percent(55);
        const auto [address_reg, offset] = unaligned_address(pair ? 4 : 1);
        const auto at = [&](int32_t o) { return static_cast<uint32_t>(o) & 0xFFFF; };
        if (!load) {
            const uint32_t value = source();
            if (pair) put(i_type(op_swl, address_reg, value, at(offset + 3)));
            put(i_type(pair ? op_swr : rng_.pick<uint32_t>({op_swl, op_swr}), address_reg, value,
                       at(offset)));
            return;
        }
        // The pair's first half must not move the address of its second.
        uint32_t target = result_dest();
        while (pair && target == address_reg)
            target = result_dest();
        if (!pair && address_reg != base_reg_ && rng_.percent(25)) target = address_reg;
        if (address_reg == base_reg_ && rng_.percent(25))
            put(i_type(op_lw, base_reg_, target, aligned_offset(-0x1000, 0x1000 - 4, 4)), target);
        if (pair) put(i_type(op_lwl, address_reg, target, at(offset + 3)), target);
        put(i_type(pair ? op_lwr : rng_.pick<uint32_t>({op_lwl, op_lwr}), address_reg, target, at(offset)),
            target);
    }

    void memory() {
        if (rng_.percent(15)) return unaligned();
        const MemoryKind kind = rng_.percent(55) ? pick_from(rng_, loads) : pick_from(rng_, stores);
        if (rng_.percent(50))
            direct_access(kind);
        else
            computed_access(kind);
    }

    void multiply() { put(r_type(rng_.percent(50) ? fn_mult : fn_multu, source(), source(), 0)); }

    // DIV only runs with a nonzero divisor: the divide-by-zero results of a
    // MIPS32 emulator are not the R3000's.
    // Now and then its operands are set to the one quotient that overflows,
    // -2147483648 / -1, which random values almost never meet.
    void guarded_divide() {
        uint32_t dividend = 0, divisor = 0;
        if (rng_.percent(15)) {
            dividend = dest();
            put(i_type(op_lui, 0, dividend, 0x8000));
            do
                divisor = dest();
            while (divisor == dividend);
            put(i_type(op_addiu, 0, divisor, 0xFFFF));
        } else {
            divisor = nonzero_source();
        }
        const Label skip = as_.new_label();
        branch(i_type(op_beq, divisor, 0, 0), skip);
        delay_slot(bit(divisor) | bit(dividend));
        put(r_type(fn_div, dividend != 0 ? dividend : source(), divisor, 0));
        as_.bind(skip);
    }

    void move_from_hilo() { put(r_type(rng_.percent(50) ? fn_mfhi : fn_mflo, 0, 0, result_dest()), 0, true); }

    void straight() {
        const uint32_t roll = rng_.below(100);
        if (roll < 24)
            alu3();
        else if (roll < 44)
            alui();
        else if (roll < 49)
            lui();
        else if (roll < 58)
            shift_imm();
        else if (roll < 65)
            shift_var();
        else if (roll < 87)
            memory();
        else if (roll < 92 && may_use_muldiv())
            multiply();
        else if (roll < 95 && may_use_muldiv())
            guarded_divide();
        else
            move_from_hilo();
    }

    // One instruction that may sit in a delay slot: no load, no branch, no
    // HI/LO read; `keep` names registers it must not write.
    void delay_slot(uint32_t keep = 0) {
        no_write_ = keep;
        const uint32_t roll = rng_.below(100);
        if (roll < 15)
            put(nop);
        else if (roll < 35)
            alu3();
        else if (roll < 55)
            alui();
        else if (roll < 60)
            lui();
        else if (roll < 70)
            shift_imm();
        else if (roll < 90 || !may_use_muldiv())
            direct_access(pick_from(rng_, stores));
        else
            multiply();
        no_write_ = 0;
    }

    // --- control flow ---

    void conditional_branch(Label target) {
        const uint32_t rs = source();
        switch (rng_.below(6)) {
        case 0:
        case 1: {
            const uint32_t op = rng_.percent(50) ? op_beq : op_bne;
            const uint32_t rt = rng_.percent(25) ? 0 : rng_.percent(15) ? rs : source();
            branch(i_type(op, rs, rt, 0), target);
            break;
        }
        case 2:
            branch(i_type(op_blez, rs, 0, 0), target);
            break;
        case 3:
            branch(i_type(op_bgtz, rs, 0, 0), target);
            break;
        case 4:
            branch(i_type(op_regimm, rs, ri_bltz, 0), target);
            break;
        default:
            branch(i_type(op_regimm, rs, ri_bgez, 0), target);
            break;
        }
    }

    uint32_t inner_budget(uint32_t budget) { return 1 + rng_.below(budget < 12 ? budget : 12); }

    void nested(uint32_t budget) {
        ++nesting_;
        body(budget);
        --nesting_;
    }

    // if (cond) skip { ... }, sometimes with an else part reached by J.
    void forward_branch(uint32_t budget) {
        const Label skip = as_.new_label();
        conditional_branch(skip);
        delay_slot();
        nested(inner_budget(budget));
        if (rng_.percent(30)) {
            const Label join = as_.new_label();
            jump(join);
            delay_slot();
            as_.bind(skip);
            nested(inner_budget(budget));
            as_.bind(join);
        } else {
            as_.bind(skip);
        }
    }

    // J over code that never runs.
    void jump_over(uint32_t budget) {
        const Label after = as_.new_label();
        jump(after);
        delay_slot();
        nested(inner_budget(budget));
        as_.bind(after);
    }

    // A counter register, written by nothing else while the loop runs, makes
    // every loop end after at most max_loop_passes passes.
    void counted_loop(uint32_t budget) {
        const uint32_t counter = dest();
        put(i_type(op_addiu, 0, counter, static_cast<uint32_t>(rng_.between(1, max_loop_passes))));
        reserved_ |= bit(counter);
        ++loop_depth_;
        const Label top = as_.new_label();
        as_.bind(top);
        if (rng_.percent(60)) {
            nested(inner_budget(budget));
            put(i_type(op_addiu, counter, counter, 0xFFFF));
            branch(rng_.percent(50) ? i_type(op_bne, counter, 0, 0) : i_type(op_bgtz, counter, 0, 0), top);
            delay_slot();
        } else {
            const Label done = as_.new_label();
            branch(i_type(op_blez, counter, 0, 0), done);
            delay_slot();
            nested(inner_budget(budget));
            put(i_type(op_addiu, counter, counter, 0xFFFF));
            jump(top);
            delay_slot();
            as_.bind(done);
        }
        --loop_depth_;
        reserved_ &= ~bit(counter);
    }

    // switch (k = a register & 3) through a table of N = 3 or 4 case labels
    // followed by the caller's return address: k = N (when N is 3) reads that
    // word, so the JR leaves the function through a dispatch miss. Half of the
    // switches check the bound and skip to the end instead. The table is read
    // the way the translator recognises one (SLTIU bound, scaled case number,
    // LUI/ADDIU base, word load feeding the JR). Cases fall into the next one
    // (whose label is then a landing inside a block) or J to the end.
    void jump_table_switch() {
        const uint32_t k = dest();
        put(i_type(op_andi, nonzero_source(), k, 3));
        uint32_t bound = 0;
        do
            bound = dest();
        while (bound == k);
        const uint32_t count = rng_.percent(50) ? 3 : 4;
        put(i_type(op_sltiu, k, bound, count));
        const Label end = as_.new_label();
        const uint32_t scaled = dest();
        const uint32_t scale = r_type(fn_sll, 0, k, scaled, 2);
        if (rng_.percent(50)) {
            branch(i_type(op_beq, bound, 0, 0), end);
            put(scale); // in the delay slot, on both paths
        } else {
            put(scale);
        }
        uint32_t table_reg = 0;
        do
            table_reg = dest();
        while (table_reg == scaled);
        JumpTable table{as_.new_label(), {}};
        as_.emit_high(i_type(op_lui, 0, table_reg, 0), table.at);
        noted(0, false);
        as_.emit_low(i_type(op_addiu, table_reg, table_reg, 0), table.at);
        noted(0, false);
        const uint32_t entry = dest();
        put(rng_.percent(50) ? r_type(fn_addu, scaled, table_reg, entry)
                             : r_type(fn_addu, table_reg, scaled, entry));
        const uint32_t target = dest();
        put(i_type(op_lw, entry, target, 0), target);
        put(nop);
        put(jr(target));
        delay_slot();
        switch_cases(table, count, end);
        as_.bind(end);
        tables_.push_back(std::move(table));
    }

    void switch_cases(JumpTable &table, uint32_t count, Label end) {
        std::vector<Label> labels(2 + rng_.below(3));
        for (Label &label : labels)
            label = as_.new_label();
        for (uint32_t i = 0; i < count; ++i)
            table.cases.push_back(labels[rng_.below(labels.size())]);
        ++nesting_;
        for (size_t i = 0; i < labels.size(); ++i) {
            as_.bind(labels[i]);
            for (uint32_t n = 1 + rng_.below(3); n > 0; --n)
                straight();
            if (i + 1 < labels.size() && rng_.percent(50)) {
                jump(end);
                delay_slot();
            }
        }
        --nesting_;
    }

    void emit_jump_tables() {
        for (const JumpTable &table : tables_) {
            as_.bind(table.at);
            for (Label label : table.cases)
                as_.emit_address(label);
            as_.emit(return_address);
        }
    }

    void body(uint32_t budget) {
        const size_t start = as_.size();
        while (as_.size() - start < budget) {
            const uint32_t left = budget - static_cast<uint32_t>(as_.size() - start);
            const uint32_t roll = rng_.below(100);
            if (nesting_ < max_nesting && left >= 6 && roll < 10)
                forward_branch(left);
            else if (nesting_ < max_nesting && left >= 6 && roll < 13)
                jump_over(left);
            else if (nesting_ < max_nesting && loop_depth_ < max_loop_depth && left >= 8 && roll < 19)
                counted_loop(left);
            else if (nesting_ < max_nesting && tables_.size() < max_switches && left >= 12 && roll < 22)
                jump_table_switch();
            else
                straight();
        }
    }
};

} // namespace

GeneratedProgram generate_program(uint64_t seed, uint32_t entry, const GeneratorOptions &options) {
    return ProgramBuilder(seed, entry).build(options);
}

} // namespace oracle
