// The module's sources, written by a per-function driver: it walks each function's blocks and
// instructions, decides which template, fetch, transition or exit comes where, and has the generator print
// it.
#include "psx_translator/module_source.h"
#include "analysis_internal.h"
#include "generator.h"
#include "psx_translator/op_table.h"

#include <algorithm>
#include <optional>
#include <set>

namespace psx::translator {
namespace {

Value operand(Operand source, const Instruction &in) {
    switch (source) {
    case Operand::Rs:
        return Value::reg(in.rs());
    case Operand::Rt:
        return Value::reg(in.rt());
    case Operand::ImmSigned:
        return Value::constant(in.imm_signed());
    case Operand::ImmZero:
        return Value::constant(in.imm_zero());
    case Operand::Shamt:
        return Value::constant(in.sa());
    case Operand::None:
    case Operand::Zero:
        break;
    }
    return Value::constant(0);
}

class FunctionDriver {
  public:
    FunctionDriver(const ImageView &image, const Function &function, Generator &out)
        : image_(image), function_(function), out_(out) {}

    void emit_function() {
        const std::string name = function_name(function_);
        out_.use_forms(function_.forms);
        switch (function_.kind) {
        case FunctionKind::Function:
            out_.function_begin(name);
            if (has_step_runs()) out_.run_flag();
            out_.entry_switch(function_.address, resume_blocks_after_first());
            out_.log_call_entry(function_.address);
            emit_blocks();
            break;
        case FunctionKind::AliasBody:
            out_.alias_body_begin(name);
            if (has_step_runs()) out_.run_flag();
            out_.alias_entry_switch(function_.reported_address, block_addresses(),
                                    function_.secondary_entries);
            emit_blocks();
            break;
        case FunctionKind::Trampoline:
            out_.function_begin(name);
            out_.trampoline_body(function_.address, alias_body_name(function_.owner));
            break;
        }
        out_.function_end();
    }

  private:
    bool has_step_runs() const {
        return std::any_of(function_.flow.begin(), function_.flow.end(),
                           [](const BlockFlow &flow) { return !flow.step_runs.empty(); });
    }

    std::vector<uint32_t> block_addresses() const {
        std::vector<uint32_t> addresses;
        for (const Block &block : function_.blocks)
            addresses.push_back(block.address);
        return addresses;
    }

    std::vector<uint32_t> resume_blocks_after_first() const {
        std::vector<uint32_t> addresses;
        for (size_t i = 1; i < function_.blocks.size(); ++i)
            addresses.push_back(function_.blocks[i].address);
        return addresses;
    }

    // Labels are printed only where a goto lands, so generated code has no unused label.
    std::set<uint32_t> labelled_blocks() const {
        std::set<uint32_t> labels;
        const std::vector<uint32_t> resumed =
            function_.kind == FunctionKind::AliasBody ? block_addresses() : resume_blocks_after_first();
        labels.insert(resumed.begin(), resumed.end());
        for (size_t i = 0; i < function_.blocks.size(); ++i)
            for (const Edge &edge : function_.flow[i].edges)
                if (lands_by_goto(edge, i)) labels.insert(*edge.target);
        return labels;
    }

    bool lands_by_goto(const Edge &edge, size_t i) const {
        switch (edge.kind) {
        case EdgeKind::Taken:
        case EdgeKind::NotTaken:
        case EdgeKind::DispatchHit:
            return true;
        case EdgeKind::FallThrough:
            return !falls_into_next(i);
        case EdgeKind::CallReturn:
        case EdgeKind::Exit:
            break;
        }
        return false;
    }

    bool falls_into_next(size_t i) const {
        return i + 1 < function_.blocks.size() &&
               function_.blocks[i + 1].address == function_.blocks[i].end();
    }

