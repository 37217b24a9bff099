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

RegisterState RegisterState::unknown_at(uint32_t at) {
    RegisterState state;
    state.regs[0] = RegisterValue::constant(0);
    for (uint8_t r = 1; r < 32; ++r)
        state.regs[r] = RegisterValue::opaque({Origin::Merge, r, at});
    return state;
}

const CaseBound *RegisterState::bound_of(ValueId id) const {
    const auto end = bounds.begin() + bound_count;
    const auto it = std::find_if(bounds.begin(), end, [&](const CaseBound &b) { return b.id == id; });
    return it == end ? nullptr : &*it;
}

// A bound on an id known already is the tighter of the two; the oldest goes when the state is full.
void RegisterState::add_bound(CaseBound bound) {
    for (uint8_t i = 0; i < bound_count; ++i)
        if (bounds[i].id == bound.id) {
            bounds[i].bound = std::min(bounds[i].bound, bound.bound);
            return;
        }
    if (bound_count == kBoundsKept) {
        std::move(bounds.begin() + 1, bounds.end(), bounds.begin());
        --bound_count;
    }
    bounds[bound_count++] = bound;
}

// Code that runs again gives its ids to new values: whatever still holds the old ones, or a bound on them,
// is forgotten, so that one id never stands for two values at once.
void RegisterState::forget(Origin origin, uint32_t at) {
    const auto stale = [&](const ValueId &id) { return id.origin == origin && id.at == at; };
    for (RegisterValue &value : regs)
        if (value.has_id() && stale(value.id)) value = {};
    const auto end = std::remove_if(bounds.begin(), bounds.begin() + bound_count,
                                    [&](const CaseBound &b) { return stale(b.id); });
    bound_count = static_cast<uint8_t>(end - bounds.begin());
}

void RegisterState::apply(const Instruction &in, uint32_t pc, bool again) {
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
    if (again) {
        if (value.has_id() && value.id.origin == Origin::Result && value.id.at == pc)
            value = RegisterValue::opaque(result);
        forget(Origin::Result, pc);
    }
    regs[*dest] = value;
    if (in.kind == Kind::Andi) add_bound({result, in.imm_zero() + 1u});
}

void RegisterState::learn_from_branch(Kind kind, const RegisterValue &a, const RegisterValue &b, bool taken) {
    if (kind != Kind::Beq && kind != Kind::Bne) return;
    const RegisterValue *flag = nullptr;
    if (b == RegisterValue::constant(0) && a.form == Form::Below) flag = &a;
    if (a == RegisterValue::constant(0) && b.form == Form::Below) flag = &b;
    if (flag && taken == (kind == Kind::Bne))
        add_bound({flag->id, flag->number}); // only a nonzero flag tells
}

void RegisterState::return_from_call(uint32_t at, bool again) {
    if (again) forget(Origin::Call, at);
    for (uint8_t r = 1; r < 32; ++r)
        if (kChangedByCalls >> r & 1) regs[r] = RegisterValue::opaque({Origin::Call, r, at});
}

bool RegisterState::operator==(const RegisterState &other) const {
    return regs == other.regs && bound_count == other.bound_count &&
           std::equal(bounds.begin(), bounds.begin() + bound_count, other.bounds.begin());
}

void RegisterState::merge(const RegisterState &other, uint32_t at) {
    // A value naming a merge of this place came round a loop: it holds only where it still agrees with
    // what the merged registers hold.
    const auto from_here = [&](const ValueId &id) { return id.origin == Origin::Merge && id.at == at; };
    std::array<RegisterValue, 32> merged;
    std::array<bool, 32> remerged{}; // the register holds a merge of its own here
    for (uint8_t r = 0; r < 32; ++r) {
        const RegisterValue &mine = regs[r], &theirs = other.regs[r];
        remerged[r] = mine != theirs || (mine.has_id() && from_here(mine.id));
        merged[r] = remerged[r] ? RegisterValue::opaque({Origin::Merge, r, at}) : mine;
    }
    // The register that holds `mine` here and `theirs` there, and so their merge: a case number compared
    // or scaled on both paths stays one value with the register it came from.
    const auto holder = [&](ValueId mine, ValueId theirs) -> std::optional<uint8_t> {
        for (uint8_t q = 1; q < 32; ++q)
            if (remerged[q] && regs[q] == RegisterValue::opaque(mine) &&
                other.regs[q] == RegisterValue::opaque(theirs))
                return q;
        return std::nullopt;
    };
    for (uint8_t r = 0; r < 32; ++r) {
        const RegisterValue &mine = regs[r], &theirs = other.regs[r];
        if (!remerged[r] || mine.form == Form::Opaque || !mine.has_id() || mine.form != theirs.form ||
            mine.number != theirs.number)
            continue;
        if (const std::optional<uint8_t> q = holder(mine.id, theirs.id))
            merged[r] = with_id(mine.form, {Origin::Merge, *q, at}, mine.number);
    }
    RegisterState result;
    result.regs = merged;
    for (uint8_t i = 0; i < bound_count; ++i) {
        const CaseBound *theirs = other.bound_of(bounds[i].id);
        if (theirs && !from_here(bounds[i].id))
            result.add_bound({bounds[i].id, std::max(bounds[i].bound, theirs->bound)});
    }
    for (uint8_t q = 1; q < 32; ++q) {
        if (!remerged[q] || regs[q].form != Form::Opaque || other.regs[q].form != Form::Opaque) continue;
        const CaseBound *mine = bound_of(regs[q].id), *theirs = other.bound_of(other.regs[q].id);
        if (mine && theirs) result.add_bound({{Origin::Merge, q, at}, std::max(mine->bound, theirs->bound)});
    }
    *this = result;
}

} // namespace psx::translator
