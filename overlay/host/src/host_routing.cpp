// Static trampolines that turn each C call from a module into a call of the
// current Host, and the assembly of the tables that hold them.
#include "host_routing.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace psx_host {

// C function pointers carry no user data, so the trampolines find their Host here. Host's
// constructor sets it and its destructor clears it.
Host *HostRouting::current = nullptr;

Host &HostRouting::host() {
    if (!current) {
        std::fputs("psx_host: a module called into the host while no psx_host::Host exists\n", stderr);
        std::abort();
    }
    return *current;
}

namespace {

// The arguments of one C call: the context pointer where the signature has
// one, every integer argument widened to u32 in order.
struct Arguments {
    psx_cpu_context *ctx = nullptr;
    // Room for five integers: take does not check the count, so a routed signature must not have
    // more.
    std::array<std::uint32_t, 5> values{};
    std::uint8_t count = 0;
    void take(psx_cpu_context *context) { ctx = context; }
    // Overload choice sorts the arguments: a context pointer goes to the other take, integers come
    // here and are numbered without counting the context.
    void take(std::uint32_t value) { values[count++] = value; }
};

// Route is a template argument, so each entry gets a static function of its own with a plain C
// address. The primary template has no body, so a type that is not a function pointer fails to
// compile.
template <auto Route, typename Fn> struct Trampoline;
template <auto Route, typename R, typename... A> struct Trampoline<Route, R (*)(A...)> {
    static R call(A... arguments) {
        // The comma fold below runs left to right, which keeps the integers in signature order.
        Arguments collected;
        (collected.take(arguments), ...);
        // A void signature has nothing to return. Otherwise the u32 answer is narrowed to the
        // declared type, so a byte read returning 0x12345678 would yield 0x78.
        if constexpr (std::is_void_v<R>)
            Route(collected);
        else
            return static_cast<R>(Route(collected));
    }
};

// Integer arguments of a table function type (its context pointer aside).
template <typename Fn> struct IntegerArity;
// Pointers are not integral, so a signature of context, u32 and u32 counts 2. build_table compares
// this with the recorded count at compile time.
template <typename R, typename... A> struct IntegerArity<R (*)(A...)> {
    static constexpr std::size_t value = (std::size_t{0} + ... + (std::is_integral_v<A> ? 1 : 0));
};

// Copies just the slot's recorded arguments, which may be fewer than the signature has; the rest
// are left out of the trace and are not seen by handlers.
template <Slot S> std::uint32_t route_slot(const Arguments &arguments) {
    SlotCall call{S, arguments.ctx};
    call.arg_count = slot_info(S).recorded_args;
    std::copy_n(arguments.values.begin(), call.arg_count, call.args.begin());
    return HostRouting::slot(call);
}

// Unlike a slot, a hook passes on all its integers, with the count taken from the signature.
template <PgxpHook H> void route_pgxp(const Arguments &arguments) {
    HostRouting::pgxp({H, arguments.ctx, arguments.values, arguments.count});
}

// A read has one integer argument, so its second value is the initial 0, which on_memory ignores
// for reads.
template <MemoryOp Op> std::uint32_t route_memory(const Arguments &arguments) {
    return HostRouting::memory(Op, arguments.values[0], arguments.values[1]);
}

// A new data slot needs a case here; without one it would get nullptr even when its mode is not
// null. The results point into the caller's objects, which must outlive the table.
void *data_target(Slot slot, HostCells &cells, psx_pgxp_ops &pgxp_ops) {
    switch (slot) {
    case Slot::call_bail:
        return &cells.call_bail;
    case Slot::bail_first:
        return &cells.bail_first;
    case Slot::bail_resolved:
        return &cells.bail_resolved;
    case Slot::pgxp_ops:
        return &pgxp_ops;
    case Slot::last_store_pc:
        return &cells.last_store_pc;
    default:
        return nullptr;
    }
}

template <Slot S, typename Fn> constexpr Fn slot_trampoline() {
    return &Trampoline<&route_slot<S>, Fn>::call;
}

} // namespace

psx_overlay_callbacks build_table(const std::array<SlotMode, slot_count> &modes, HostCells &cells,
                                  psx_pgxp_ops &pgxp_ops) {
    const auto present = [&](Slot slot) { return modes[static_cast<std::size_t>(slot)] != SlotMode::null; };
    psx_overlay_callbacks table{};
#define PSX_HOST_FILL_FN(name, recorded)                                                                     \
    static_assert(IntegerArity<decltype(table.name)>::value >= (recorded),                                   \
                  #name " records too many arguments");                                                      \
    if (present(Slot::name)) table.name = slot_trampoline<Slot::name, decltype(table.name)>();
#define PSX_HOST_FILL_STUB(offset, name, stub, args, null) PSX_HOST_FILL_FN(name, args)
#define PSX_HOST_FILL_FLUSH(offset, name, args, null) PSX_HOST_FILL_FN(name, args)
#define PSX_HOST_FILL_DATA(offset, name, null)                                                               \
    if (present(Slot::name))                                                                                 \
        table.name = static_cast<decltype(table.name)>(data_target(Slot::name, cells, pgxp_ops));
    PSX_OVERLAY_SLOTS(PSX_HOST_FILL_STUB, PSX_HOST_FILL_STUB, PSX_HOST_FILL_FLUSH, PSX_HOST_FILL_DATA)
#undef PSX_HOST_FILL_FN
#undef PSX_HOST_FILL_STUB
#undef PSX_HOST_FILL_FLUSH
#undef PSX_HOST_FILL_DATA
    return table;
}

// These pointers live in the context, not in the callback table, so slot modes do not affect them.
void install_memory_functions(psx_cpu_context &context) {
    context.read_word = &Trampoline<&route_memory<MemoryOp::read_word>, psx_read_word_fn>::call;
    context.write_word = &Trampoline<&route_memory<MemoryOp::write_word>, psx_write_word_fn>::call;
    context.read_half = &Trampoline<&route_memory<MemoryOp::read_half>, psx_read_half_fn>::call;
    context.write_half = &Trampoline<&route_memory<MemoryOp::write_half>, psx_write_half_fn>::call;
    context.read_byte = &Trampoline<&route_memory<MemoryOp::read_byte>, psx_read_byte_fn>::call;
    context.write_byte = &Trampoline<&route_memory<MemoryOp::write_byte>, psx_write_byte_fn>::call;
}

// Changes one entry and leaves the others alone. There is no default case: a hook added to the
// enum without a case here would leave ops unchanged.
void set_pgxp_entry(psx_pgxp_ops &ops, PgxpHook hook, bool present) {
    switch (hook) {
    case PgxpHook::load:
        ops.load = present ? &Trampoline<&route_pgxp<PgxpHook::load>, psx_pgxp_load_fn>::call : nullptr;
        break;
    case PgxpHook::store:
        ops.store = present ? &Trampoline<&route_pgxp<PgxpHook::store>, psx_pgxp_store_fn>::call : nullptr;
        break;
    case PgxpHook::alu:
        ops.alu = present ? &Trampoline<&route_pgxp<PgxpHook::alu>, psx_pgxp_alu_fn>::call : nullptr;
        break;
    case PgxpHook::muldiv:
        ops.muldiv = present ? &Trampoline<&route_pgxp<PgxpHook::muldiv>, psx_pgxp_muldiv_fn>::call : nullptr;
        break;
    case PgxpHook::cop2:
        ops.cop2 = present ? &Trampoline<&route_pgxp<PgxpHook::cop2>, psx_pgxp_cop2_fn>::call : nullptr;
        break;
    }
}

} // namespace psx_host
