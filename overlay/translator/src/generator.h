// The generator owns every piece of text in a generated module source: the driver tells it what to emit
// (a prologue, an instruction's template, a transition or exit) and it prints the C++ for that.
#pragma once

#include "psx_translator/emitted_forms.h"
#include "psx_translator/mips.h"
#include "psx_translator/op_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace psx::translator {

// A value generated code reads: a register slot of the context, or a constant.
struct Value {
    bool is_register = false;
    uint32_t number = 0;
    static Value reg(unsigned r) { return {true, r}; }
    static Value constant(uint32_t c) { return {false, c}; }
};

class Generator {
  public:
    std::string take() { return std::move(out_); }

    void file_header(std::string_view origin, size_t part, size_t parts); // part counts from 0

    // The forms of the function about to begin: they hold until the next call.
    void use_forms(const EmittedForms &forms) { forms_ = forms; }
    void function_begin(std::string_view name); // an exported func_
    void alias_body_begin(std::string_view name);
    void function_end();

    // Owner: next_pc 0 or own address enter normally; another block address resumes there.
    void entry_switch(uint32_t own, const std::vector<uint32_t> &resume_blocks);
    // Alias body: next_pc picks any of its blocks, else the entry argument picks one of the entries.
    void alias_entry_switch(uint32_t reported, const std::vector<uint32_t> &blocks,
                            const std::vector<uint32_t> &entries);
    void log_call_entry(uint32_t address);
    void trampoline_body(uint32_t entry, std::string_view alias_body);

    void label(uint32_t block);
    void block_prologue(uint32_t address, uint32_t count);
    void icache_fetch(uint32_t pc);
    void instruction_comment(const Instruction &in, uint32_t pc);

    // Runs of steps: the flag that says whether the current run's steps were taken together, declared
    // once in a function that has runs. From run_begin to run_end each step and ALU hook is skipped when
    // they were, and called out of line when not: then a PGXP table is present and each hook calls the
    // host anyway.
    void run_flag();
    void run_begin(const std::vector<uint32_t> &masks);
    void run_end() { in_run_ = false; }

    void step(uint32_t mask);
    void alu(const Instruction &in, Op op, std::optional<unsigned> dest, Value a, Value b);
    void load(const Instruction &in, Op op, std::optional<unsigned> dest, unsigned base, uint32_t offset);
    void store(const Instruction &in, uint32_t pc, Op op, unsigned base, uint32_t offset, unsigned value_reg);
    // LWL/LWR merge into the target's current value; SWL/SWR read, merge and write the aligned word.
    void unaligned_load(const Instruction &in, Op op, std::optional<unsigned> dest, unsigned base,
                        uint32_t offset);
    void unaligned_store(const Instruction &in, uint32_t pc, Op op, unsigned base, uint32_t offset,
                         unsigned value_reg);
    void multiply(const Instruction &in, Op op, unsigned rs, unsigned rt);
    void divide(const Instruction &in, unsigned rs, unsigned rt);
    void move_from(const Instruction &in, Op op, std::optional<unsigned> dest);
    void move_to_cop2_control(const Instruction &in, unsigned rt, unsigned control);

    // A branch or jump: its captured operands live in a scope that spans the delay slot and the decision.
    void transfer_begin();
    void capture_operands(unsigned lhs, std::optional<unsigned> rhs);
    void capture_target(unsigned reg);
    void link(unsigned reg, uint32_t return_address);
    void condition_begin(Op op);
    void condition_end();
    void transfer_end();

    // A register jump's dispatch: a case per listed target, each followed by its transition.
    void dispatch_begin();
    void dispatch_case(uint32_t target);
    void dispatch_end();

    void transition(uint32_t target); // to a block or landing of this function, through check_interrupts_at
    void goto_block(uint32_t target); // plain fall-through into a block emitted elsewhere
    void exit_to(uint32_t target);
    void exit_to_captured_target();

  private:
    void report_muldiv(const Instruction &in, const char *busy, unsigned rs, unsigned rt);
    // A line of the pieces, appended straight to the output: no temporary string for the whole line.
    template <typename... Pieces> void line(const Pieces &...pieces) {
        out_.append(4 * depth_, ' ');
        (out_.append(std::string_view(pieces)), ...);
        out_.push_back('\n');
    }
    // A line ending in '{', indenting what follows.
    template <typename... Pieces> void open(const Pieces &...pieces) {
        line(pieces...);
        ++depth_;
    }
    void close(std::string_view text = "}");
    std::string_view interrupt_check_call() const; // up to the target argument
    std::string timed_load(const char *width, const char *address, unsigned rt, unsigned base) const;
    void load_result(const Instruction &in, std::optional<unsigned> dest, const std::string &value);
    void store_operands(uint32_t pc, unsigned base, uint32_t offset, unsigned value_reg); // opens a scope

    EmittedForms forms_;
    bool in_run_ = false;
    std::string mask_list_; // the template arguments of the run being begun
    std::string out_;
    int depth_ = 0;
};

} // namespace psx::translator
