// The 55 slots of the host callback table as the reference host names and
// records them, from the slot catalogue of the ABI (psx_overlay_slots.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "psx_overlay_abi.h"
#include "psx_overlay_slots.h"

namespace psx_host {

// Slot numbers: slot i lies at byte offset 8 * i of psx_overlay_callbacks.
enum class Slot : std::uint8_t {
#define PSX_HOST_SLOT_ENUM(offset, name, ...) name,
    PSX_OVERLAY_SLOTS(PSX_HOST_SLOT_ENUM, PSX_HOST_SLOT_ENUM, PSX_HOST_SLOT_ENUM, PSX_HOST_SLOT_ENUM)
#undef PSX_HOST_SLOT_ENUM
};

// Taken from the ABI header, not counted from the list, so the two must be kept in step. The
// list's last entry, mod_try_function_replacement, has the value 54, which makes 55 slots; a table
// indexed by Slot needs this many elements.
inline constexpr std::size_t slot_count = PSX_OVERLAY_CALLBACK_SLOTS;

struct SlotInfo {
    std::string_view name;
    bool is_data;
    bool returns_nothing;       // a function slot whose type returns void
    std::uint8_t recorded_args; // the catalogue's args: the u32 arguments that carry meaning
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
