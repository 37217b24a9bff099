// Test scaffolding for the exemplar modules: a host with one module loaded, initialised and its overlay
// image placed in RAM at the load base (where the game would have loaded it), plus short builders for
// the trace events the expected tables are written in.
#pragma once

#include "exemplar_modules.h"
#include "psx_host/dispatcher.h"
#include "psx_host/host.h"
#include "template_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace psx_modules_test {

using namespace psx_host;

struct ModuleFiles {
    const char *module; // the built module
    const char *image;  // the overlay image it was translated from
    std::uint32_t base; // its manifest's load base, as the build read it
};

inline const ModuleFiles kOvl100B{PSX_OVL100_B_MODULE, PSX_OVL100_B_IMAGE, PSX_OVL100_B_BASE};
inline const ModuleFiles kOvl10DB{PSX_OVL10D_B_MODULE, PSX_OVL10D_B_IMAGE, PSX_OVL10D_B_BASE};
inline const ModuleFiles kOvl194A{PSX_OVL194_A_MODULE, PSX_OVL194_A_IMAGE, PSX_OVL194_A_BASE};
inline const ModuleFiles kOvl194B{PSX_OVL194_B_MODULE, PSX_OVL194_B_IMAGE, PSX_OVL194_B_BASE};
inline const ModuleFiles kOvl1C2A{PSX_OVL1C2_A_MODULE, PSX_OVL1C2_A_IMAGE, PSX_OVL1C2_A_BASE};
inline const ModuleFiles kTemplates{PSX_TEMPLATES_MODULE, PSX_TEMPLATES_IMAGE, kTemplateBase};
inline const ModuleFiles kOvl100A{PSX_OVL100_A_MODULE, PSX_OVL100_A_IMAGE, PSX_OVL100_A_BASE};
inline const ModuleFiles kOvl10DA{PSX_OVL10D_A_MODULE, PSX_OVL10D_A_IMAGE, PSX_OVL10D_A_BASE};

inline std::vector<std::uint8_t> read_image(const char *path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Registers every test starts from: a record at a0, a stack, a caller in the main program.
struct StartState {
    std::uint32_t a0 = 0x80010000, sp = 0x801FFF00, ra = 0x80030000, s0 = 0x5A5A0000, v0 = 0x11;
};

inline void apply(psx_cpu_context &ctx, const StartState &state) {
    ctx.gpr[2] = state.v0;
    ctx.gpr[4] = state.a0;
    ctx.gpr[16] = state.s0;
    ctx.gpr[29] = state.sp;
    ctx.gpr[31] = state.ra;
}

// A host with one module: the context holds the start state, RAM the overlay image.
class ModuleHost {
  public:
    explicit ModuleHost(const ModuleFiles &files, const StartState &state = {}) {
        module_ = &host.load(files.module);
        host.init(*module_);
        const std::vector<std::uint8_t> image = read_image(files.image);
        if (!host.ram().write_bytes(files.base, image))
            throw std::runtime_error("the overlay image does not fit in RAM");
        apply(host.context(), state);
    }

    const Function &function(std::uint32_t address) const {
        const Function *found = module_->function_at(address);
        if (!found) throw std::logic_error("the module exports no function at that address");
        return *found;
    }

    // Makes every slot empty but the one named, and hands the module the new table.
    void empty_every_slot_but(Slot kept) {
        for (std::size_t i = 0; i < slot_count; ++i)
            if (static_cast<Slot>(i) != kept) host.set_null(static_cast<Slot>(i));
        host.init(*module_);
    }

    const Module &module() const { return *module_; }

    // The instruction word at a MIPS address of the overlay, as the image placed it in RAM.
    std::uint32_t word_at(std::uint32_t address) { return host.ram().read(address, 4).value_or(0); }

    // One call; the events between its enter and leave.
    Trace call_inside(std::uint32_t function, std::uint32_t next_pc = 0) {
        host.clear_trace();
        last = host.call(this->function(function), next_pc);
        const Trace &trace = host.trace();
        return Trace(trace.begin() + 1, trace.end() - 1);
    }

    Host host;
    CallResult last;

  private:
    Module *module_ = nullptr;
};

// Calls `function` with `next_pc` while slice_block holds every block back (answering 9) and
// native_bad_entry answers 7: the events of the call are what its entry switch chose, the call-entry
// report and the one prologue that ran, or the bad-entry report.
inline Trace entry_switch_trace(const ModuleFiles &files, std::uint32_t function, std::uint32_t next_pc) {
    ModuleHost m(files);
    m.host.script(Slot::slice_block, [](const SlotCall &) { return 9u; });
    m.host.script(Slot::native_bad_entry, [](const SlotCall &) { return 7u; });
    return m.call_inside(function, next_pc);
}

// The control events of a trace: call entries, prologues and interrupt checks.
inline Trace control_of(const Trace &trace) {
    Trace control;
    for (const TraceEvent &event : trace)
        if (event.kind == EventKind::slot &&
            (event.what == static_cast<std::uint8_t>(Slot::log_call_entry) ||
             event.what == static_cast<std::uint8_t>(Slot::slice_block) ||
             event.what == static_cast<std::uint8_t>(Slot::check_interrupts_at)))
            control.push_back(event);
    return control;
}

// Expected-event shorthands, in the order a template makes its calls.
inline TraceEvent flush(std::uint32_t cycles) {
    return slot_event(Slot::flush_cycles, {cycles});
}
inline TraceEvent fetch(std::uint32_t pc) {
    return slot_event(Slot::icache_fetch, {pc});
}
inline TraceEvent slice(std::uint32_t block, std::uint32_t count) {
    return slot_event(Slot::slice_block, {block, count, 0});
}
inline TraceEvent call_entry(std::uint32_t function) {
    return slot_event(Slot::log_call_entry, {function});
}
inline TraceEvent interrupts_at(std::uint32_t target) {
    return slot_event(Slot::check_interrupts_at, {target});
}
inline TraceEvent alu(std::uint32_t word, std::uint32_t result, std::uint32_t a, std::uint32_t b) {
    return pgxp_event(PgxpHook::alu, {word, result, a, b});
}
inline TraceEvent load(std::uint32_t word, std::uint32_t address, std::uint32_t value) {
    return pgxp_event(PgxpHook::load, {word, address, value});
}
inline TraceEvent store(std::uint32_t word, std::uint32_t address, std::uint32_t value) {
    return pgxp_event(PgxpHook::store, {word, address, value});
}
inline TraceEvent timed_load_word(std::uint32_t address, std::uint32_t rt, std::uint32_t base_reg,
                                  std::uint32_t value) {
    return slot_event(Slot::cyc_load_word, {address, rt, 1u << base_reg}, value);
}
inline TraceEvent timed_load_half(std::uint32_t address, std::uint32_t rt, std::uint32_t base_reg,
                                  std::uint32_t value) {
    return slot_event(Slot::cyc_load_half, {address, rt, 1u << base_reg}, value);
}
inline TraceEvent read_word(std::uint32_t address, std::uint32_t value) {
    return memory_event(MemoryOp::read_word, {address}, value);
}
inline TraceEvent write_word(std::uint32_t address, std::uint32_t value) {
    return memory_event(MemoryOp::write_word, {address, value});
}
inline TraceEvent write_half(std::uint32_t address, std::uint32_t value) {
    return memory_event(MemoryOp::write_half, {address, value});
}
inline TraceEvent write_byte(std::uint32_t address, std::uint32_t value) {
    return memory_event(MemoryOp::write_byte, {address, value});
}

} // namespace psx_modules_test
