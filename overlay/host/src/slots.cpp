// Names and recorded arities of the callback-table slots, from the one slot list.
#include "psx_host/slots.h"

#include <array>

namespace psx_host {
namespace {

#define PSX_HOST_SLOT_FN_INFO(name, args) SlotInfo{#name, false, args},
#define PSX_HOST_SLOT_DATA_INFO(name) SlotInfo{#name, true, 0},
constexpr std::array<SlotInfo, slot_count> slot_infos = {
    PSX_HOST_SLOT_LIST(PSX_HOST_SLOT_FN_INFO, PSX_HOST_SLOT_DATA_INFO)};
#undef PSX_HOST_SLOT_FN_INFO
#undef PSX_HOST_SLOT_DATA_INFO

// The list must name every slot at its own offset.
#define PSX_HOST_SLOT_OFFSET_CHECK(name, ...)                                                                \
    static_assert(offsetof(psx_overlay_callbacks, name) == 8 * static_cast<std::size_t>(Slot::name),         \
                  "slot list out of order at " #name);
PSX_HOST_SLOT_LIST(PSX_HOST_SLOT_OFFSET_CHECK, PSX_HOST_SLOT_OFFSET_CHECK)
#undef PSX_HOST_SLOT_OFFSET_CHECK

} // namespace

const SlotInfo &slot_info(Slot slot) {
    return slot_infos[static_cast<std::size_t>(slot)];
}

std::optional<Slot> slot_by_name(std::string_view name) {
    for (std::size_t i = 0; i < slot_infos.size(); ++i) {
        if (slot_infos[i].name == name) return static_cast<Slot>(i);
    }
    return std::nullopt;
}

} // namespace psx_host
