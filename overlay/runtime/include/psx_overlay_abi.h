/* The binary contract between overlay modules and the game runtime: the CPU
 * context record, the host callback table and the PGXP hook table. Both
 * sides compile against this header; every offset below is part of the ABI
 * and is checked at compile time, so a layout change cannot slip through. */
#ifndef PSX_OVERLAY_ABI_H
#define PSX_OVERLAY_ABI_H

#include <stddef.h>
#include <stdint.h>

#include "psx_overlay_slots.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The interface version that overlay_abi() answers, the same in every module. It names three things
 * together: the layout of the callback table, the layout of the context record and the protocol by which
 * a translated function is entered and left (next_pc, resume points, results). A change to any of the
 * three that either side could observe takes a new number; nothing else changes it. Modules only answer
 * it: no module code compares it with anything or calls overlay_abi() or overlay_pair_id() itself.
 * Whether and how a host checks the number is the host's own choice. */
#define PSX_OVERLAY_ABI_VERSION 0x20023u

#define PSX_GPR_COUNT 32
#define PSX_DELAY_CREDIT_COUNT 33 /* one per register, plus the spare entry 32 */
#define PSX_NO_PENDING_LOAD 32u

typedef uint32_t (*psx_read_word_fn)(uint32_t address);
typedef void (*psx_write_word_fn)(uint32_t address, uint32_t value);
typedef uint16_t (*psx_read_half_fn)(uint32_t address);
typedef void (*psx_write_half_fn)(uint32_t address, uint16_t value);
typedef uint8_t (*psx_read_byte_fn)(uint32_t address);
typedef void (*psx_write_byte_fn)(uint32_t address, uint8_t value);

/* The emulated CPU as modules see it. Bytes 629 onward belong to the runtime,
 * which may extend the record freely; modules never touch them. The six memory
 * functions are called without a null test: a host must set all of them. */
typedef struct psx_cpu_context {
    uint32_t gpr[PSX_GPR_COUNT];
    uint32_t next_pc;
    uint32_t hi;
    uint32_t lo;
    uint8_t reserved_runtime0[128];
    uint8_t reserved_runtime1[128];
    uint32_t gte_ctrl[32];
    uint8_t reserved_pad0[4];
    psx_read_word_fn read_word;
    psx_write_word_fn write_word;
    psx_read_half_fn read_half;
    psx_write_half_fn write_half;
    psx_read_byte_fn read_byte;
    psx_write_byte_fn write_byte;
    uint8_t reserved_pad1[16];
    uint8_t delay_credit[PSX_DELAY_CREDIT_COUNT];
    uint8_t credit_slot;
    uint8_t last_load_reg;
    uint8_t pending_load_reg;
    uint8_t pending_load_credit;
} psx_cpu_context;

/* Precision-geometry hooks; each entry may be null and is read again at every
 * use, so the host can switch single hooks at any time. Results are ignored. */
typedef void (*psx_pgxp_load_fn)(psx_cpu_context *ctx, uint32_t word, uint32_t address, uint32_t value);
typedef void (*psx_pgxp_store_fn)(psx_cpu_context *ctx, uint32_t word, uint32_t address, uint32_t value);
typedef void (*psx_pgxp_alu_fn)(psx_cpu_context *ctx, uint32_t word, uint32_t result, uint32_t op1,
                                uint32_t op2);
typedef void (*psx_pgxp_muldiv_fn)(psx_cpu_context *ctx, uint32_t word, uint32_t hi, uint32_t lo, uint32_t rs,
                                   uint32_t rt);
typedef void (*psx_pgxp_cop2_fn)(psx_cpu_context *ctx, uint32_t word, uint32_t value, uint32_t zero);

typedef struct psx_pgxp_ops {
    psx_pgxp_load_fn load;
    psx_pgxp_store_fn store;
    psx_pgxp_alu_fn alu;
    psx_pgxp_muldiv_fn muldiv;
    psx_pgxp_cop2_fn cop2;
} psx_pgxp_ops;

/* The slot types, one per signature: slots that are called alike share a
 * type, and a signature that only one slot has is named after that slot.
 * Timed slots receive the context and 32-bit arguments; forwarded slots
 * receive whatever the stub's caller passed, so they are declared with the
 * widest argument list any caller uses. */
