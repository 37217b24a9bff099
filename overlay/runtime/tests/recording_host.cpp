// The recording host of the layer's tests.
#include "recording_host.h"

#include <cstring>
#include <utility>

namespace test_host {
namespace {

// The log, actions, results and memory are shared by all recorders; reset() puts the four back
// together.
std::vector<Call> g_calls;
std::array<std::function<void(const Call &)>, kWhoCount> g_actions;
std::array<uint64_t, kWhoCount> g_results;
std::array<uint8_t, 0x10000> g_ram;

// Logs first, then runs the action, then reads the result, so an action sees its own call in the
// log and may still change the answer. The action gets a local copy, since calls it triggers can
// grow the vector and move its elements.
uint64_t log_call(int who, std::array<uint64_t, 8> args) {
    Call call{who, args};
    g_calls.push_back(call);
    if (g_actions[who]) g_actions[who](call);
    return g_results[who];
}

// Called through every slot type: the slot's own arguments arrive in the first parameters, the rest
// read whatever the registers and stack hold.
template <int Who>
uint64_t record(uint64_t a0, uint64_t a1, uint64_t a2, uint64_t a3, uint64_t a4, uint64_t a5, uint64_t a6,
                uint64_t a7) {
    // A plain function pointer carries no state, so the number is a template argument and each
    // recorder is a function of its own.
    return log_call(Who, {a0, a1, a2, a3, a4, a5, a6, a7});
}

// Expands to record<0>, record<1> and so on, so the index in the array equals the number that gets
// logged.
template <size_t... I> constexpr std::array<const void *, sizeof...(I)> recorders(std::index_sequence<I...>) {
    return {reinterpret_cast<const void *>(&record<static_cast<int>(I)>)...};
}
const std::array<const void *, kWhoCount> g_recorders = recorders(std::make_index_sequence<kWhoCount>{});

// Only the low 16 bits select the cell: 0x80100104 uses index 0x0104, and so does 0x80110104.
uint32_t ram_index(uint32_t address) {
    return address & 0xFFFFu;
}

template <typename T> T ram_read(uint32_t address) {
    T value;
    std::memcpy(&value, &g_ram[ram_index(address)], sizeof value);
    return value;
}

template <typename T> void ram_write(uint32_t address, T value) {
    std::memcpy(&g_ram[ram_index(address)], &value, sizeof value);
}

// The value comes from the memory, not from set_result. An action on the read runs before it and
// can still change the word.
uint32_t read_word(uint32_t address) {
    log_call(kReadWord, {address});
    return ram_read<uint32_t>(address);
}
uint16_t read_half(uint32_t address) {
    log_call(kReadHalf, {address});
    return ram_read<uint16_t>(address);
}
uint8_t read_byte(uint32_t address) {
    log_call(kReadByte, {address});
    return ram_read<uint8_t>(address);
}
// The action runs before the memory changes, so it sees the old contents.
void write_word(uint32_t address, uint32_t value) {
    log_call(kWriteWord, {address, value});
    ram_write(address, value);
}
void write_half(uint32_t address, uint16_t value) {
    log_call(kWriteHalf, {address, value});
    ram_write(address, value);
}
void write_byte(uint32_t address, uint8_t value) {
    log_call(kWriteByte, {address, value});
    ram_write(address, value);
}

template <typename Fn> Fn as(int who) {
    return reinterpret_cast<Fn>(g_recorders[who]);
}

} // namespace

// Returned by reference so that the fixture can empty the log.
std::vector<Call> &calls() {
    return g_calls;
}

// Nonzero and different for each number, so it can be told from a fallback of 0 and from other
// slots: number 21 gives 0xC0DE0015.
uint64_t default_result(int who) {
    return 0xC0DE0000u + static_cast<uint64_t>(who);
}

void reset() {
    g_calls.clear();
    g_ram.fill(0);
    for (int who = 0; who < kWhoCount; ++who) {
        g_actions[who] = nullptr;
        g_results[who] = default_result(who);
    }
}

void set_result(int who, uint64_t value) {
    g_results[who] = value;
}

// Replaces an earlier action for the same number.
void on_call(int who, std::function<void(const Call &)> action) {
    g_actions[who] = std::move(action);
}

// Treats the table as consecutive 8-byte slots, so slot 21 starts at byte 168. The copy takes
// function and data pointers alike. A module sees the change only after another overlay_init.
void set_slot(psx_overlay_callbacks &table, int slot, const void *value) {
    std::memcpy(reinterpret_cast<char *>(&table) + 8 * slot, &value, sizeof value);
}

const void *get_slot(const psx_overlay_callbacks &table, int slot) {
    const void *value;
    std::memcpy(&value, reinterpret_cast<const char *>(&table) + 8 * slot, sizeof value);
    return value;
}

const void *recorder(int who) {
    return g_recorders[who];
}

// Data slots stay null because they point to cells that get read and written; a recorder's address
// there would be used as data.
psx_overlay_callbacks recording_table() {
    psx_overlay_callbacks table{};
    for (int slot = 0; slot < kSlotCount; ++slot)
        set_slot(table, slot, is_data_slot(slot) ? nullptr : g_recorders[slot]);
    return table;
}

// The order follows the fields of psx_pgxp_ops, from load at offset 0x00 to cop2 at 0x20.
psx_pgxp_ops recording_pgxp_ops() {
    return {as<psx_pgxp_load_fn>(kPgxpLoad), as<psx_pgxp_store_fn>(kPgxpStore), as<psx_pgxp_alu_fn>(kPgxpAlu),
            as<psx_pgxp_muldiv_fn>(kPgxpMuldiv), as<psx_pgxp_cop2_fn>(kPgxpCop2)};
}

// The memory functions log each access and work on the host's memory; fields not set here are
// zero.
psx_cpu_context make_context() {
    psx_cpu_context ctx{};
    ctx.read_word = read_word;
    ctx.write_word = write_word;
    ctx.read_half = read_half;
    ctx.write_half = write_half;
    ctx.read_byte = read_byte;
    ctx.write_byte = write_byte;
    ctx.pending_load_reg = PSX_NO_PENDING_LOAD;
    return ctx;
}

// Like peek_word, bypasses the log, so preparing or checking memory adds no calls.
void poke_word(uint32_t address, uint32_t value) {
    ram_write(address, value);
}
uint32_t peek_word(uint32_t address) {
    return ram_read<uint32_t>(address);
}

} // namespace test_host
