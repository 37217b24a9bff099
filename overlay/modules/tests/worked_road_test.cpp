// The worked road through func_8010D048 of ovl10d-b: a call into the main program at 0x80026BE8, the
// resume at the return address, and the return to the caller, with every host call in order.
#include "module_host.h"

namespace psx_modules_test {
namespace {

TEST(WorkedRoad, CallIntoTheMainProgramAndResumeAtTheReturnAddress) {
    ModuleHost m(kOvl10DB);
    ASSERT_TRUE(m.host.ram().write(0x80010108, 4, 3)); // the count that lw v0, 0x108(s0) finds
    const RunResult run = psx_host::run(m.host, m.function(0x8010D048), 0);

    const std::uint32_t r = 0x80010000, sp = 0x801FFEE0, ra = 0x80030000, s0 = 0x5A5A0000;
    const Trace expected = {
        enter_event(0x8010D048, 0),
        call_entry(0x8010D048),
        slice(0x8010D048, 10),
        fetch(0x8010D048),
        alu(0x27BDFFE0, sp, 0x801FFF00, 0xFFFFFFE0), // addiu sp, sp, -32
        flush(2),
        write_word(sp + 28, ra),
        store(0xAFBF001C, sp + 28, ra), // sw ra, 28(sp)
        fetch(0x8010D050),
        flush(1),
        write_word(sp + 24, s0),
        store(0xAFB00018, sp + 24, s0), // sw s0, 24(sp)
        alu(0x00808021, r, r, 0),       // addu s0, a0, zero
        flush(2),
        write_half(r + 0x10, 0),
        store(0xA6000010, r + 0x10, 0), // sh zero, 0x10(s0)
        flush(1),
        write_word(r + 0x14, 0),
        store(0xAE000014, r + 0x14, 0), // sw zero, 0x14(s0)
        fetch(0x8010D060),
        alu(0x26040100, r + 0x100, r, 0x100), // addiu a0, s0, 0x100
        alu(0x24050010, 16, 0, 16),           // addiu a1, zero, 16
        // jal 0x80026BE8 links ra; its delay slot stores before the exit
        flush(4),
        write_word(r + 4, 0x11),
        store(0xAE020004, r + 4, 0x11), // sw v0, 4(s0)
        interrupts_at(0x80026BE8),
        leave_event(0x8010D048, 0x80026BE8, 0),
        main_program_event(0x80026BE8, 0x8010D070),
        enter_event(0x8010D048, 0x8010D070),
        slice(0x8010D070, 23),
        fetch(0x8010D070),
        timed_load_word(r + 0x108, 2, 16, 3),
        load(0x8E020108, r + 0x108, 3),     // lw v0, 0x108(s0)
        alu(0x24030001, 1, 0, 1),           // addiu v1, zero, 1
        alu(0x00021100, 0x30, 3, 4),        // sll v0, v0, 4
        alu(0x00501021, r + 0x30, 0x30, r), // addu v0, v0, s0
        flush(3),
        fetch(0x8010D080),
        flush(1),
        write_byte(r + 0x120, 0),
        store(0xA2000120, r + 0x120, 0), // sb zero, 0x120(s0)
        flush(1),
        write_byte(r + 0x121, 1),
        store(0xA2030121, r + 0x121, 1), // sb v1, 0x121(s0)
        flush(1),
        write_half(r + 0x122, 1),
        store(0xA6030122, r + 0x122, 1), // sh v1, 0x122(s0)
        flush(1),
        write_word(r + 0x124, r + 0x30),
        store(0xAE020124, r + 0x124, r + 0x30), // sw v0, 0x124(s0)
        fetch(0x8010D090),
        alu(0x3C031F80, 0x1F800000, 0, 0),           // lui v1, 0x1F80
        alu(0x24630010, 0x1F800010, 0x1F800000, 16), // addiu v1, v1, 0x10
        flush(3),
        write_word(r + 0x128, 0x1F800010),
        store(0xAE030128, r + 0x128, 0x1F800010), // sw v1, 0x128(s0)
        alu(0x00402021, r + 0x30, r + 0x30, 0),   // addu a0, v0, zero
        flush(1),
        fetch(0x8010D0A0),
        flush(1),
        write_word(r + 0x12C, r + 0x30),
        store(0xAE04012C, r + 0x12C, r + 0x30), // sw a0, 0x12C(s0)
        flush(1),
        write_half(r + 0x130, 0),
        store(0xA6000130, r + 0x130, 0), // sh zero, 0x130(s0)
        flush(1),
        write_byte(r + 0x132, 0),
        store(0xA2000132, r + 0x132, 0), // sb zero, 0x132(s0)
        flush(1),
        write_word(r + 0x134, 0),
        store(0xAE000134, r + 0x134, 0), // sw zero, 0x134(s0)
        fetch(0x8010D0B0),
        alu(0x2402FFFF, 0xFFFFFFFF, 0, 0xFFFFFFFF), // addiu v0, zero, -1
        flush(2),
        write_word(r + 0x138, 0xFFFFFFFF),
        store(0xAE020138, r + 0x138, 0xFFFFFFFF), // sw v0, 0x138(s0)
        timed_load_word(sp + 28, 31, 29, ra),
        load(0x8FBF001C, sp + 28, ra), // lw ra, 28(sp)
        timed_load_word(sp + 24, 16, 29, s0),
        load(0x8FB00018, sp + 24, s0), // lw s0, 24(sp)
        fetch(0x8010D0C0),
        alu(0x00001021, 0, 0, 0),              // addu v0, zero, zero
        alu(0x27BD0020, 0x801FFF00, sp, 0x20), // addiu sp, sp, 32 in the delay slot of jr ra
        flush(3),
        interrupts_at(ra),
        leave_event(0x8010D048, ra, 0),
    };
    EXPECT_EQ(m.host.trace(), expected) << format_trace(m.host.trace());
    EXPECT_EQ(run.end, RunEnd::stopped);
    EXPECT_EQ(run.next_pc, ra);

    const psx_cpu_context &ctx = m.host.context();
    EXPECT_EQ(ctx.gpr[29], 0x801FFF00u);
    EXPECT_EQ(ctx.gpr[16], s0);
    EXPECT_EQ(ctx.gpr[2], 0u);
    EXPECT_EQ(m.host.cycles_received(), 30u); // one per instruction; the three loads are the host's to time
}

} // namespace
} // namespace psx_modules_test
