// The plain forwarders, one row each: return type, stub, slot, slot offset in psx_overlay_callbacks and the
// fallback given when the slot is null. The assembly stubs, their declarations and the offset checks are
// all generated from this one table.
#ifndef PSX_FORWARDER_TABLE_H
#define PSX_FORWARDER_TABLE_H

// X(return type, stub, slot, offset, fallback)
#define PSX_FORWARDERS(X)                                                                                    \
    X(void, debug_server_log_call_entry, log_call_entry, 0x038, zero)                                        \
    X(uint32_t, psx_ws_backdrop_x, ws_backdrop_x, 0x060, sext16_a)                                           \
    X(uint32_t, psx_ws_x_margin, ws_x_margin, 0x068, zero)                                                   \
    X(uint32_t, psx_ws_sprite_tag, ws_sprite_tag, 0x070, zero)                                               \
    X(uint32_t, psx_ws_backdrop_value, ws_backdrop_value, 0x078, a)                                          \
    X(uint32_t, psx_mult_latency_s, mult_latency_s, 0x0C0, zero)                                             \
    X(uint32_t, psx_mult_latency_u, mult_latency_u, 0x0C8, zero)                                             \
    X(uint32_t, psx_ws_player_x_bound, ws_player_x_bound, 0x110, a)                                          \
    X(void, gte_precision_store_word, gte_precision_store_word, 0x118, zero)                                 \
    X(uint32_t, psx_ws_depth_bound, ws_depth_bound, 0x120, a)                                                \
    X(uint32_t, psx_ws_plane_nx, ws_plane_nx, 0x128, a)                                                      \
    X(uint32_t, psx_ws_xclip_bound, ws_xclip_bound, 0x130, a)                                                \
    X(uint32_t, psx_ws_cull_keep_result, ws_cull_keep_result, 0x138, a)                                      \
    X(uint32_t, psx_ws_aspect_cone_result, ws_aspect_cone_result, 0x140, b)                                  \
    X(uint32_t, psx_ws_angle_widen, ws_angle_widen, 0x148, a)                                                \
    X(uint32_t, psx_game_text_native_ok, game_text_native_ok, 0x150, zero)                                   \
    X(uint32_t, psx_ws_screen_x_bound, ws_screen_x_bound, 0x160, a)                                          \
    X(uint32_t, psx_ws_masked_reject, ws_masked_reject, 0x178, nonzero_a)                                    \
    X(uint32_t, psx_ws_nclip_branch, ws_nclip_branch, 0x180, d)                                              \
    X(uint32_t, psx_ws_cull_scale, ws_cull_scale, 0x188, a)                                                  \
    X(uint32_t, gte_nclip_exact_sign, gte_nclip_exact_sign, 0x190, sign_a)                                   \
    X(uint32_t, psx_mod_immediate_select, mod_immediate_select, 0x1A8, zero)

// The fallbacks, computed from the caller's first to fourth arguments, each taken as 32 bits.
// X(fallback, expression)
#define PSX_FORWARD_FALLBACKS(X)                                                                             \
    X(zero, 0u)                                                                                              \
    X(a, a)                                                                                                  \
    X(b, b)                                                                                                  \
    X(d, d)                                                                                                  \
    X(sext16_a, static_cast<uint32_t>(static_cast<int16_t>(a)))                                              \
    X(nonzero_a, a != 0 ? 1u : 0u)                                                                           \
    X(sign_a, static_cast<int32_t>(a) < 0 ? 0xFFFFFFFFu : (a != 0 ? 1u : 0u))

#endif // PSX_FORWARDER_TABLE_H
