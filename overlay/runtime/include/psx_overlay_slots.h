/* The slot catalogue of psx_overlay_callbacks: one row per slot, in table order, with its byte offset, its
 * name, the kind of stub behind it, what a module does when the slot is null, and how many of its 32-bit
 * arguments carry meaning. psx_overlay_abi.h checks every row against the struct at compile time; the
 * layer and the reference host generate their own slot lists from these rows. Plain C, like the ABI header.
 *
 * PSX_OVERLAY_SLOTS(TIMED, FORWARD, FLUSH, DATA) expands one of its four arguments for each row:
 *   TIMED(offset, slot, stub, args, null)    the stub flushes the pending cycles, then calls the slot with
 *                                            the context (where the slot takes one) and args 32-bit values
 *   FORWARD(offset, slot, stub, args, null)  the stub jumps to the slot with its caller's arguments
 *                                            untouched, without a flush; the first args of them carry
 *                                            meaning, the others are whatever the caller left
 *   FLUSH(offset, slot, args, null)          the target of every flush; it has no stub of its own
 *   DATA(offset, slot, null)                 a pointer to a host cell or table, never called
 * PSX_OVERLAY_SLOT_SKIP takes the place of a kind that a list has no use for.
 *
 * null, what happens when the slot is null:
 *   must_fill         translated code calls the slot without a null test, so a host must fill it:
 *                     check_interrupts where check_interrupts_at is null, gte_write_ctrl for modules that
 *                     move to GTE control register 4
 *   untested          the stub calls the slot without a null test, but no module calls that stub, so a
 *                     host may leave it null
 *   check_interrupts  the stub calls slot check_interrupts with the context instead, without a test
 *   read_word, read_half, read_byte
 *                     the stub reads the address through the context's memory function of that name,
 *                     untimed
 *   zero              the stub returns 0 (or, where the slot returns nothing, returns at once)
 *   a, b, d           the stub returns its first, second or fourth argument, taken as 32 bits
 *   sext16_a          the low 16 bits of the first argument, sign-extended
 *   nonzero_a         1 if the first argument is not 0, else 0
 *   sign_a            -1, 0 or 1: the sign of the first argument, taken as a signed 32-bit value
 *   discarded         the pending cycles are dropped: the counter is zeroed all the same
 *   kept              overlay_init keeps the pointer that the slot gave before (a dummy cell at first)
 *   skipped           every PGXP hook site skips its call
 *   own_cell          stores record their address in the module's own cell */
#ifndef PSX_OVERLAY_SLOTS_H
#define PSX_OVERLAY_SLOTS_H

