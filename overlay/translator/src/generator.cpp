// The C++ text of generated modules. Every template prints here, with its constants folded in: MIPS
// addresses, instruction words, register numbers, immediates, counts and masks.
#include "generator.h"

#include <cstdarg>
#include <cstdio>
#include <stdexcept>

namespace psx::translator {
namespace {

[[gnu::format(printf, 1, 2)]] std::string format(const char *pattern, ...) {
    va_list args;
    va_start(args, pattern);
    char text[512];
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

std::string constant(uint32_t value) {
    return format("0x%08Xu", value);
}

std::string gpr(unsigned reg) {
    return format("ctx->gpr[%u]", reg);
}

std::string value_text(Value v) {
    return v.is_register ? gpr(v.number) : constant(v.number);
}

std::string block_label(uint32_t address) {
    return format("b_%08X", address);
}

// The result of an ALU operation on the locals a and b.
std::string alu_expression(Op op, const Instruction &in) {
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
        return constant(in.imm_zero() << 16);
    default:
        throw std::logic_error("the operation table pairs a non-ALU operation with the ALU template");
    }
}

// The timed-load form by width, and the type whose extension to 32 bits gives the loaded value.
struct LoadForm {
    const char *call;
    const char *extend_from; // null for a word
};

LoadForm load_form(Op op) {
    switch (op) {
    case Op::LoadByte:
        return {"psx_cyc_load_byte_inline", "int8_t"};
    case Op::LoadByteU:
        return {"psx_cyc_load_byte_inline", "uint8_t"};
    case Op::LoadHalf:
        return {"psx_cyc_load_half_inline", "int16_t"};
    case Op::LoadHalfU:
        return {"psx_cyc_load_half_inline", "uint16_t"};
    case Op::LoadWord:
        return {"psx_cyc_load_word_inline", nullptr};
    default:
        throw std::logic_error("the operation table pairs a non-load operation with the load template");
    }
}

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

} // namespace

void Generator::line(std::string_view text) {
    out_.append(4 * depth_, ' ');
    out_.append(text);
    out_.push_back('\n');
}

void Generator::open(std::string_view text) {
    line(text);
    ++depth_;
}

void Generator::close(std::string_view text) {
    --depth_;
    line(text);
}

void Generator::file_header(std::string_view origin, size_t part, size_t parts) {
    if (parts > 1)
        line(format("// Part %zu of %zu of a translated overlay module, generated from ", part + 1, parts) +
             std::string(origin) + ".");
    else
        line("// Translated overlay module, generated from " + std::string(origin) + ".");
    line("// A build output: the translator writes it again whenever the overlay or the translator changes.");
    line("#include \"psx_layer.h\"");
}

void Generator::function_begin(std::string_view name) {
    line("");
    open("PSX_EXPORT uint32_t " + std::string(name) + "(psx_cpu_context *ctx) {");
}

void Generator::alias_body_begin(std::string_view name) {
    line("");
    open("static uint32_t " + std::string(name) + "(psx_cpu_context *ctx, uint32_t entry) {");
}

void Generator::function_end() {
    close();
}

void Generator::entry_switch(uint32_t own, const std::vector<uint32_t> &resume_blocks) {
    line("const uint32_t resume = ctx->next_pc;");
    open("if (resume != 0) {");
    line("ctx->next_pc = 0;");
    open("switch (resume) {");
    line("case " + constant(own) + ": break;");
    for (uint32_t block : resume_blocks)
        line("case " + constant(block) + ": goto " + block_label(block) + ";");
    line("default: ctx->next_pc = resume; return psx_native_bad_entry_inline(ctx, " + constant(own) +
         ", resume);");
    close();
    close();
}

void Generator::alias_entry_switch(uint32_t reported, const std::vector<uint32_t> &blocks,
                                   const std::vector<uint32_t> &entries) {
    line("uint32_t unknown = ctx->next_pc;");
    open("if (unknown != 0) {");
    line("ctx->next_pc = 0;");
    open("switch (unknown) {");
    for (uint32_t block : blocks)
        line("case " + constant(block) + ": goto " + block_label(block) + ";");
    close();
    close("} else {");
    ++depth_;
    open("switch (entry) {");
    for (uint32_t entry : entries)
        line("case " + constant(entry) + ": goto " + block_label(entry) + ";");
    close();
    line("unknown = entry;");
    close();
    line("ctx->next_pc = unknown;");
    line("return psx_native_bad_entry_inline(ctx, " + constant(reported) + ", unknown);");
}

void Generator::log_call_entry(uint32_t address) {
    line("psx_log_call_entry_inline(" + constant(address) + ");");
}

void Generator::trampoline_body(uint32_t entry, std::string_view alias_body) {
    log_call_entry(entry);
    line("return " + std::string(alias_body) + "(ctx, " + constant(entry) + ");");
}

void Generator::label(uint32_t block) {
    --depth_;
    line(block_label(block) + ":");
    ++depth_;
}

void Generator::block_prologue(uint32_t address, uint32_t count) {
    line(format("if (const uint32_t r = psx_slice_block_inline(ctx, 0x%08Xu, %uu)) return r;", address,
                count));
    icache_fetch(address);
}

void Generator::icache_fetch(uint32_t pc) {
    line("psx_icache_fetch_inline(ctx, " + constant(pc) + ");");
}

void Generator::instruction_comment(const Instruction &in, uint32_t pc) {
    line(format("// %08X  %08X  ", pc, in.word) + disassemble(in, pc));
}

void Generator::step(uint32_t mask) {
    line("psx_cyc_step_inline<" + constant(mask) + ">(ctx);");
}

void Generator::alu(const Instruction &in, Op op, std::optional<unsigned> dest, Value a, Value b) {
    open("{");
    line("const uint32_t a = " + value_text(a) + ", b = " + value_text(b) +
         ", r = " + alu_expression(op, in) + ";");
    if (dest) line(gpr(*dest) + " = r;");
    line("psx_pgxp_alu_inline(ctx, " + constant(in.word) + ", r, a, b);");
    close();
}

void Generator::load(const Instruction &in, Op op, std::optional<unsigned> dest, unsigned base,
                     uint32_t offset) {
    const LoadForm form = load_form(op);
    open("{");
    line("const uint32_t ea = " + gpr(base) + " + " + constant(offset) + ";");
    const std::string call = format("%s(ctx, ea, %uu, 0x%08Xu)", form.call, in.rt(), 1u << base);
    if (form.extend_from)
        line(format("const uint32_t v = uint32_t(%s(%s));", form.extend_from, call.c_str()));
    else
        line("const uint32_t v = " + call + ";");
    if (dest) line(gpr(*dest) + " = v;");
    line("psx_pgxp_load_inline(ctx, " + constant(in.word) + ", ea, v);");
    close();
}

void Generator::store(const Instruction &in, uint32_t pc, Op op, unsigned base, uint32_t offset,
                      unsigned value_reg) {
    open("{");
    line("const uint32_t ea = " + gpr(base) + " + " + constant(offset) + ", v = " + gpr(value_reg) + ";");
    line("*g_psx_last_store_pc_p = " + constant(pc) + ";");
    line("psx_flush_inline();");
    line(store_call(op));
    line("psx_pgxp_store_inline(ctx, " + constant(in.word) + ", ea, v);");
    close();
}

void Generator::multiply(const Instruction &in, Op op, unsigned rs, unsigned rt) {
    open("{");
    if (op == Op::Mult)
        line("const uint64_t p = uint64_t(int64_t(int32_t(" + gpr(rs) + ")) * int32_t(" + gpr(rt) + "));");
    else
        line("const uint64_t p = uint64_t(" + gpr(rs) + ") * " + gpr(rt) + ";");
    line("ctx->hi = uint32_t(p >> 32);");
    line("ctx->lo = uint32_t(p);");
    line(format("const uint32_t busy = %s(%s);",
                op == Op::Mult ? "psx_mult_latency_s_inline" : "psx_mult_latency_u_inline", gpr(rs).c_str()));
    line("psx_muldiv_set_inline(ctx, busy);");
    line("psx_pgxp_muldiv_inline(ctx, " + constant(in.word) + ", ctx->hi, ctx->lo, " + gpr(rs) + ", " +
         gpr(rt) + ");");
    close();
}

void Generator::divide(const Instruction &in, unsigned rs, unsigned rt) {
    open("{");
    line("const int32_t n = int32_t(" + gpr(rs) + "), d = int32_t(" + gpr(rt) + ");");
    open("if (d == 0) {");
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
    line("psx_muldiv_set_inline(ctx, 37u);");
    line("psx_pgxp_muldiv_inline(ctx, " + constant(in.word) + ", ctx->hi, ctx->lo, " + gpr(rs) + ", " +
         gpr(rt) + ");");
    close();
}

void Generator::move_from(const Instruction &in, Op op, std::optional<unsigned> dest) {
    const char *source = op == Op::FromHi ? "ctx->hi" : "ctx->lo";
    if (dest) line(gpr(*dest) + " = " + source + ";");
    line("psx_muldiv_stall_inline(ctx);");
    line("psx_pgxp_alu_inline(ctx, " + constant(in.word) + ", " + gpr(dest.value_or(0)) + ", " + source +
         ", 0u);");
}

void Generator::transfer_begin() {
    open("{");
}

void Generator::capture_operands(unsigned lhs, std::optional<unsigned> rhs) {
    if (rhs)
        line("const uint32_t lhs = " + gpr(lhs) + ", rhs = " + gpr(*rhs) + ";");
    else
        line("const uint32_t lhs = " + gpr(lhs) + ";");
}

void Generator::capture_target(unsigned reg) {
    line("const uint32_t target = " + gpr(reg) + ";");
}

void Generator::link(unsigned reg, uint32_t return_address) {
    line(gpr(reg) + " = " + constant(return_address) + ";");
}

void Generator::condition_begin(Op op) {
    open("if (" + condition(op) + ") {");
}

void Generator::condition_end() {
    close();
}

void Generator::transfer_end() {
    close();
}

void Generator::dispatch_begin() {
    open("switch (target) {");
}

void Generator::dispatch_case(uint32_t target) {
    line("case " + constant(target) + ":");
}

void Generator::dispatch_end() {
    close();
}

void Generator::transition(uint32_t target) {
    line("psx_check_interrupts_at_inline(ctx, " + constant(target) + ");");
    goto_block(target);
}

void Generator::goto_block(uint32_t target) {
    line("goto " + block_label(target) + ";");
}

void Generator::exit_to(uint32_t target) {
    open("{");
    line("const uint32_t e = psx_check_interrupts_at_inline(ctx, " + constant(target) + ");");
    line("ctx->next_pc = " + constant(target) + ";");
    line("return e;");
    close();
}

void Generator::exit_to_captured_target() {
    line("const uint32_t e = psx_check_interrupts_at_inline(ctx, target);");
    line("ctx->next_pc = target;");
    line("return e;");
}

} // namespace psx::translator