typedef uint32_t (*psx_cb_dispatch_call)(psx_cpu_context *ctx, uint32_t target, uint32_t ra);
typedef uint32_t (*psx_cb_ctx)(psx_cpu_context *ctx);
typedef uint32_t (*psx_cb_ctx_u32)(psx_cpu_context *ctx, uint32_t a);
typedef uint32_t (*psx_cb_ctx_u32_u32)(psx_cpu_context *ctx, uint32_t a, uint32_t b);
typedef uint32_t (*psx_cb_ctx_u32_u32_u32)(psx_cpu_context *ctx, uint32_t a, uint32_t b, uint32_t c);
typedef uint32_t (*psx_cb_flush_cycles)(uint32_t cycles);
typedef uint32_t (*psx_cb_void)(void);
typedef uint32_t (*psx_cb_forward)(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
typedef void (*psx_cb_forward_void)(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
typedef uint32_t (*psx_cb_gte_write_ctrl)(psx_cpu_context *ctx, uint8_t index, uint32_t value);

/* 55 slots of 8 bytes, 440 bytes, no header and no padding. Five slots are
 * data pointers; every other slot is a function pointer. What each slot's
 * stub does, what a null slot means and how many arguments carry meaning are
 * told by the slot catalogue, psx_overlay_slots.h, whose rows are checked
 * against this struct below. */
typedef struct psx_overlay_callbacks {
    psx_cb_dispatch_call dispatch_call;
    psx_cb_ctx check_interrupts;
    psx_cb_ctx_u32 check_interrupts_at;
    psx_cb_flush_cycles flush_cycles;
    psx_cb_ctx_u32 gte_execute;
    psx_cb_ctx_u32 syscall;
    psx_cb_ctx_u32_u32 unknown_dispatch;
    psx_cb_forward_void log_call_entry;
    psx_cb_void restore_state_escape;
    uint64_t *call_bail;
    uint64_t *bail_first;
    uint64_t *bail_resolved;
    psx_cb_forward ws_backdrop_x;
    psx_cb_forward ws_x_margin;
    psx_cb_forward ws_sprite_tag;
    psx_cb_forward ws_backdrop_value;
    psx_cb_ctx_u32_u32 native_bad_entry;
    psx_cb_ctx_u32_u32_u32 cyc_load_word;
    psx_cb_ctx_u32_u32_u32 cyc_load_half;
    psx_cb_ctx_u32_u32_u32 cyc_load_byte;
    psx_cb_ctx_u32 cyc_lwc2_read;
    psx_cb_ctx_u32 icache_fetch;
    psx_cb_ctx_u32 muldiv_set;
    psx_cb_ctx muldiv_stall;
    psx_cb_forward mult_latency_s;
    psx_cb_forward mult_latency_u;
    psx_cb_ctx gte_stall;
    psx_cb_ctx_u32 gte_read;
    psx_cb_ctx_u32_u32_u32 slice_block;
    psx_cb_ctx_u32 gte_read_data;
    psx_cb_ctx_u32 gte_read_ctrl;
    psx_cb_ctx_u32_u32 gte_write_data;
    psx_cb_gte_write_ctrl gte_write_ctrl;
    psx_cb_void rfe_mark_escape;
    psx_cb_forward ws_player_x_bound;
    psx_cb_forward_void gte_precision_store_word;
    psx_cb_forward ws_depth_bound;
    psx_cb_forward ws_plane_nx;
    psx_cb_forward ws_xclip_bound;
    psx_cb_forward ws_cull_keep_result;
    psx_cb_forward ws_aspect_cone_result;
    psx_cb_forward ws_angle_widen;
    psx_cb_forward game_text_native_ok;
    psx_pgxp_ops *pgxp_ops;
    psx_cb_forward ws_screen_x_bound;
    psx_cb_ctx_u32 mod_function_entry;
    uint32_t *last_store_pc;
    psx_cb_forward ws_masked_reject;
    psx_cb_forward ws_nclip_branch;
    psx_cb_forward ws_cull_scale;
    psx_cb_forward gte_nclip_exact_sign;
    psx_cb_ctx_u32_u32 mod_instruction;
    psx_cb_ctx_u32_u32_u32 mod_memory_address;
    psx_cb_forward mod_immediate_select;
    psx_cb_ctx_u32 mod_try_function_replacement;
} psx_overlay_callbacks;

#define PSX_OVERLAY_CALLBACK_SLOTS 55
#define PSX_OVERLAY_CALLBACKS_SIZE 440

/* What every module exports, for hosts that look the exports up by name. */
typedef uint32_t (*psx_overlay_abi_fn)(void);
typedef void (*psx_overlay_init_fn)(const psx_overlay_callbacks *table);
typedef void (*psx_overlay_flush_cycles_fn)(void);
typedef uint64_t (*psx_overlay_pair_id_fn)(void);
typedef uint32_t (*psx_translated_fn)(psx_cpu_context *ctx);

#ifdef __cplusplus
} /* extern "C" */
#define PSX_ABI_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define PSX_ABI_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

#define PSX_ABI_CHECK_OFFSET(type, field, off)                                                               \
    PSX_ABI_STATIC_ASSERT(offsetof(type, field) == (off), #type "." #field " must lie at " #off)

PSX_ABI_CHECK_OFFSET(psx_cpu_context, gpr, 0);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, next_pc, 128);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, hi, 132);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, lo, 136);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, reserved_runtime0, 140);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, reserved_runtime1, 268);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, gte_ctrl, 396);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, reserved_pad0, 524);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, read_word, 528);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, write_word, 536);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, read_half, 544);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, write_half, 552);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, read_byte, 560);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, write_byte, 568);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, reserved_pad1, 576);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, delay_credit, 592);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, credit_slot, 625);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, last_load_reg, 626);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, pending_load_reg, 627);
PSX_ABI_CHECK_OFFSET(psx_cpu_context, pending_load_credit, 628);

