// Set-up of the reference host for the oracle's programs.
#include "translated_machine.h"

#include "oracle_layout.h"
#include "psx_common/hex_text.h"

#include "psx_host/dispatcher.h"
#include "psx_host/host.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace oracle {
namespace {

// Generous: a run takes one step per call of a function, per return into
// one, per slice bail and for the return to the caller; the compiled
// programs make a few hundred calls at most.
constexpr size_t step_limit = 1'000'000;
// Two, so that a credit outlasts the step that commits it and the next host call.
constexpr uint8_t load_credit = 2;

} // namespace

TranslatedMachine::TranslatedMachine(const std::filesystem::path &module, uint32_t load_base, HostSlots slots)
    : host_(std::make_unique<psx_host::Host>()) {
    // Absolute, so the loader does not search its library path for a bare name.
    module_ = &host_->load(std::filesystem::absolute(module), {.base = load_base, .end = {}});
    if (slots == HostSlots::recording) {
        host_->set_load_credit(load_credit);
    } else {
        for (size_t slot = 0; slot < psx_host::slot_count; ++slot)
            if (psx_host::Slot(slot) != psx_host::Slot::check_interrupts_at)
                host_->set_null(psx_host::Slot(slot));
    }
    host_->init(*module_);
}

TranslatedMachine::~TranslatedMachine() = default;

void TranslatedMachine::set_pgxp_table(bool present) {
    if (present)
        host_->set_recording(psx_host::Slot::pgxp_ops);
    else
        host_->set_null(psx_host::Slot::pgxp_ops);
    host_->init(*module_);
}

const psx_host::Trace &TranslatedMachine::trace() const {
    return host_->trace();
}

void TranslatedMachine::load_code(uint32_t address, std::span<const uint8_t> image) {
    if (!host_->ram().write_bytes(address, image))
        throw std::runtime_error("the overlay image lies outside the host's RAM");
}

MachineState TranslatedMachine::run(uint32_t entry, const MachineState &start, uint32_t bail_every) {
    const psx_host::Function *function = module_->function_at(entry);
    if (!function) throw std::runtime_error("the module exports no function at " + psx::hex8(entry));

    host_->reset_context();
    host_->clear_trace();
    psx_cpu_context &ctx = host_->context();
    std::copy(start.gpr.begin(), start.gpr.end(), ctx.gpr);
    ctx.hi = start.hi;
    ctx.lo = start.lo;
    if (!host_->ram().write_bytes(data_begin, start.data))
        throw std::runtime_error("the data area lies outside the host's RAM");

    uint32_t prologues = 0;
    if (bail_every > 0)
        host_->script(psx_host::Slot::slice_block, [&](const psx_host::SlotCall &) -> uint32_t {
            return ++prologues % bail_every == 0 ? 1 : 0;
        });
    psx_host::RunOptions options;
    options.stop = return_address;
    options.step_limit = step_limit;
    options.resume_slice_bails = bail_every > 0;
    const psx_host::RunResult result = psx_host::run(*host_, *function, 0, options);
    if (bail_every > 0) host_->set_recording(psx_host::Slot::slice_block);
    if (result.end != psx_host::RunEnd::stopped)
        throw std::runtime_error("the run ended with " + std::string(psx_host::run_end_name(result.end)) +
                                 " at " + psx::hex8(result.next_pc));
    for (const psx_host::TraceEvent &event : host_->trace())
        if (event.unmapped)
            throw std::runtime_error("an access outside RAM: " + psx_host::format_event(event));

    MachineState end;
    std::copy(ctx.gpr, ctx.gpr + 32, end.gpr.begin());
    end.hi = ctx.hi;
    end.lo = ctx.lo;
    end.data = host_->ram().read_bytes(data_begin, data_size).value();
    return end;
}

} // namespace oracle