    void emit_blocks() {
        labels_ = labelled_blocks();
        for (size_t i = 0; i < function_.blocks.size(); ++i) {
            const Block &block = function_.blocks[i];
            const BlockFlow &flow = function_.flow[i];
            if (labels_.count(block.address)) out_.label(block.address);
            out_.block_prologue(block.address, block.count);
            next_run_ = flow.step_runs.begin();
            end_of_runs_ = flow.step_runs.end();
            emit_block_body(block, flow);
            if (!flow.transfer && !falls_into_next(i)) continue_along(flow.edges.front());
        }
    }

    void emit_block_body(const Block &block, const BlockFlow &flow) {
        for (uint32_t pc = block.address; pc < block.end(); pc += 4) {
            const Instruction in = instruction_at(image_, pc);
            if (pc != block.address) {
                place_landing_label(pc);
                line_fetch(pc);
            }
            out_.instruction_comment(in, pc);
            if (flow.transfer == pc) {
                emit_transfer(in, pc, flow);
                return;
            }
            emit_instruction(in, pc);
        }
    }

    // A hit on a landing continues at its fetch. Blocks of an alias body may overlap, so the label stands
    // in the first block that holds the landing.
    void place_landing_label(uint32_t pc) {
        if (!std::binary_search(function_.landings.begin(), function_.landings.end(), pc)) return;
        if (labels_.count(pc) && placed_landings_.insert(pc).second) out_.label(pc);
    }

    void line_fetch(uint32_t pc) {
        if (function_.fetches_inside_block(pc)) out_.icache_fetch(pc);
    }

    // The steps of a run are taken at once where its first one stands, and each of its steps and ALU hooks
    // is skipped when they were. The run is over after the instruction of its last step: a template's
    // own host call and the hooks behind it are never skipped, and a transfer's decision comes after its
    // delay slot, which may begin a run of its own.
    void step(const OpRow &row, const Instruction &in, uint32_t pc) {
        if (next_run_ != end_of_runs_ && next_run_->first == pc) {
            out_.run_begin(next_run_->masks);
            run_last_ = next_run_->last();
            ++next_run_;
        }
        out_.step(step_mask(row, in));
    }

    void end_run_at(uint32_t pc) {
        if (run_last_ != pc) return;
        out_.run_end();
        run_last_.reset();
    }

    void emit_instruction(const Instruction &in, uint32_t pc) {
        const OpRow &row = op_row(in.kind);
        if (has_step(row)) step(row, in, pc);
        switch (row.tmpl) {
        case Template::Alu:
            out_.alu(in, row.op, destination(row, in), operand(row.a, in), operand(row.b, in));
            break;
        case Template::Load:
            out_.load(in, row.op, destination(row, in), in.rs(), in.imm_signed());
            break;
        case Template::Store:
            out_.store(in, pc, row.op, in.rs(), in.imm_signed(), in.rt());
            break;
        case Template::UnalignedLoad:
            out_.unaligned_load(in, row.op, destination(row, in), in.rs(), in.imm_signed());
            break;
        case Template::UnalignedStore:
            out_.unaligned_store(in, pc, row.op, in.rs(), in.imm_signed(), in.rt());
            break;
        case Template::Multiply:
            out_.multiply(in, row.op, in.rs(), in.rt());
            break;
        case Template::Divide:
            out_.divide(in, in.rs(), in.rt());
            break;
        case Template::MoveFromHiLo:
            out_.move_from(in, row.op, destination(row, in));
            break;
        case Template::MoveToCop2Control:
            out_.move_to_cop2_control(in, in.rt(), in.rd());
            break;
        case Template::Nop:
        case Template::Transfer:
        case Template::None:
            break; // the step is all; transfers and untranslatable kinds never come here
        }
        end_run_at(pc);
    }

