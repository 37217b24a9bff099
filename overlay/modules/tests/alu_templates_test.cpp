// ALU, shift and LUI templates on the template fixture: results, the PGXP alu hook's operands, and the
// register write without a hook.
#include "module_host.h"

namespace psx_modules_test {
namespace {

// Runs single-instruction templates and compares the destination register and the PGXP alu hook's
// arguments with a table. Each row gives the input registers and the expected result and operands;
// immediates and fixed shift amounts belong to the template itself. A second test removes the hook
// and checks that the register is still written.
struct AluCase {
    TemplateSlot slot;
    // The slt and sltu rows start v0 at 7, a value neither can produce, so a missing write shows
    // even when the result is 0.
    std::uint32_t a0, a1, v0_before, v1;
    std::uint32_t result, op1, op2;
};

// For shifts, operand 1 is the value and operand 2 the amount. In the sllv row the amount is 33,
// of which the low five bits count: 33 & 31 = 1, so 3 becomes 6 while the hook still gets 33.
const AluCase kAluCases[] = {
    {slot_addu, 0xFFFFFFFF, 1, 0, 0, 0, 0xFFFFFFFF, 1}, // wraps, no trap
    {slot_subu, 0, 1, 0, 0, 0xFFFFFFFF, 0, 1},
    {slot_and, 0xF0F0, 0xFF00, 0, 0, 0xF000, 0xF0F0, 0xFF00},
    {slot_or, 0xF0F0, 0xFF00, 0, 0, 0xFFF0, 0xF0F0, 0xFF00},
    {slot_xor, 0xF0F0, 0xFF00, 0, 0, 0x0FF0, 0xF0F0, 0xFF00},
    {slot_nor, 0xF0F0, 0xFF00, 0, 0, 0xFFFF000F, 0xF0F0, 0xFF00},
    {slot_slt, 0xFFFFFFFF, 1, 7, 0, 1, 0xFFFFFFFF, 1},
    {slot_sltu, 0xFFFFFFFF, 1, 7, 0, 0, 0xFFFFFFFF, 1},
    {slot_addiu, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF},
    {slot_slti, 0xFFFFFF9C, 0, 0, 0, 1, 0xFFFFFF9C, 0xFFFFFF9D}, // -100 < -99
    {slot_slti, 0x7FFFFFFF, 0, 0, 0, 0, 0x7FFFFFFF, 0xFFFFFF9D},
    {slot_sltiu, 0xFFFF7FFF, 0, 0, 0, 1, 0xFFFF7FFF, 0xFFFF8000}, // against the sign-extended 0x8000
    {slot_sltiu, 0xFFFF8000, 0, 0, 0, 0, 0xFFFF8000, 0xFFFF8000},
    {slot_andi, 0xFFFFFFFF, 0, 0, 0, 0x8001, 0xFFFFFFFF, 0x8001}, // zero-extended
    {slot_ori, 0, 0, 0, 0, 0x8001, 0, 0x8001},
    {slot_xori, 0xFFFFFFFF, 0, 0, 0, 0xFFFF7FFE, 0xFFFFFFFF, 0x8001},
    {slot_lui, 0, 0, 0xDEADBEEF, 0, 0x80100000, 0, 0}, // operands 0 and 0 whatever rt held
    {slot_sll, 0, 0x80000001, 0, 0, 0x10, 0x80000001, 4},
    {slot_srl, 0, 0x80000000, 0, 0, 1, 0x80000000, 31},
    {slot_sra, 0, 0x80000000, 0, 0, 0xFFFFFFFF, 0x80000000, 31},
    {slot_sllv, 33, 3, 0, 0, 6, 3, 33}, // shifts by 1, reports all 32 bits of rs
    {slot_srav, 33, 0x80000000, 0, 0, 0xC0000000, 0x80000000, 33},
    {slot_addu_onto_source, 0, 0, 5, 7, 12, 5, 7}, // operand 1 is the old v0
};

TEST(AluTemplates, ResultsAndHookOperands) {
    // One host serves all rows, so the loop sets all four input registers each time; otherwise a
    // row would see the previous result in v0.
    ModuleHost m(kTemplates);
    for (const AluCase &c : kAluCases) {
        const std::uint32_t f = slot_address(c.slot);
        SCOPED_TRACE(format_event(alu(m.word_at(f), c.result, c.op1, c.op2)));
        psx_cpu_context &ctx = m.host.context();
        ctx.gpr[2] = c.v0_before;
        ctx.gpr[3] = c.v1;
        ctx.gpr[4] = c.a0;
        ctx.gpr[5] = c.a1;
        const Trace pgxp = events_of(m.call_inside(f), EventKind::pgxp);
        // Comparing whole traces also demands exactly one hook call, carrying the instruction
        // word.
        EXPECT_EQ(pgxp, Trace{alu(m.word_at(f), c.result, c.op1, c.op2)});
        EXPECT_EQ(ctx.gpr[2], c.result);
    }
}

TEST(AluTemplates, EmptyHookStillWritesTheRegister) {
    // The hook can be missing in two ways: the whole table is null, or the table is there with a
    // null alu entry. Each pass takes a new host so that one setting does not carry over.
    for (bool whole_table : {true, false}) {
        ModuleHost m(kTemplates);
        if (whole_table) {
            m.host.set_null(Slot::pgxp_ops);
            m.host.init(m.module());
        } else {
            m.host.set_pgxp_null(PgxpHook::alu);
        }
        m.host.context().gpr[4] = 2;
        m.host.context().gpr[5] = 3;
        EXPECT_TRUE(events_of(m.call_inside(slot_address(slot_addu)), EventKind::pgxp).empty());
        EXPECT_EQ(m.host.context().gpr[2], 5u);
    }
}

} // namespace
} // namespace psx_modules_test