PSX_ABI_CHECK_OFFSET(psx_pgxp_ops, load, 0x00);
PSX_ABI_CHECK_OFFSET(psx_pgxp_ops, store, 0x08);
PSX_ABI_CHECK_OFFSET(psx_pgxp_ops, alu, 0x10);
PSX_ABI_CHECK_OFFSET(psx_pgxp_ops, muldiv, 0x18);
PSX_ABI_CHECK_OFFSET(psx_pgxp_ops, cop2, 0x20);
PSX_ABI_STATIC_ASSERT(sizeof(psx_pgxp_ops) == 40, "psx_pgxp_ops must be 40 bytes");

/* Every row of the slot catalogue names a slot of the struct at its own offset. Laid out as 8-byte cells
 * in the catalogue's own order, the rows must give the same offsets: so they stand in table order, no
 * slot is named twice, and there is one row per slot. */
#define PSX_ABI_SLOT_ROW(offset, slot, ...) uint64_t slot;
struct psx_overlay_slot_rows {
    PSX_OVERLAY_SLOTS(PSX_ABI_SLOT_ROW, PSX_ABI_SLOT_ROW, PSX_ABI_SLOT_ROW, PSX_ABI_SLOT_ROW)
};
#undef PSX_ABI_SLOT_ROW

#define PSX_ABI_CHECK_SLOT(offset, slot, ...)                                                                \
    PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, slot, offset);                                               \
    PSX_ABI_STATIC_ASSERT(offsetof(struct psx_overlay_slot_rows, slot) == (offset),                          \
                          "the slot catalogue's rows must stand in table order: " #slot " is out of place");
PSX_OVERLAY_SLOTS(PSX_ABI_CHECK_SLOT, PSX_ABI_CHECK_SLOT, PSX_ABI_CHECK_SLOT, PSX_ABI_CHECK_SLOT)
#undef PSX_ABI_CHECK_SLOT
PSX_ABI_STATIC_ASSERT(sizeof(struct psx_overlay_slot_rows) == PSX_OVERLAY_CALLBACKS_SIZE,
                      "the slot catalogue must have one row per slot");
PSX_ABI_STATIC_ASSERT(PSX_OVERLAY_CALLBACKS_SIZE == 8 * PSX_OVERLAY_CALLBACK_SLOTS,
                      "psx_overlay_callbacks must be 8 bytes per slot");
PSX_ABI_STATIC_ASSERT(sizeof(psx_overlay_callbacks) == PSX_OVERLAY_CALLBACKS_SIZE,
                      "psx_overlay_callbacks must be 440 bytes");
PSX_ABI_STATIC_ASSERT(sizeof(void *) == 8, "the overlay ABI is defined for 64-bit targets only");

#endif /* PSX_OVERLAY_ABI_H */
