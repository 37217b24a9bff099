// The C++ text of generated modules. Every template prints here, with its constants folded in: MIPS
// addresses, instruction words, register numbers, immediates, counts and masks.
#include "generator.h"
#include "psx_common/hex_text.h"

#include <stdexcept>

namespace psx::translator {
namespace {

// Written in place: short enough to need no heap, and the translator prints several per instruction.
std::string constant(uint32_t value) {
    std::string text = "0x00000000u";
    // Offset 2 skips the 0x: the digits replace the zeros and the closing u stays, which keeps the
    // literal unsigned in generated arithmetic.
    write_hex_digits(text.data() + 2, value);
    return text;
}

std::string decimal(unsigned value) {
    return std::to_string(value);
}

std::string gpr(unsigned reg) {
    return "ctx->gpr[" + decimal(reg) + "]";
}

// The number is a register index or the value itself: Value::reg(4) prints ctx->gpr[4],
// Value::constant(4) prints 0x00000004u.
std::string value_text(Value v) {
    return v.is_register ? gpr(v.number) : constant(v.number);
}

// label() and each printed goto spell a block's name through this one function, so a jump and its
// target cannot drift apart.
std::string block_label(uint32_t address) {
    return "b_" + hex_digits(address);
}

// The result of an ALU operation on the locals a and b.
std::string alu_expression(Op op, const Instruction &in) {
    // The locals are uint32_t, so sums and differences wrap instead of overflowing, and the signed
    // operations cast first. Sll, Srl and Sra use b as it stands, which must therefore be below
    // 32; Sllv and Srav keep only its low five bits, because a C++ shift by 32 or more is
    // undefined.
    switch (op) {
    case Op::Add:
        return "a + b";
    case Op::Sub:
        return "a - b";
    case Op::And:
        return "a & b";
    case Op::Or:
        return "a | b";
    case Op::Xor:
        return "a ^ b";
    case Op::Nor:
        return "~(a | b)";
    case Op::Slt:
        return "int32_t(a) < int32_t(b) ? 1u : 0u";
    case Op::Sltu:
        return "a < b ? 1u : 0u";
    case Op::Sll:
        return "a << b";
    case Op::Srl:
        return "a >> b";
    case Op::Sra:
        return "uint32_t(int32_t(a) >> b)";
    case Op::Sllv:
        return "a << (b & 31u)";
    case Op::Srav:
        return "uint32_t(int32_t(a) >> (b & 31u))";
    case Op::LoadUpper:
        // Ignores a and b, as the result is known at translation: an immediate of 0x8010 prints
        // 0x80100000u.
        return constant(in.imm_zero() << 16);
    default:
        throw std::logic_error("the operation table pairs a non-ALU operation with the ALU template");
    }
}

// The timed load's width, and the type whose extension to 32 bits gives the loaded value.
struct LoadForm {
    const char *width;
    const char *extend_from; // null for a word
};

// The cast chooses between sign and zero extension: a loaded byte 0x80 becomes 0xFFFFFF80 through
// int8_t and 0x00000080 through uint8_t.
LoadForm load_form(Op op) {
    switch (op) {
    case Op::LoadByte:
        return {"byte", "int8_t"};
    case Op::LoadByteU:
        return {"byte", "uint8_t"};
    case Op::LoadHalf:
        return {"half", "int16_t"};
    case Op::LoadHalfU:
        return {"half", "uint16_t"};
    case Op::LoadWord:
        return {"word", nullptr};
    default:
        throw std::logic_error("the operation table pairs a non-load operation with the load template");
    }
}

// The layer's helper and merge of an unaligned access (the merge is what the helper applies).
struct UnalignedForm {
    const char *helper;
    const char *merge;
};

// Both names are returned, and the caller prints one of them: the helper when the unaligned form
// is Called, the merge otherwise.
UnalignedForm unaligned_form(Op op) {
    switch (op) {
    case Op::LoadWordLeft:
        return {"psx_lwl", "psx_lwl_merge"};
    case Op::LoadWordRight:
        return {"psx_lwr", "psx_lwr_merge"};
    case Op::StoreWordLeft:
        return {"psx_swl", "psx_swl_merge"};
    case Op::StoreWordRight:
        return {"psx_swr", "psx_swr_merge"};
    default:
        throw std::logic_error("the operation table pairs an aligned operation with an unaligned template");
    }
}

// The product and latency query of a signed or unsigned multiply.
struct MultiplyForm {
    std::string product;
    const char *latency;
};

// One factor is widened to 64 bits before multiplying, or the high half would be lost. The signed
// and unsigned products differ there: 0xFFFFFFFF times 1 has a high half of 0xFFFFFFFF for Mult
// and of 0 for Multu.
MultiplyForm multiply_form(Op op, unsigned rs, unsigned rt) {
    switch (op) {
    case Op::Mult:
        return {"uint64_t(int64_t(int32_t(" + gpr(rs) + ")) * int32_t(" + gpr(rt) + "))",
                "psx_mult_latency_s_inline"};
    case Op::Multu:
        return {"uint64_t(" + gpr(rs) + ") * " + gpr(rt), "psx_mult_latency_u_inline"};
    default:
        throw std::logic_error(
            "the operation table pairs a non-multiply operation with the multiply template");
    }
}

std::string inline_suffix(Form form) {
    return form == Form::Inline ? "_inline" : "";
}

// The text relies on the locals ea and v that store_operands declares; the casts keep the low 8 or
// 16 bits of v.
std::string store_call(Op op) {
    switch (op) {
    case Op::StoreByte:
        return "ctx->write_byte(ea, uint8_t(v));";
    case Op::StoreHalf:
        return "ctx->write_half(ea, uint16_t(v));";
    case Op::StoreWord:
        return "ctx->write_word(ea, v);";
    default:
        throw std::logic_error("the operation table pairs a non-store operation with the store template");
    }
}

// Reads the locals printed by capture_operands. Only Eq and Ne use rhs, so the comparisons with
// zero work without one; their casts make 0xFFFFFFFF count as -1.
std::string condition(Op op) {
    switch (op) {
    case Op::Eq:
        return "lhs == rhs";
    case Op::Ne:
        return "lhs != rhs";
    case Op::Lez:
        return "int32_t(lhs) <= 0";
    case Op::Gtz:
        return "int32_t(lhs) > 0";
    case Op::Ltz:
        return "int32_t(lhs) < 0";
    case Op::Gez:
        return "int32_t(lhs) >= 0";
    default:
        throw std::logic_error("the operation table gives a conditional branch no condition");
    }
}

// The origin names the module and the image's file as the user wrote them, which may hold any character:
// a line break would end the comment and begin a line of C++, so control characters become escapes, and
// so does the backslash, which would otherwise make an escape's text ambiguous.
std::string comment_text(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            escaped += "\\\\";
        else if (byte < 0x20 || byte == 0x7F)
            escaped += "\\x" + hex_digits(byte).substr(6);
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

// The depth drops before the line is printed, so the brace aligns with the line that opened it. A
// text that opens a new scope, such as an else, does not raise the depth again: the caller must do
// that.
void Generator::close(std::string_view text) {
    --depth_;
    line(text);
}

void Generator::file_header(std::string_view origin, size_t part, size_t parts) {
    if (parts > 1)
        line("// Part ", std::to_string(part + 1), " of ",
             std::to_string(parts) + " of a translated overlay module, generated from ", comment_text(origin),
             ".");
    else
        line("// Translated overlay module, generated from ", comment_text(origin), ".");
    line("// A build output: the translator writes it again whenever the overlay or the translator changes.");
    line("#include \"psx_layer.h\"");
}

void Generator::function_begin(std::string_view name) {
    line("");
    open("PSX_EXPORT uint32_t ", std::string(name), "(psx_cpu_context *ctx) {");
}

// The body is static, so the trampolines that call it have to be in the same generated source.
void Generator::alias_body_begin(std::string_view name) {
    line("");
    open("static uint32_t ", std::string(name), "(psx_cpu_context *ctx, uint32_t entry) {");
}

void Generator::function_end() {
    close();
}

// Code printed right after this switch is the normal entry: next_pc 0 skips the switch and the own
// address breaks out of it. The own address must not be among resume_blocks, nor any block listed
// twice, since duplicate case labels do not compile.
void Generator::entry_switch(uint32_t own, const std::vector<uint32_t> &resume_blocks) {
    line("const uint32_t resume = ctx->next_pc;");
    open("if (resume != 0) {");
    // Cleared once read, so that a resume address is used for one entry only.
    line("ctx->next_pc = 0;");
    open("switch (resume) {");
    line("case ", constant(own), ": break;");
    for (uint32_t block : resume_blocks)
        line("case ", constant(block), ": goto ", block_label(block), ";");
    // An address that is no block here is put back into next_pc before it is reported, undoing the
    // clearing above.
    line("default: ctx->next_pc = resume; return psx_native_bad_entry_inline(ctx, ",
         constant(own) + ", resume);");
    close();
    close();
}

// A nonzero next_pc wins over the entry argument. Neither switch has a default: a match leaves by
// goto, and a value that matches nothing falls through to the shared lines at the end, which store
// it in next_pc and report it. Nothing printed after those lines is reached except through a
// label.
void Generator::alias_entry_switch(uint32_t reported, const std::vector<uint32_t> &blocks,
                                   const std::vector<uint32_t> &entries) {
    line("uint32_t unknown = ctx->next_pc;");
    open("if (unknown != 0) {");
    line("ctx->next_pc = 0;");
    open("switch (unknown) {");
    for (uint32_t block : blocks)
        line("case ", constant(block), ": goto ", block_label(block), ";");
    close();
    close("} else {");
    // close() printed the else at the outer depth; this raises the depth for its body, which the
    // next plain close() ends.
    ++depth_;
    open("switch (entry) {");
    for (uint32_t entry : entries)
        line("case ", constant(entry), ": goto ", block_label(entry), ";");
    close();
    // On this side unknown is still 0, so it takes the entry that matched no case and the shared
    // lines report that.
    line("unknown = entry;");
    close();
    line("ctx->next_pc = unknown;");
    line("return psx_native_bad_entry_inline(ctx, ", constant(reported), ", unknown);");
}

void Generator::log_call_entry(uint32_t address) {
    line("psx_log_call_entry_inline(", constant(address), ");");
}

// Leaves next_pc untouched: the alias body looks at it before the entry passed here, so a resume
// through any trampoline reaches the right block.
void Generator::trampoline_body(uint32_t entry, std::string_view alias_body) {
    log_call_entry(entry);
    line("return ", std::string(alias_body), "(ctx, ", constant(entry), ");");
}

// Labels stand one level further out than the statements around them, and the depth is restored
// for the block's code.
void Generator::label(uint32_t block) {
    --depth_;
    line(block_label(block), ":");
    ++depth_;
}

// A nonzero result from the slice call leaves the function at once, before the block's first line
// is fetched or any of its instructions runs.
void Generator::block_prologue(uint32_t address, uint32_t count) {
    line("if (const uint32_t r = psx_slice_block_inline(ctx, ", constant(address), ", ", decimal(count),
         "u)) return r;");
    icache_fetch(address);
}

void Generator::icache_fetch(uint32_t pc) {
    line("psx_icache_fetch_inline(ctx, ", constant(pc), ");");
}

void Generator::instruction_comment(const Instruction &in, uint32_t pc) {
    line("// ", hex_digits(pc), "  ", hex_digits(in.word), "  ", disassemble(in, pc));
}

// Declared without an initial value, because C++ lets a goto jump past such a declaration but not
// past an initialised one. run_begin prints the assignment before any step tests it.
void Generator::run_flag() {
    line("bool folded;");
}

// Turns the masks into template arguments: 0x2 and 0x4 print <0x00000002u, 0x00000004u>. The call
// is printed before in_run_ is set, which changes what step() and alu() print until run_end().
void Generator::run_begin(const std::vector<uint32_t> &masks) {
    mask_list_.clear(); // kept from run to run, so that its buffer is allocated once
    for (uint32_t mask : masks)
        mask_list_.append(mask_list_.empty() ? "" : ", ").append(constant(mask));
    line("folded = psx_run_steps_inline<", mask_list_, ">(ctx);");
    in_run_ = true;
}

// Three forms: outside a run, an inline step takes its mask as a template argument; inside one,
// the step is an out-of-line call behind the folded test; with the step form not inline and no
// run, it is the plain call.
void Generator::step(uint32_t mask) {
    if (forms_[FormSite::Step] == Form::Inline && !in_run_)
        line("psx_cyc_step_inline<", constant(mask), ">(ctx);");
    else
        line(in_run_ ? "if (!folded) " : "", "psx_cyc_step(ctx, ", constant(mask), ");");
}

// The text ends after the context argument, so the caller has to add the target and the closing
// parenthesis.
std::string_view Generator::interrupt_check_call() const {
    return forms_[FormSite::InterruptCheck] == Form::Inline ? "psx_check_interrupts_at_inline(ctx, "
                                                            : "psx_check_interrupts_at(ctx, ";
}

// Returns an expression, not a line, so callers can wrap it in casts. The address is C++ text, rt
// goes in as a number and base as a mask with one bit set: base 29 prints 0x20000000u.
std::string Generator::timed_load(const char *width, const char *address, unsigned rt, unsigned base) const {
    return std::string("psx_cyc_load_") + width + inline_suffix(forms_[FormSite::TimedLoads]) + "(ctx, " +
           address + ", " + decimal(rt) + "u, " + constant(1u << base) + ")";
}

// Expects a local ea in the open scope. Without a destination only the register write is dropped:
// the read still happens, because v is initialised from it, and the hook still sees the value.
void Generator::load_result(const Instruction &in, std::optional<unsigned> dest, const std::string &value) {
    line("const uint32_t v = ", value, ";");
    if (dest) line(gpr(*dest), " = v;");
    line("psx_pgxp_load_inline(ctx, ", constant(in.word), ", ea, v);");
}

// Both operands are copied to locals before the destination is written, so an instruction that
// overwrites its own source still gives the hook the old values.
void Generator::alu(const Instruction &in, Op op, std::optional<unsigned> dest, Value a, Value b) {
    open("{");
    line("const uint32_t a = ", value_text(a), ", b = ", value_text(b), ", r = ", alu_expression(op, in),
         ";");
    if (dest) line(gpr(*dest), " = r;");
    if (in_run_)
        line("if (!folded) psx_pgxp_alu(ctx, ", constant(in.word), ", r, a, b);");
    else
        line("psx_pgxp_alu_inline(ctx, ", constant(in.word), ", r, a, b);");
    close();
}

// The address is a wrapping 32-bit sum, so a negative offset must arrive sign-extended: 0x80100010
// plus 0xFFFFFFFC gives 0x8010000C. It is taken before the load, whose destination may be the base
// register.
void Generator::load(const Instruction &in, Op op, std::optional<unsigned> dest, unsigned base,
                     uint32_t offset) {
    const LoadForm form = load_form(op);
    open("{");
    line("const uint32_t ea = ", gpr(base), " + ", constant(offset), ";");
    // Names the instruction's rt field even when dest is empty, since the timing call is told the
    // register apart from whether it is written.
    const std::string call = timed_load(form.width, "ea", in.rt(), base);
    load_result(in, dest,
                form.extend_from ? "uint32_t(" + std::string(form.extend_from) + "(" + call + "))" : call);
    close();
}

// The old value is taken before the read: the target may be the base, and the LWL before this LWR has
// already written it.
void Generator::unaligned_load(const Instruction &in, Op op, std::optional<unsigned> dest, unsigned base,
                               uint32_t offset) {
    const UnalignedForm form = unaligned_form(op);
    open("{");
    line("const uint32_t ea = ", gpr(base), " + ", constant(offset), ", old = ", gpr(in.rt()), ";");
    if (forms_[FormSite::Unaligned] == Form::Called) {
        load_result(in, dest,
                    std::string(form.helper) + "(ctx, ea, old, " + decimal(in.rt()) + "u, " +
                        constant(1u << base) + ")");
    } else {
        // The timed load flushes and reads the aligned word; ea stays unaligned for the hook.
        line("const uint32_t w = ", timed_load("word", "ea & ~3u", in.rt(), base), ";");
        // The low two address bits tell the merge where the access falls in the word: ea
        // 0x80100006 reads the word at 0x80100004 and merges with offset 2.
        load_result(in, dest, std::string(form.merge) + "(ea & 3u, old, w)");
    }
    close();
}

// Every store reads its operands and records its own address in the last-store cell before any host call.
void Generator::store_operands(uint32_t pc, unsigned base, uint32_t offset, unsigned value_reg) {
    // The scope stays open for the caller, which prints the write and the hook into it and closes
    // it.
    open("{");
    line("const uint32_t ea = ", gpr(base), " + ", constant(offset), ", v = ", gpr(value_reg), ";");
    line("*g_psx_last_store_pc_p = ", constant(pc), ";");
}

// The hook comes after the write and receives the whole register value, also for a byte or half
// store that wrote only its low bits.
void Generator::store(const Instruction &in, uint32_t pc, Op op, unsigned base, uint32_t offset,
                      unsigned value_reg) {
    store_operands(pc, base, offset, value_reg);
    line("psx_flush_inline();");
    line(store_call(op));
    line("psx_pgxp_store_inline(ctx, ", constant(in.word), ", ea, v);");
    close();
}

// The helpers flush themselves; in place, the one flush comes right before the untimed read. The hook
// reports the register as it stands after the write.
void Generator::unaligned_store(const Instruction &in, uint32_t pc, Op op, unsigned base, uint32_t offset,
                                unsigned value_reg) {
    const UnalignedForm form = unaligned_form(op);
    store_operands(pc, base, offset, value_reg);
    if (forms_[FormSite::Unaligned] == Form::Called) {
        line(std::string(form.helper), "(ctx, ea, v);");
    } else {
        line("psx_flush_inline();");
        line("const uint32_t aligned = ea & ~3u;");
        // The read is an argument of the write and so runs first: for ea 0x80100005 the word at
        // 0x80100004 is read, merged with v at offset 1 and written back whole.
        line("ctx->write_word(aligned, ",
             std::string(form.merge) + "(ea & 3u, ctx->read_word(aligned), v));");
    }
    line("psx_pgxp_store_inline(ctx, ", constant(in.word), ", ea, ", gpr(value_reg), ");");
    close();
}

// HI and LO take the two halves of the product: 0x10000 times 0x10000 gives HI 1 and LO 0. The
// general registers are not written here, so the latency query and the hook can read the operands
// again afterwards.
void Generator::multiply(const Instruction &in, Op op, unsigned rs, unsigned rt) {
    const MultiplyForm form = multiply_form(op, rs, rt);
    open("{");
    line("const uint64_t p = ", form.product, ";");
    line("ctx->hi = uint32_t(p >> 32);");
    line("ctx->lo = uint32_t(p);");
    line("const uint32_t busy = ", std::string(form.latency), "(", gpr(rs), ");");
    report_muldiv(in, "busy", rs, rt);
    close();
}

// Always a signed division. The first two cases are kept away from the C++ operators, where both
// are undefined; the remaining one truncates toward zero, so -7 by 2 gives LO -3 and HI -1.
void Generator::divide(const Instruction &in, unsigned rs, unsigned rt) {
    open("{");
    line("const int32_t n = int32_t(", gpr(rs), "), d = int32_t(", gpr(rt), ");");
    open("if (d == 0) {");
    // The quotient depends only on the sign of n, and HI keeps the dividend: 5 by 0 leaves LO
    // 0xFFFFFFFF and HI 5, while -5 by 0 leaves LO 1 and HI 0xFFFFFFFB.
    line("ctx->lo = n >= 0 ? 0xFFFFFFFFu : 1u;");
    line("ctx->hi = uint32_t(n);");
    close("} else if (n == INT32_MIN && d == -1) {");
    ++depth_;
    line("ctx->lo = 0x80000000u;");
    line("ctx->hi = 0u;");
    close("} else {");
    ++depth_;
    line("ctx->lo = uint32_t(n / d);");
    line("ctx->hi = uint32_t(n % d);");
    close();
    // The busy count is the same for all operands, unlike that of a multiply, which is computed
    // from rs.
    report_muldiv(in, "37u", rs, rt);
    close();
}

// After HI and LO are written: the unit's busy time to the host, then the hook with the new HI and LO.
void Generator::report_muldiv(const Instruction &in, const char *busy, unsigned rs, unsigned rt) {
    line("psx_muldiv_set_inline(ctx, ", busy, ");");
    line("psx_pgxp_muldiv_inline(ctx, ", constant(in.word), ", ctx->hi, ctx->lo, ", gpr(rs), ", " + gpr(rt),
         ");");
}

// Every operation but FromHi reads LO: nothing throws here on an unexpected one, so the caller
// must pass only the two moves.
void Generator::move_from(const Instruction &in, Op op, std::optional<unsigned> dest) {
    const char *source = op == Op::FromHi ? "ctx->hi" : "ctx->lo";
    if (dest) line(gpr(*dest), " = ", source, ";");
    line("psx_muldiv_stall_inline(ctx);");
    // Reads the destination back after the write; without a destination it passes register slot 0.
    line("psx_pgxp_alu_inline(ctx, ", constant(in.word), ", ", gpr(dest.value_or(0)), ", ", source, ", 0u);");
}

// Control register 4 goes to the host; the others are the context's. The step names no register.
void Generator::move_to_cop2_control(const Instruction &in, unsigned rt, unsigned control) {
    open("{");
    // Printed ahead of both kinds of write, so the stall is taken before the control register
    // changes.
    line("psx_gte_stall_inline(ctx);");
    if (control == 4)
        line("psx_gte_write_ctrl_inline(ctx, 4u, ", gpr(rt), ");");
    else
        line("ctx->gte_ctrl[", decimal(control), "] = ", gpr(rt), ";");
    line("psx_pgxp_cop2_inline(ctx, ", constant(in.word), ", ", gpr(rt), ");");
    close();
}

// The braces let each transfer declare lhs, rhs or target anew, and keep these initialised locals
// out of the scope of later labels, which a goto could not otherwise reach past them.
void Generator::transfer_begin() {
    open("{");
}

// Must be printed before the delay slot: an instruction there may change a compared register, and
// the branch has to decide on the values from before it.
void Generator::capture_operands(unsigned lhs, std::optional<unsigned> rhs) {
    if (rhs)
        line("const uint32_t lhs = ", gpr(lhs), ", rhs = ", gpr(*rhs), ";");
    else
        line("const uint32_t lhs = ", gpr(lhs), ";");
}

// Must come before link() as well as the delay slot, since either may overwrite the register that
// holds the target.
void Generator::capture_target(unsigned reg) {
    line("const uint32_t target = ", gpr(reg), ";");
}

void Generator::link(unsigned reg, uint32_t return_address) {
    line(gpr(reg), " = ", constant(return_address), ";");
}

// Opens the taken side. Code printed after condition_end() is the not-taken path only if this side
// ends in a goto or a return.
void Generator::condition_begin(Op op) {
    open("if (", condition(op), ") {");
}

void Generator::condition_end() {
    close();
}

void Generator::transfer_end() {
    close();
}

// Switches on the local from capture_target(). There is no default, so a target that is not listed
// falls out of the switch to whatever is printed after dispatch_end().
void Generator::dispatch_begin() {
    open("switch (target) {");
}

// Prints no break: the transition that follows ends in a goto, which keeps one case from running
// into the next.
void Generator::dispatch_case(uint32_t target) {
    line("case ", constant(target), ":");
}

void Generator::dispatch_end() {
    close();
}

// The check's result is dropped because control stays in this function; the exits below return
// theirs to the caller.
void Generator::transition(uint32_t target) {
    line(interrupt_check_call(), constant(target), ");");
    goto_block(target);
}

void Generator::goto_block(uint32_t target) {
    line("goto ", block_label(target), ";");
}

// The braces allow several exits in one scope, each with its own e. next_pc is written after the
// check, so on return it holds this target.
void Generator::exit_to(uint32_t target) {
    open("{");
    line("const uint32_t e = ", interrupt_check_call(), constant(target), ");");
    line("ctx->next_pc = ", constant(target), ";");
    line("return e;");
    close();
}

// Prints no scope of its own: it needs the transfer's scope, where target is declared, and can
// appear there only once because it declares e. It uses the captured value, since the delay slot
// may have changed the register.
void Generator::exit_to_captured_target() {
    line("const uint32_t e = ", interrupt_check_call(), "target);");
    line("ctx->next_pc = target;");
    line("return e;");
}

} // namespace psx::translator
