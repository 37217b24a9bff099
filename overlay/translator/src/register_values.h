// What each general register holds at a point of a function, as far as reading a jump table needs it: a
// constant, a case number scaled to a word offset and added to a table address, the word read from such a
// table, or the result of comparing a case number with a bound; and which case numbers are known to lie below
// a bound. Values the translator cannot know carry an identity, so that the bound and the scaling of one case
// number are recognised as the same value even when they stand in different registers or blocks.
#pragma once

#include "psx_translator/mips.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace psx::translator {

// The identity of a value the translator does not know.
struct ValueId {
    enum class Origin : uint8_t {
        Result, // what the instruction at `at` writes
        Merge,  // a register at the code address `at` where different values meet or where nothing is known
        Call,   // a register the call at `at` leaves undefined
    };
    Origin origin = Origin::Result;
    uint8_t reg = 0;
    uint32_t at = 0;
    bool operator==(const ValueId &) const = default;
};

struct RegisterValue {
    enum class Form : uint8_t {
        Unknown,   // no identity: a value an instruction left behind when it wrote its own again
        Opaque,    // id
        Constant,  // number
        Scaled,    // 4 * id + number
        TableWord, // the word at 4 * id + number
        Below,     // 1 if id < number (unsigned), else 0
    };
    Form form = Form::Unknown;
    ValueId id{};
    uint32_t number = 0;
    bool operator==(const RegisterValue &) const = default;

    static RegisterValue opaque(ValueId id) { return {Form::Opaque, id, 0}; }
    static RegisterValue constant(uint32_t number) { return {Form::Constant, {}, number}; }
    bool has_id() const { return form != Form::Unknown && form != Form::Constant; }
};

// id < bound, unsigned.
struct CaseBound {
    ValueId id{};
    uint32_t bound = 0;
    bool operator==(const CaseBound &) const = default;
};

struct RegisterState {
    // A switch's bound stands a few instructions before its jump: a state keeps the latest bounds, enough
    // for nested switches, and forgets older ones, which only ever makes it know less.
    static constexpr size_t kBoundsKept = 8;

    std::array<RegisterValue, 32> regs{};
    std::array<CaseBound, kBoundsKept> bounds{}; // at most one per id
    uint8_t bound_count = 0;

    // Nothing known of the registers at `at` (where the function or an alias body is entered, for one),
    // register 0 aside: each is a merged value of its own.
    static RegisterState unknown_at(uint32_t at);
    bool operator==(const RegisterState &other) const; // the same values and the same bounds in order

    // The effect of the instruction at pc. `again`: the code may have run before on the way here, so values
    // may still carry the ids it gives (false the first time a stretch of code is followed, when none can).
    void apply(const Instruction &in, uint32_t pc, bool again = true);
    // What holds on the way out of a conditional branch that compared `a` with `b`, taken or not.
    void learn_from_branch(Kind kind, const RegisterValue &a, const RegisterValue &b, bool taken);
    // What holds after a call at `at` returns: the registers the calling convention lets a callee change are
    // undefined (at, v0-v1, a0-a3, t0-t9, k0-k1, ra); s0-s7, gp, sp and fp are kept.
    void return_from_call(uint32_t at, bool again = true);
    // This state where code from another path meets it at `at`: a register on which the two differ holds a
    // merged value of its own, a value made the same way on both paths of what one register holds is made of
    // that register's merge, and only bounds both know (the looser one) stay.
    void merge(const RegisterState &other, uint32_t at);

    const CaseBound *bound_of(ValueId id) const;

  private:
    void forget(ValueId::Origin origin, uint32_t at);
    void add_bound(CaseBound bound);
};

} // namespace psx::translator
