// The names of the emitted forms and the translator's rule for the forms a request leaves open.
#include "psx_translator/emitted_forms.h"

namespace psx::translator {
namespace {

constexpr FormSiteNames kNames[kFormSiteCount] = {
    {"step", "called", "inline"},
    {"interrupt_check", "called", "inline"},
    {"timed_loads", "called", "inline"},
    {"unaligned", "helpers", "in_place"},
};

} // namespace

const FormSiteNames &form_site_names(FormSite site) {
    return kNames[static_cast<size_t>(site)];
}

std::string_view form_name(FormSite site, Form form) {
    const FormSiteNames &names = form_site_names(site);
    return form == Form::Called ? names.called : names.inlined;
}

EmittedForms default_forms(uint64_t instructions) {
    EmittedForms forms;
    forms.of.fill(instructions <= kInlineFormLimit ? Form::Inline : Form::Called);
    return forms;
}

EmittedForms requested_forms(EmittedForms defaults, const FormRequest &request) {
    for (size_t i = 0; i < kFormSiteCount; ++i)
        if (request.forms[i]) defaults.of[i] = *request.forms[i];
    return defaults;
}

} // namespace psx::translator
