// A host reduced to what the fixture needs; its memory functions take no
// context, so the RAM is this file's.
#include "bare_machine.h"

#include "oracle_layout.h"
#include "psx_host/module.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

std::vector<uint8_t> ram(oracle::ram_size);

template <class T> T read(uint32_t address) {
    T value;
    std::memcpy(&value, &ram[address & (oracle::ram_size - 1)], sizeof value);
    return value;
}
template <class T> void write(uint32_t address, T value) {
    std::memcpy(&ram[address & (oracle::ram_size - 1)], &value, sizeof value);
}

uint32_t no_interrupt(psx_cpu_context *, uint32_t) {
    return 0;
}

// A module's globals (its table copy among them) exist once per loaded
// library, so the bare host loads a copy of the file of its own: loading the
// same file again would hand back the reference host's instance, and the
// second init would replace that host's table.
std::filesystem::path private_copy(const std::filesystem::path &module) {
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("bare_host_" + module.filename().string());
    std::filesystem::copy_file(module, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

} // namespace

BareMachine::BareMachine(const std::filesystem::path &module, uint32_t load_base)
    : module_(psx_host::Module::load(private_copy(module), {.base = load_base, .end = {}})) {
    psx_overlay_callbacks table{};
    table.check_interrupts_at = no_interrupt;
    module_->init(table);
}

BareMachine::~BareMachine() = default;

oracle::MachineState BareMachine::run(uint32_t entry, const oracle::MachineState &start) {
    psx_cpu_context ctx{};
    ctx.read_word = read<uint32_t>;
    ctx.write_word = write<uint32_t>;
    ctx.read_half = read<uint16_t>;
    ctx.write_half = write<uint16_t>;
    ctx.read_byte = read<uint8_t>;
    ctx.write_byte = write<uint8_t>;
    ctx.pending_load_reg = PSX_NO_PENDING_LOAD;
    std::copy(start.gpr.begin(), start.gpr.end(), ctx.gpr);
    ctx.hi = start.hi;
    ctx.lo = start.lo;
    std::copy(start.data.begin(), start.data.end(), ram.begin() + (oracle::data_begin - oracle::ram_base));

    module_->function_at(entry)->entry(&ctx);
    if (ctx.next_pc != oracle::return_address)
        throw std::runtime_error("the fixture did not return to its caller");

    oracle::MachineState end;
    std::copy(ctx.gpr, ctx.gpr + 32, end.gpr.begin());
    end.hi = ctx.hi;
    end.lo = ctx.lo;
    const auto data = ram.begin() + (oracle::data_begin - oracle::ram_base);
    end.data.assign(data, data + start.data.size());
    return end;
}

} // namespace bench
