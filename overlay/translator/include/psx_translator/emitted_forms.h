// The two forms in which a translated function can emit its most frequent layer calls: a call of the
// layer's out-of-line function, or the same body expanded in place. The host sees the same calls either
// way; the choice trades the compiler's work on a large function against a call per site.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace psx::translator {

// The sites whose form is chosen per function.
enum class FormSite : uint8_t {
    Step,           // the instruction step: psx_cyc_step or its body
    InterruptCheck, // transitions and exits: psx_check_interrupts_at or its body
    TimedLoads,     // psx_cyc_load_word/half/byte or their bodies
    Unaligned,      // LWL/LWR/SWL/SWR: the layer's helpers or the merge written out
};
inline constexpr size_t kFormSiteCount = 4;

enum class Form : uint8_t { Called, Inline };

// How a manifest names a site and its two forms (the single table of these names).
struct FormSiteNames {
    std::string_view key, called, inlined;
};
const FormSiteNames &form_site_names(FormSite site);
std::string_view form_name(FormSite site, Form form);

struct EmittedForms {
    std::array<Form, kFormSiteCount> of{};
    Form operator[](FormSite site) const { return of[static_cast<size_t>(site)]; }
    Form &operator[](FormSite site) { return of[static_cast<size_t>(site)]; }
    bool operator==(const EmittedForms &) const = default;
};

// A manifest's choice for one function; sites left empty take the translator's rule.
struct FormRequest {
    uint32_t function = 0; // a function's own entry (an alias body follows its owner's request)
    std::array<std::optional<Form>, kFormSiteCount> forms{};
};

// Functions up to this many instructions expand every site inline; larger ones call the layer, which
// keeps the compiler's time on them close to linear in their size (the README gives the measurement).
inline constexpr uint64_t kInlineFormLimit = 1000;

EmittedForms default_forms(uint64_t instructions);
EmittedForms requested_forms(EmittedForms defaults, const FormRequest &request);

} // namespace psx::translator
