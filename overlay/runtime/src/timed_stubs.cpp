// The timed stubs of the host table that translated code does not call: each flushes, then calls its slot
// with the context and its 32-bit arguments, or gives its fixed fallback when the slot is null. Slots the
// host must fill are called without a test. Those that translated code calls stand in out_of_line/.
#include "psx_layer_stubs.h"

using cbs = psx_overlay_callbacks;

// Every TIMED row of the slot catalogue names a stub that is declared.
#define PSX_CHECK_TIMED_STUB(offset, slot, stub, args, null)                                                 \
    static_assert(psx_declared<&stub>, #stub " is the stub of slot " #slot);
PSX_OVERLAY_SLOTS(PSX_CHECK_TIMED_STUB, PSX_OVERLAY_SLOT_SKIP, PSX_OVERLAY_SLOT_SKIP, PSX_OVERLAY_SLOT_SKIP)
#undef PSX_CHECK_TIMED_STUB

// The return address register is read after the flush, whose callback may have changed it.
uint32_t psx_dispatch_call(psx_cpu_context *ctx, uint32_t target) {
    psx_flush_inline();
    // g_cbs is all zero until overlay_init copies the host's table, and this slot has no null
    // test, so a call made before that, or with a table that leaves dispatch_call empty, jumps
    // through a null pointer.
    return g_cbs.dispatch_call(ctx, target, ctx->gpr[31]);
}

uint32_t psx_check_interrupts(psx_cpu_context *ctx) {
    // The untested form has no fallback value to give: the host's table must fill this slot before
    // the stub runs.
    return psx_timed_untested<&cbs::check_interrupts>(ctx);
}

uint32_t gte_execute(psx_cpu_context *ctx, uint32_t command) {
    return psx_timed_untested<&cbs::gte_execute>(ctx, command);
}

uint32_t psx_syscall(psx_cpu_context *ctx, uint32_t a) {
    return psx_timed_untested<&cbs::syscall>(ctx, a);
}

uint32_t psx_unknown_dispatch(psx_cpu_context *ctx, uint32_t a, uint32_t b) {
    return psx_timed_untested<&cbs::unknown_dispatch>(ctx, a, b);
}

uint32_t psx_restore_state_escape(void) {
    // The 0 is the result for a null slot and is not passed on: the slot itself is called with no
    // arguments, not even a context.
    return psx_timed_or<&cbs::restore_state_escape>(0);
}

uint32_t psx_native_bad_entry(psx_cpu_context *ctx, uint32_t own, uint32_t found) {
    return psx_native_bad_entry_inline(ctx, own, found);
}

uint32_t psx_cyc_lwc2_read(psx_cpu_context *ctx, uint32_t addr) {
    // LWC2 loads a coprocessor 2 register, so there is no general register number to pass, unlike
    // the word, half and byte loads above. The template takes the context's read_word member
    // beside the slot, in place of a constant fallback.
    return psx_timed_load<&cbs::cyc_lwc2_read, &psx_cpu_context::read_word>(ctx, addr);
}

uint32_t psx_icache_fetch(psx_cpu_context *ctx, uint32_t pc) {
    return psx_icache_fetch_inline(ctx, pc);
}

uint32_t psx_muldiv_set(psx_cpu_context *ctx, uint32_t cycles) {
    return psx_muldiv_set_inline(ctx, cycles);
}

uint32_t psx_muldiv_stall(psx_cpu_context *ctx) {
    return psx_muldiv_stall_inline(ctx);
}

uint32_t psx_gte_stall(psx_cpu_context *ctx) {
    return psx_gte_stall_inline(ctx);
}

uint32_t psx_gte_read(psx_cpu_context *ctx, uint32_t a) {
    return psx_timed_or<&cbs::gte_read>(0, ctx, a);
}

uint32_t psx_slice_block(psx_cpu_context *ctx, uint32_t addr, uint32_t count, uint32_t d) {
    // Only the values after the leading 0 reach the slot. A caller cannot tell a null slot from
    // one that returned 0.
    return psx_timed_or<&cbs::slice_block>(0, ctx, addr, count, d);
}

uint32_t gte_read_data(psx_cpu_context *ctx, uint32_t index) {
    return psx_timed_untested<&cbs::gte_read_data>(ctx, index);
}

uint32_t gte_read_ctrl(psx_cpu_context *ctx, uint32_t index) {
    return psx_timed_untested<&cbs::gte_read_ctrl>(ctx, index);
}

uint32_t gte_write_data(psx_cpu_context *ctx, uint32_t index, uint32_t value) {
    return psx_timed_untested<&cbs::gte_write_data>(ctx, index, value);
}

uint32_t gte_write_ctrl(psx_cpu_context *ctx, uint32_t index, uint32_t value) {
    // Control writes go through their own inline helper while data writes use the generic untested
    // call, so a change to one path does not carry over to the other.
    return psx_gte_write_ctrl_inline(ctx, index, value);
}

uint32_t psx_rfe_mark_escape(void) {
    return psx_timed_untested<&cbs::rfe_mark_escape>();
}

uint32_t psx_mod_function_entry(psx_cpu_context *ctx, uint32_t addr) {
    return psx_timed_or<&cbs::mod_function_entry>(0, ctx, addr);
}

uint32_t psx_mod_instruction(psx_cpu_context *ctx, uint32_t a, uint32_t b) {
    return psx_timed_or<&cbs::mod_instruction>(0, ctx, a, b);
}

// Without a host, the address goes through unchanged.
uint32_t psx_mod_memory_address(psx_cpu_context *ctx, uint32_t a, uint32_t b, uint32_t addr) {
    // The first addr is the fallback, the last is the slot's fourth argument. With a null slot,
    // 0x80010000 comes back as 0x80010000; a fallback of 0, as in the neighbouring stubs, would
    // turn every address into 0.
    return psx_timed_or<&cbs::mod_memory_address>(addr, ctx, a, b, addr);
}

uint32_t psx_mod_try_function_replacement(psx_cpu_context *ctx, uint32_t addr) {
    return psx_timed_or<&cbs::mod_try_function_replacement>(0, ctx, addr);
}
