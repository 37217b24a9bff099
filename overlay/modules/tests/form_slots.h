// The form fixture module (forms/forms.S): slot n of the copy that calls the layer starts at base + 0x40 * n,
// the same slot of the copy that expands it in place 0x400 further on.
#pragma once

#include "module_host.h"

#include <cstdint>

namespace psx_modules_test {

inline constexpr std::uint32_t kFormBase = PSX_FORMS_BASE; // the manifest's, as the build read it
inline const ModuleFiles kForms{PSX_FORMS_MODULE, PSX_FORMS_IMAGE, kFormBase};

enum FormSlot : std::uint32_t {
    form_lwl = 0,
    form_lwr = 1,
    form_swl = 2,
    form_swr = 3,
    form_load_pair = 4,
    form_store_pair = 5,
    form_lwl_onto_base = 6,
    form_lwr_onto_base = 7,
    form_ctc2_each = 8,
    form_timed_loads_loop = 9,
    form_slot_count
};

enum class Copy : std::uint32_t { called = 0, in_place = 0x400 };
inline constexpr Copy kBothCopies[] = {Copy::called, Copy::in_place};

constexpr std::uint32_t form_address(FormSlot slot, Copy copy) {
    return kFormBase + static_cast<std::uint32_t>(copy) + 0x40 * slot;
}

} // namespace psx_modules_test
