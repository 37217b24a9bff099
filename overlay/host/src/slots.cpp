// Names and recorded arities of the callback-table slots, from the slot catalogue.
#include "psx_host/slots.h"

#include <array>
#include <type_traits>

namespace psx_host {
namespace {

template <typename Fn> struct ReturnsNothing;
template <typename R, typename... A> struct ReturnsNothing<R (*)(A...)> : std::is_void<R> {};

template <typename Fn> constexpr SlotInfo function_slot(std::string_view name, std::uint8_t args) {
    return {name, false, ReturnsNothing<Fn>::value, args};
}

#define PSX_HOST_SLOT_STUB_INFO(offset, name, stub, args, null)                                              \
    function_slot<decltype(psx_overlay_callbacks::name)>(#name, args),
#define PSX_HOST_SLOT_FLUSH_INFO(offset, name, args, null)                                                   \
    function_slot<decltype(psx_overlay_callbacks::name)>(#name, args),
#define PSX_HOST_SLOT_DATA_INFO(offset, name, null) SlotInfo{#name, true, false, 0},
constexpr std::array<SlotInfo, slot_count> slot_infos = {PSX_OVERLAY_SLOTS(
    PSX_HOST_SLOT_STUB_INFO, PSX_HOST_SLOT_STUB_INFO, PSX_HOST_SLOT_FLUSH_INFO, PSX_HOST_SLOT_DATA_INFO)};
#undef PSX_HOST_SLOT_STUB_INFO
#undef PSX_HOST_SLOT_FLUSH_INFO
#undef PSX_HOST_SLOT_DATA_INFO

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