    // Step, capture, link, delay slot, then the decision and the continuations the block's edges name.
    void emit_transfer(const Instruction &in, uint32_t pc, const BlockFlow &flow) {
        const OpRow &row = op_row(in.kind);
        step(row, in, pc);
        end_run_at(pc);
        out_.transfer_begin();
        if (row.transfer == Transfer::Branch)
            out_.capture_operands(in.rs(),
                                  row.b == Operand::Rt ? std::optional<unsigned>(in.rt()) : std::nullopt);
        if (row.transfer == Transfer::RegisterJump || row.transfer == Transfer::RegisterCall)
            out_.capture_target(in.rs());
        if (std::optional<unsigned> link = destination(row, in)) out_.link(*link, pc + 8);

        const uint32_t slot = pc + 4;
        const Instruction delay = instruction_at(image_, slot);
        line_fetch(slot);
        out_.instruction_comment(delay, slot);
        emit_instruction(delay, slot);

        if (row.transfer == Transfer::Branch) {
            out_.condition_begin(row.op);
            continue_along(flow.edges[0]);
            out_.condition_end();
            continue_along(flow.edges[1]);
        } else {
            emit_dispatch(flow.edges);
            for (const Edge &edge : flow.edges)
                if (edge.kind != EdgeKind::DispatchHit) continue_along(edge);
        }
        out_.transfer_end();
    }

    // A register jump's hits, compared with the captured value before the exit that takes every miss.
    void emit_dispatch(const std::vector<Edge> &edges) {
        if (std::none_of(edges.begin(), edges.end(),
                         [](const Edge &e) { return e.kind == EdgeKind::DispatchHit; }))
            return;
        out_.dispatch_begin();
        for (const Edge &edge : edges) {
            if (edge.kind != EdgeKind::DispatchHit) continue;
            out_.dispatch_case(*edge.target);
            continue_along(edge);
        }
        out_.dispatch_end();
    }

    // A branch or jump reaches a block of this function through check_interrupts_at; a plain
    // fall-through enters it directly; an exit leaves through the runtime.
    void continue_along(const Edge &edge) {
        switch (edge.kind) {
        case EdgeKind::Taken:
        case EdgeKind::NotTaken:
        case EdgeKind::DispatchHit:
            out_.transition(*edge.target);
            break;
        case EdgeKind::FallThrough:
            out_.goto_block(*edge.target);
            break;
        case EdgeKind::Exit:
            if (edge.target)
                out_.exit_to(*edge.target);
            else
                out_.exit_to_captured_target();
            break;
        case EdgeKind::CallReturn:
            break; // the runtime resumes there; no code leads to it
        }
    }

    const ImageView &image_;
    const Function &function_;
    Generator &out_;
    std::set<uint32_t> labels_;
    std::set<uint32_t> placed_landings_;
    // The block's runs of steps not yet begun, and the last step of the run being emitted.
    std::vector<StepRun>::const_iterator next_run_, end_of_runs_;
    std::optional<uint32_t> run_last_;
};

// The index of the first function of each part: parts of about the same number of instructions, cut
// between functions but never before a trampoline, which calls its alias body and so stays beside it.
// Parts past the last function are empty.
std::vector<size_t> part_starts(const std::vector<Function> &functions, size_t parts) {
    uint64_t total = 0;
    for (const Function &function : functions)
        total += function.instruction_count();
    std::vector<size_t> starts{0};
    uint64_t done = 0;
    for (size_t i = 0; i < functions.size() && starts.size() < parts; ++i) {
        if (i > 0 && functions[i].kind != FunctionKind::Trampoline && done * parts >= total * starts.size())
            starts.push_back(i);
        done += functions[i].instruction_count();
    }
    starts.resize(parts, functions.size());
    return starts;
}

} // namespace

std::vector<std::string> generate_module_sources(const OverlayInput &input, const Analysis &analysis,
                                                 std::string_view origin, size_t parts) {
    const ImageView image(input.load_base, input.image);
    const std::vector<size_t> starts = part_starts(analysis.functions, parts);
    std::vector<std::string> sources;
    for (size_t part = 0; part < parts; ++part) {
        Generator out;
        out.file_header(origin, part, parts);
        const size_t end = part + 1 < parts ? starts[part + 1] : analysis.functions.size();
        for (size_t i = starts[part]; i < end; ++i)
            FunctionDriver(image, analysis.functions[i], out).emit_function();
        sources.push_back(out.take());
    }
    return sources;
}

} // namespace psx::translator
