// How instructions, branches, calls and meeting paths change what the registers hold.
#include "register_values.h"

#include "psx_translator/op_table.h"

#include <algorithm>
#include <optional>

namespace psx::translator {
namespace {

using Form = RegisterValue::Form;
using Origin = ValueId::Origin;

RegisterValue with_id(Form form, ValueId id, uint32_t number) {
    return {form, id, number};
}

// s + k, where k is a constant.
RegisterValue plus(const RegisterValue &s, uint32_t k, ValueId result) {
    if (k == 0) return s;
    if (s.form == Form::Constant) return RegisterValue::constant(s.number + k);
    if (s.form == Form::Scaled) return with_id(Form::Scaled, s.id, s.number + k);
    return RegisterValue::opaque(result);
}

RegisterValue sum(const RegisterValue &a, const RegisterValue &b, ValueId result) {
    if (b.form == Form::Constant) return plus(a, b.number, result);
    if (a.form == Form::Constant) return plus(b, a.number, result);
    return RegisterValue::opaque(result);
}

// A move written as an OR with register 0, or two constants combined.
RegisterValue either(const RegisterValue &a, const RegisterValue &b, ValueId result) {
    if (b == RegisterValue::constant(0)) return a;
    if (a == RegisterValue::constant(0)) return b;
    if (a.form == Form::Constant && b.form == Form::Constant)
        return RegisterValue::constant(a.number | b.number);
    return RegisterValue::opaque(result);
}

RegisterValue shifted(const RegisterValue &s, unsigned amount, ValueId result) {
    if (amount == 0) return s;
    if (s.form == Form::Constant) return RegisterValue::constant(s.number << amount);
    if (amount == 2 && s.form == Form::Opaque) return with_id(Form::Scaled, s.id, 0);
    return RegisterValue::opaque(result);
}

RegisterValue below(const RegisterValue &s, const RegisterValue &bound, ValueId result) {
    if (s.form == Form::Opaque && bound.form == Form::Constant)
        return with_id(Form::Below, s.id, bound.number);
    return RegisterValue::opaque(result);
}

// The caller-saved registers of the calling convention the game's compiler follows.
constexpr uint32_t kChangedByCalls = 0x8F00FFFEu; // at, v0-v1, a0-a3, t0-t7, t8-t9, k0-k1, ra

} // namespace

RegisterState RegisterState::at_entry() {
    RegisterState state;
    state.regs[0] = RegisterValue::constant(0);
    for (uint8_t r = 1; r < 32; ++r)
        state.regs[r] = RegisterValue::opaque({Origin::Entry, r, 0});
    return state;
}

const CaseBound *RegisterState::bound_of(ValueId id) const {
    const auto it =
        std::find_if(bounds.begin(), bounds.end(), [&](const CaseBound &b) { return b.id == id; });
    return it == bounds.end() ? nullptr : &*it;
}

// Code that runs again gives its ids to new values: whatever still holds the old ones, or a bound on them,
// is forgotten, so that one id never stands for two values at once.
void RegisterState::forget(Origin origin, uint32_t at) {
    const auto stale = [&](const ValueId &id) { return id.origin == origin && id.at == at; };
    for (RegisterValue &value : regs)
        if (value.has_id() && stale(value.id)) value = {};
    std::erase_if(bounds, [&](const CaseBound &b) { return stale(b.id); });
}

void RegisterState::apply(const Instruction &in, uint32_t pc) {
    const std::optional<unsigned> dest = destination(op_row(in.kind), in);
    if (!dest) return;
    const ValueId result{Origin::Result, static_cast<uint8_t>(*dest), pc};
    const RegisterValue &s = regs[in.rs()], &t = regs[in.rt()];
    RegisterValue value = RegisterValue::opaque(result);
    switch (in.kind) {
    case Kind::Lui:
        value = RegisterValue::constant(in.imm_zero() << 16);
        break;
    case Kind::Addiu:
        value = plus(s, in.imm_signed(), result);
        break;
    case Kind::Addu:
        value = sum(s, t, result);
        break;
    case Kind::Or:
        value = either(s, t, result);
        break;
    case Kind::Ori:
        value = either(s, RegisterValue::constant(in.imm_zero()), result);
        break;
    case Kind::Sll:
        value = shifted(t, in.sa(), result);
        break;
    case Kind::Sltiu:
        value = below(s, RegisterValue::constant(in.imm_signed()), result);
        break;
    case Kind::Sltu:
        value = below(s, t, result);
        break;
    case Kind::Lw:
        if (s.form == Form::Scaled) value = with_id(Form::TableWord, s.id, s.number + in.imm_signed());
        break;
    default:
        break;
    }
    if (value.has_id() && value.id.origin == Origin::Result && value.id.at == pc)
        value = RegisterValue::opaque(result);
    forget(Origin::Result, pc);
    regs[*dest] = value;
    if (in.kind == Kind::Andi) bounds.push_back({result, in.imm_zero() + 1u});
}

void RegisterState::learn_from_branch(Kind kind, const RegisterValue &a, const RegisterValue &b, bool taken) {
    if (kind != Kind::Beq && kind != Kind::Bne) return;
    const RegisterValue *flag = nullptr;
    if (b == RegisterValue::constant(0) && a.form == Form::Below) flag = &a;
    if (a == RegisterValue::constant(0) && b.form == Form::Below) flag = &b;
    if (!flag || taken != (kind == Kind::Bne)) return; // only a nonzero flag tells a bound
    for (CaseBound &known : bounds)
        if (known.id == flag->id) {
            known.bound = std::min(known.bound, flag->number);
            return;
        }
    bounds.push_back({flag->id, flag->number});
}

void RegisterState::return_from_call(uint32_t at) {
    forget(Origin::Call, at);
    for (uint8_t r = 1; r < 32; ++r)
        if (kChangedByCalls >> r & 1) regs[r] = RegisterValue::opaque({Origin::Call, r, at});
}

bool RegisterState::merge(const RegisterState &other, uint32_t at) {
    const RegisterState before = *this;
    for (uint8_t r = 0; r < 32; ++r) {
        const RegisterValue merged = RegisterValue::opaque({Origin::Merge, r, at});
        // A value that names a merge of this place without being that register's own came round a loop.
        const bool stale = regs[r].has_id() && regs[r].id.origin == Origin::Merge && regs[r].id.at == at;
        if (regs[r] != other.regs[r] || (stale && regs[r] != merged)) regs[r] = merged;
    }
    std::erase_if(bounds, [&](CaseBound &b) {
        const CaseBound *theirs = other.bound_of(b.id);
        if (!theirs || (b.id.origin == Origin::Merge && b.id.at == at)) return true;
        b.bound = std::max(b.bound, theirs->bound);
        return false;
    });
    return *this != before;
}

} // namespace psx::translator