#define PSX_OVERLAY_SLOTS(TIMED, FORWARD, FLUSH, DATA)                                                       \
    TIMED(0x000, dispatch_call, psx_dispatch_call, 2, untested)                                              \
    TIMED(0x008, check_interrupts, psx_check_interrupts, 0, must_fill)                                       \
    TIMED(0x010, check_interrupts_at, psx_check_interrupts_at, 1, check_interrupts)                          \
    FLUSH(0x018, flush_cycles, 1, discarded)                                                                 \
    TIMED(0x020, gte_execute, gte_execute, 1, untested)                                                      \
    TIMED(0x028, syscall, psx_syscall, 1, untested)                                                          \
    TIMED(0x030, unknown_dispatch, psx_unknown_dispatch, 2, untested)                                        \
    FORWARD(0x038, log_call_entry, debug_server_log_call_entry, 1, zero)                                     \
    TIMED(0x040, restore_state_escape, psx_restore_state_escape, 0, zero)                                    \
    DATA(0x048, call_bail, kept)                                                                             \
    DATA(0x050, bail_first, kept)                                                                            \
    DATA(0x058, bail_resolved, kept)                                                                         \
    FORWARD(0x060, ws_backdrop_x, psx_ws_backdrop_x, 4, sext16_a)                                            \
    FORWARD(0x068, ws_x_margin, psx_ws_x_margin, 4, zero)                                                    \
    FORWARD(0x070, ws_sprite_tag, psx_ws_sprite_tag, 4, zero)                                                \
    FORWARD(0x078, ws_backdrop_value, psx_ws_backdrop_value, 4, a)                                           \
    TIMED(0x080, native_bad_entry, psx_native_bad_entry, 2, zero)                                            \
    TIMED(0x088, cyc_load_word, psx_cyc_load_word, 3, read_word)                                             \
    TIMED(0x090, cyc_load_half, psx_cyc_load_half, 3, read_half)                                             \
    TIMED(0x098, cyc_load_byte, psx_cyc_load_byte, 3, read_byte)                                             \
    TIMED(0x0A0, cyc_lwc2_read, psx_cyc_lwc2_read, 1, read_word)                                             \
    TIMED(0x0A8, icache_fetch, psx_icache_fetch, 1, zero)                                                    \
    TIMED(0x0B0, muldiv_set, psx_muldiv_set, 1, zero)                                                        \
    TIMED(0x0B8, muldiv_stall, psx_muldiv_stall, 0, zero)                                                    \
    FORWARD(0x0C0, mult_latency_s, psx_mult_latency_s, 1, zero)                                              \
    FORWARD(0x0C8, mult_latency_u, psx_mult_latency_u, 1, zero)                                              \
    TIMED(0x0D0, gte_stall, psx_gte_stall, 0, zero)                                                          \
    TIMED(0x0D8, gte_read, psx_gte_read, 1, zero)                                                            \
    TIMED(0x0E0, slice_block, psx_slice_block, 3, zero)                                                      \
    TIMED(0x0E8, gte_read_data, gte_read_data, 1, untested)                                                  \
    TIMED(0x0F0, gte_read_ctrl, gte_read_ctrl, 1, untested)                                                  \
    TIMED(0x0F8, gte_write_data, gte_write_data, 2, untested)                                                \
    TIMED(0x100, gte_write_ctrl, gte_write_ctrl, 2, must_fill)                                               \
    TIMED(0x108, rfe_mark_escape, psx_rfe_mark_escape, 0, untested)                                          \
    FORWARD(0x110, ws_player_x_bound, psx_ws_player_x_bound, 4, a)                                           \
    FORWARD(0x118, gte_precision_store_word, gte_precision_store_word, 4, zero)                              \
    FORWARD(0x120, ws_depth_bound, psx_ws_depth_bound, 4, a)                                                 \
    FORWARD(0x128, ws_plane_nx, psx_ws_plane_nx, 4, a)                                                       \
    FORWARD(0x130, ws_xclip_bound, psx_ws_xclip_bound, 4, a)                                                 \
    FORWARD(0x138, ws_cull_keep_result, psx_ws_cull_keep_result, 4, a)                                       \
    FORWARD(0x140, ws_aspect_cone_result, psx_ws_aspect_cone_result, 4, b)                                   \
    FORWARD(0x148, ws_angle_widen, psx_ws_angle_widen, 4, a)                                                 \
    FORWARD(0x150, game_text_native_ok, psx_game_text_native_ok, 4, zero)                                    \
    DATA(0x158, pgxp_ops, skipped)                                                                           \
    FORWARD(0x160, ws_screen_x_bound, psx_ws_screen_x_bound, 4, a)                                           \
    TIMED(0x168, mod_function_entry, psx_mod_function_entry, 1, zero)                                        \
    DATA(0x170, last_store_pc, own_cell)                                                                     \
    FORWARD(0x178, ws_masked_reject, psx_ws_masked_reject, 4, nonzero_a)                                     \
    FORWARD(0x180, ws_nclip_branch, psx_ws_nclip_branch, 4, d)                                               \
    FORWARD(0x188, ws_cull_scale, psx_ws_cull_scale, 4, a)                                                   \
    FORWARD(0x190, gte_nclip_exact_sign, gte_nclip_exact_sign, 4, sign_a)                                    \
    TIMED(0x198, mod_instruction, psx_mod_instruction, 2, zero)                                              \
    TIMED(0x1A0, mod_memory_address, psx_mod_memory_address, 3, d)                                           \
    FORWARD(0x1A8, mod_immediate_select, psx_mod_immediate_select, 4, zero)                                  \
    TIMED(0x1B0, mod_try_function_replacement, psx_mod_try_function_replacement, 1, zero)

#define PSX_OVERLAY_SLOT_SKIP(...)

#endif /* PSX_OVERLAY_SLOTS_H */
