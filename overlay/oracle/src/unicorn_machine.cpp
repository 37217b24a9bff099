// Unicorn set-up for the oracle. Unicorn folds the kernel segment
// 0x80000000-0x9FFFFFFF onto physical addresses (its MIPS CPU runs in kernel
// mode), so RAM mapped "at 0x80000000" lives at physical 0 and every kseg0
// address a program uses means what it means to our host. Code and data are
// mapped apart, code read-only and data without execute, as a JIT is meant to
// run guest code: stores then never meet translated code.
#include "unicorn_machine.h"

#include "oracle_layout.h"
#include "psx_common/hex_text.h"

#include <unicorn/unicorn.h>

#include <stdexcept>
#include <string>

namespace oracle {
namespace {

void check(uc_err err, const char *what) {
    if (err != UC_ERR_OK) throw std::runtime_error(std::string("unicorn: ") + what + ": " + uc_strerror(err));
}

int gpr_id(uint32_t r) {
    return UC_MIPS_REG_0 + static_cast<int>(r);
}

// Code translated before a hook was added or removed runs without (or with)
// it until the translations are dropped.
void drop_translations(uc_engine *uc) {
    check(uc_ctl_flush_tlb(uc), "drop translated code");
}

void on_access(uc_engine *, uc_mem_type type, uint64_t address, int size, int64_t, void *user) {
    const auto &observer = *static_cast<const UnicornMachine::AccessObserver *>(user);
    observer(static_cast<uint32_t>(address), static_cast<uint32_t>(size), type == UC_MEM_WRITE);
}

} // namespace

UnicornMachine::UnicornMachine() {
    check(uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_LITTLE_ENDIAN), &uc_), "open");
    check(uc_mem_map(uc_, ram_base, data_begin - ram_base, UC_PROT_READ | UC_PROT_EXEC), "map code");
    check(uc_mem_map(uc_, data_begin, ram_base + ram_size - data_begin, UC_PROT_READ | UC_PROT_WRITE),
          "map data");
}

UnicornMachine::~UnicornMachine() {
    uc_close(uc_);
}

uint64_t UnicornMachine::count_instructions(uint32_t entry, const MachineState &start,
                                            uint64_t max_instructions) {
    const bool was_counting = counting_;
    count_every_instruction(true);
    counted_ = 0;
    try {
        run(entry, start, max_instructions);
    } catch (...) {
        count_every_instruction(was_counting);
        throw;
    }
    const uint64_t count = counted_;
    count_every_instruction(was_counting);
    return count;
}

void UnicornMachine::count_every_instruction(bool on) {
    if (on == counting_) return;
    if (on) {
        const auto on_instruction = [](uc_engine *, uint64_t, uint32_t, void *user) {
            ++*static_cast<uint64_t *>(user);
        };
        check(uc_hook_add(uc_, &count_hook_, UC_HOOK_CODE, reinterpret_cast<void *>(+on_instruction),
                          &counted_, 1, 0),
              "add instruction hook");
    } else {
        check(uc_hook_del(uc_, count_hook_), "remove instruction hook");
    }
    drop_translations(uc_);
    counting_ = on;
}

void UnicornMachine::observe_accesses(AccessObserver observer) {
    observer_ = std::move(observer);
    if (hooked_) return;
    check(uc_hook_add(uc_, &hook_, UC_HOOK_MEM_READ | UC_HOOK_MEM_WRITE, reinterpret_cast<void *>(&on_access),
                      &observer_, 1, 0),
          "add access hook");
    drop_translations(uc_);
    hooked_ = true;
}

void UnicornMachine::load_code(uint32_t address, std::span<const uint8_t> image) {
    check(uc_mem_write(uc_, address, image.data(), image.size()), "write code");
    check(uc_ctl_remove_cache(uc_, static_cast<uint64_t>(address),
                              static_cast<uint64_t>(address) + image.size()),
          "drop translated code");
}

MachineState UnicornMachine::run(uint32_t entry, const MachineState &start, uint64_t max_instructions) {
    for (uint32_t r = 1; r < 32; ++r)
        check(uc_reg_write(uc_, gpr_id(r), &start.gpr[r]), "write register");
    check(uc_reg_write(uc_, UC_MIPS_REG_HI, &start.hi), "write HI");
    check(uc_reg_write(uc_, UC_MIPS_REG_LO, &start.lo), "write LO");
    check(uc_mem_write(uc_, data_begin, start.data.data(), start.data.size()), "write data");

    check(uc_emu_start(uc_, entry, return_address, 0, max_instructions), "run");

    uint32_t pc = 0;
    check(uc_reg_read(uc_, UC_MIPS_REG_PC, &pc), "read PC");
    if (pc != return_address)
        throw std::runtime_error("unicorn: stopped at " + psx::hex8(pc) + " before the function returned");

    MachineState end;
    for (uint32_t r = 0; r < 32; ++r)
        check(uc_reg_read(uc_, gpr_id(r), &end.gpr[r]), "read register");
    check(uc_reg_read(uc_, UC_MIPS_REG_HI, &end.hi), "read HI");
    check(uc_reg_read(uc_, UC_MIPS_REG_LO, &end.lo), "read LO");
    end.data.resize(start.data.size());
    check(uc_mem_read(uc_, data_begin, end.data.data(), end.data.size()), "read data");
    return end;
}

} // namespace oracle
