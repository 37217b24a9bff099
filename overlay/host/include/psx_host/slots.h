// The 55 slots of the host callback table as the reference host names and
// records them: one list, from which the enum, the names and the table fill come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "psx_overlay_abi.h"

namespace psx_host {

// FN(name, recorded_args): a function slot; recorded_args is how many of its
// u32 arguments (after the context pointer, when it has one) carry meaning and
// are recorded. A plain forwarder receives four argument registers whatever its
// caller passed, so for log_call_entry and the multiply latencies only the
// first is meaningful and the rest would be register garbage.
// DATA(name): a data slot, a pointer to a host cell or table.
#define PSX_HOST_SLOT_LIST(FN, DATA)                                                                         \
    FN(dispatch_call, 2)                                                                                     \
    FN(check_interrupts, 0)                                                                                  \
    FN(check_interrupts_at, 1)                                                                               \
    FN(flush_cycles, 1)                                                                                      \
    FN(gte_execute, 1)                                                                                       \
    FN(syscall, 1)                                                                                           \
    FN(unknown_dispatch, 2)                                                                                  \
    FN(log_call_entry, 1)                                                                                    \
    FN(restore_state_escape, 0)                                                                              \
    DATA(call_bail)                                                                                          \
    DATA(bail_first)                                                                                         \
    DATA(bail_resolved)                                                                                      \
    FN(ws_backdrop_x, 4)                                                                                     \
    FN(ws_x_margin, 4)                                                                                       \
    FN(ws_sprite_tag, 4)                                                                                     \
    FN(ws_backdrop_value, 4)                                                                                 \
    FN(native_bad_entry, 2)                                                                                  \
    FN(cyc_load_word, 3)                                                                                     \
    FN(cyc_load_half, 3)                                                                                     \
    FN(cyc_load_byte, 3)                                                                                     \
    FN(cyc_lwc2_read, 1)                                                                                     \
    FN(icache_fetch, 1)                                                                                      \
    FN(muldiv_set, 1)                                                                                        \
    FN(muldiv_stall, 0)                                                                                      \
    FN(mult_latency_s, 1)                                                                                    \
    FN(mult_latency_u, 1)                                                                                    \
    FN(gte_stall, 0)                                                                                         \
    FN(gte_read, 1)                                                                                          \
    FN(slice_block, 3)                                                                                       \
    FN(gte_read_data, 1)                                                                                     \
    FN(gte_read_ctrl, 1)                                                                                     \
    FN(gte_write_data, 2)                                                                                    \
    FN(gte_write_ctrl, 2)                                                                                    \
    FN(rfe_mark_escape, 0)                                                                                   \
    FN(ws_player_x_bound, 4)                                                                                 \
    FN(gte_precision_store_word, 4)                                                                          \
    FN(ws_depth_bound, 4)                                                                                    \
    FN(ws_plane_nx, 4)                                                                                       \
    FN(ws_xclip_bound, 4)                                                                                    \
    FN(ws_cull_keep_result, 4)                                                                               \
    FN(ws_aspect_cone_result, 4)                                                                             \
    FN(ws_angle_widen, 4)                                                                                    \
    FN(game_text_native_ok, 4)                                                                               \
    DATA(pgxp_ops)                                                                                           \
    FN(ws_screen_x_bound, 4)                                                                                 \
    FN(mod_function_entry, 1)                                                                                \
    DATA(last_store_pc)                                                                                      \
    FN(ws_masked_reject, 4)                                                                                  \
    FN(ws_nclip_branch, 4)                                                                                   \
    FN(ws_cull_scale, 4)                                                                                     \
    FN(gte_nclip_exact_sign, 4)                                                                              \
    FN(mod_instruction, 2)                                                                                   \
    FN(mod_memory_address, 3)                                                                                \
    FN(mod_immediate_select, 4)                                                                              \
    FN(mod_try_function_replacement, 1)

// Slot numbers: slot i lies at byte offset 8 * i of psx_overlay_callbacks.
enum class Slot : std::uint8_t {
// One expander serves both kinds of entry: it keeps the first argument and lets the variadic part
// swallow the recorded_args that FN passes and DATA leaves out. A new entry kind in the list has
// to put its name first as well, or the enumerators would come out wrong.
#define PSX_HOST_SLOT_ENUM(name, ...) name,
    // No enumerator has an explicit value, so its number is its position in the list, counted from
    // 0. For example call_bail is the tenth entry, gets 9 and so stands for the pointer at byte
    // offset 72. Inserting, removing or reordering an entry renumbers everything after it and
    // breaks the match with the callback table's layout; data slots take a number just as function
    // slots do.
    PSX_HOST_SLOT_LIST(PSX_HOST_SLOT_ENUM, PSX_HOST_SLOT_ENUM)
#undef PSX_HOST_SLOT_ENUM
};

// Taken from the ABI header, not counted from the list, so the two must be kept in step. The
// list's last entry, mod_try_function_replacement, has the value 54, which makes 55 slots; a table
// indexed by Slot needs this many elements.
inline constexpr std::size_t slot_count = PSX_OVERLAY_CALLBACK_SLOTS;

// What the host knows about one slot beyond its number. These are the facts that the enum's
// expansion of the list throws away: the spelling of the name, which of the two macros the entry
// used, and the argument count.
struct SlotInfo {
    // A view, not a copy: the characters must outlive this descriptor, as a string literal does.
    // The name is also the key for the reverse lookup in slot_by_name, so two slots must not share
    // one.
    std::string_view name;
    // Separates the DATA entries from the FN entries. Five slots are data: call_bail, bail_first,
    // bail_resolved, pgxp_ops and last_store_pc. Their table entry is an address to read or write
    // through, so it must not be called, and no slot call can be recorded for it.
    bool is_data;
    // Counts u32 arguments after any context pointer, so it can be smaller than the number of
    // parameters the slot's C function has. The list uses 0 to 4, which fits the five argument
    // places of a TraceEvent; a larger count would need a wider event. A DATA entry gives no count
    // in the list.
    std::uint8_t recorded_args;
};

// Expects one of the enumerators. Slot is stored in a byte, so a cast from an integer can yield
// any value up to 255, while just 0 to 54 name a slot; check a raw number against slot_count
// before casting it.
const SlotInfo &slot_info(Slot slot);
// The reverse of slot_info, from name to number. Slot 0 is a real slot, dispatch_call, so a zero
// result cannot mean "not found"; an empty optional says that instead. Test the optional itself
// and not the value inside it.
std::optional<Slot> slot_by_name(std::string_view name);

} // namespace psx_host
