/* The binary contract between overlay modules and the game runtime: the CPU
 * context record, the host callback table and the PGXP hook table. Both
 * sides compile against this header; every offset below is part of the ABI
 * and is checked at compile time, so a layout change cannot slip through. */
#ifndef PSX_OVERLAY_ABI_H
#define PSX_OVERLAY_ABI_H

#include <stddef.h>
#include <stdint.h>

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

/* One typedef per callback. Timed slots receive the context and 32-bit
 * arguments; forwarded slots receive whatever the stub's caller passed, so
 * they are declared with the widest argument list any caller uses. */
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
 * data pointers; every other slot is a function pointer. Each slot's comment
 * gives its offset and what a null slot means:
 *   "null: X"    the layer tests the slot at every use and, when it is null,
 *                takes X instead (a, b, d: the caller's first, second, fourth
 *                argument; "skipped": no call, the result taken as 0);
 *   "must fill"  modules call it without a null test, so a host must set it
 *                (check_interrupts only where check_interrupts_at is null,
 *                gte_write_ctrl only for modules that move to GTE control
 *                register 4);
 *   "untested"   its stub calls it without a null test, but no module calls
 *                that stub, so a host may leave it null. */
typedef struct psx_overlay_callbacks {
    psx_cb_dispatch_call dispatch_call;           /* 0x000 untested */
    psx_cb_ctx check_interrupts;                  /* 0x008 must fill: fallback of check_interrupts_at */
    psx_cb_ctx_u32 check_interrupts_at;           /* 0x010 null: check_interrupts(ctx) instead */
    psx_cb_flush_cycles flush_cycles;             /* 0x018 null: the pending cycles are discarded */
    psx_cb_ctx_u32 gte_execute;                   /* 0x020 untested */
    psx_cb_ctx_u32 syscall;                       /* 0x028 untested */
    psx_cb_ctx_u32_u32 unknown_dispatch;          /* 0x030 untested */
    psx_cb_forward_void log_call_entry;           /* 0x038 null: skipped */
    psx_cb_void restore_state_escape;             /* 0x040 null: 0 */
    uint64_t *call_bail;                          /* 0x048 data; null: previous pointer kept */
    uint64_t *bail_first;                         /* 0x050 data; null: previous pointer kept */
    uint64_t *bail_resolved;                      /* 0x058 data; null: previous pointer kept */
    psx_cb_forward ws_backdrop_x;                 /* 0x060 null: (int16_t)a */
    psx_cb_forward ws_x_margin;                   /* 0x068 null: 0, margin 0 */
    psx_cb_forward ws_sprite_tag;                 /* 0x070 null: 0 */
    psx_cb_forward ws_backdrop_value;             /* 0x078 null: a */
    psx_cb_ctx_u32_u32 native_bad_entry;          /* 0x080 null: 0 */
    psx_cb_ctx_u32_u32_u32 cyc_load_word;         /* 0x088 null: ctx->read_word(address), untimed */
    psx_cb_ctx_u32_u32_u32 cyc_load_half;         /* 0x090 null: ctx->read_half(address), untimed */
    psx_cb_ctx_u32_u32_u32 cyc_load_byte;         /* 0x098 null: ctx->read_byte(address), untimed */
    psx_cb_ctx_u32 cyc_lwc2_read;                 /* 0x0A0 null: ctx->read_word(address), untimed */
    psx_cb_ctx_u32 icache_fetch;                  /* 0x0A8 null: skipped */
    psx_cb_ctx_u32 muldiv_set;                    /* 0x0B0 null: skipped */
    psx_cb_ctx muldiv_stall;                      /* 0x0B8 null: skipped */
    psx_cb_forward mult_latency_s;                /* 0x0C0 null: 0 busy cycles */
    psx_cb_forward mult_latency_u;                /* 0x0C8 null: 0 busy cycles */
    psx_cb_ctx gte_stall;                         /* 0x0D0 null: skipped */
    psx_cb_ctx_u32 gte_read;                      /* 0x0D8 null: 0 */
    psx_cb_ctx_u32_u32_u32 slice_block;           /* 0x0E0 null: 0, the block runs */
    psx_cb_ctx_u32 gte_read_data;                 /* 0x0E8 untested */
    psx_cb_ctx_u32 gte_read_ctrl;                 /* 0x0F0 untested */
    psx_cb_ctx_u32_u32 gte_write_data;            /* 0x0F8 untested */
    psx_cb_gte_write_ctrl gte_write_ctrl;         /* 0x100 must fill: CTC2 to control register 4 */
    psx_cb_void rfe_mark_escape;                  /* 0x108 untested */
    psx_cb_forward ws_player_x_bound;             /* 0x110 null: a */
    psx_cb_forward_void gte_precision_store_word; /* 0x118 null: returns at once */
    psx_cb_forward ws_depth_bound;                /* 0x120 null: a */
    psx_cb_forward ws_plane_nx;                   /* 0x128 null: a */
    psx_cb_forward ws_xclip_bound;                /* 0x130 null: a */
    psx_cb_forward ws_cull_keep_result;           /* 0x138 null: a */
    psx_cb_forward ws_aspect_cone_result;         /* 0x140 null: b */
    psx_cb_forward ws_angle_widen;                /* 0x148 null: a */
    psx_cb_forward game_text_native_ok;           /* 0x150 null: 0 */
    psx_pgxp_ops *pgxp_ops;                       /* 0x158 data; null: every hook skipped */
    psx_cb_forward ws_screen_x_bound;             /* 0x160 null: a */
    psx_cb_ctx_u32 mod_function_entry;            /* 0x168 null: 0 */
    uint32_t *last_store_pc;                      /* 0x170 data; null: the module's own cell */
    psx_cb_forward ws_masked_reject;              /* 0x178 null: a != 0 */
    psx_cb_forward ws_nclip_branch;               /* 0x180 null: d */
    psx_cb_forward ws_cull_scale;                 /* 0x188 null: a */
    psx_cb_forward gte_nclip_exact_sign;          /* 0x190 null: the sign of a: -1, 0 or 1 */
    psx_cb_ctx_u32_u32 mod_instruction;           /* 0x198 null: 0 */
    psx_cb_ctx_u32_u32_u32 mod_memory_address;    /* 0x1A0 null: d, the address */
    psx_cb_forward mod_immediate_select;          /* 0x1A8 null: 0 */
    psx_cb_ctx_u32 mod_try_function_replacement;  /* 0x1B0 null: 0 */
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

PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, dispatch_call, 0x000);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, check_interrupts, 0x008);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, check_interrupts_at, 0x010);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, flush_cycles, 0x018);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_execute, 0x020);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, syscall, 0x028);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, unknown_dispatch, 0x030);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, log_call_entry, 0x038);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, restore_state_escape, 0x040);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, call_bail, 0x048);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, bail_first, 0x050);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, bail_resolved, 0x058);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_backdrop_x, 0x060);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_x_margin, 0x068);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_sprite_tag, 0x070);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_backdrop_value, 0x078);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, native_bad_entry, 0x080);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, cyc_load_word, 0x088);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, cyc_load_half, 0x090);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, cyc_load_byte, 0x098);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, cyc_lwc2_read, 0x0A0);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, icache_fetch, 0x0A8);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, muldiv_set, 0x0B0);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, muldiv_stall, 0x0B8);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, mult_latency_s, 0x0C0);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, mult_latency_u, 0x0C8);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_stall, 0x0D0);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_read, 0x0D8);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, slice_block, 0x0E0);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_read_data, 0x0E8);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_read_ctrl, 0x0F0);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_write_data, 0x0F8);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_write_ctrl, 0x100);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, rfe_mark_escape, 0x108);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_player_x_bound, 0x110);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_precision_store_word, 0x118);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_depth_bound, 0x120);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_plane_nx, 0x128);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_xclip_bound, 0x130);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_cull_keep_result, 0x138);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_aspect_cone_result, 0x140);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_angle_widen, 0x148);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, game_text_native_ok, 0x150);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, pgxp_ops, 0x158);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_screen_x_bound, 0x160);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, mod_function_entry, 0x168);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, last_store_pc, 0x170);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_masked_reject, 0x178);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_nclip_branch, 0x180);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, ws_cull_scale, 0x188);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, gte_nclip_exact_sign, 0x190);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, mod_instruction, 0x198);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, mod_memory_address, 0x1A0);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, mod_immediate_select, 0x1A8);
PSX_ABI_CHECK_OFFSET(psx_overlay_callbacks, mod_try_function_replacement, 0x1B0);
PSX_ABI_STATIC_ASSERT(sizeof(psx_overlay_callbacks) == PSX_OVERLAY_CALLBACKS_SIZE,
                      "psx_overlay_callbacks must be 440 bytes");
PSX_ABI_STATIC_ASSERT(sizeof(void *) == 8, "the overlay ABI is defined for 64-bit targets only");

#endif /* PSX_OVERLAY_ABI_H */
