// Label resolution for the generated programs.
#include "assembler.h"

#include "mips_encoding.h"

#include <stdexcept>

namespace oracle {

Assembler::Label Assembler::new_label() {
    label_index_.push_back(-1);
    return static_cast<Label>(label_index_.size() - 1);
}

void Assembler::bind(Label label) {
    label_index_.at(label) = static_cast<int64_t>(words_.size());
}

void Assembler::emit_branch(uint32_t word_without_offset, Label target) {
    fixups_.push_back({words_.size(), target, false});
    emit(word_without_offset);
}

void Assembler::emit_jump(Label target) {
    fixups_.push_back({words_.size(), target, true});
    emit(mips::j_type(mips::op_j, 0));
}

std::vector<uint32_t> Assembler::finish() const {
    std::vector<uint32_t> words = words_;
    for (const Fixup &f : fixups_) {
        const int64_t index = label_index_.at(f.target);
        if (index < 0) throw std::logic_error("assembler: a branch names a label that was never bound");
        const uint32_t at = origin_ + 4 * static_cast<uint32_t>(f.index);
        const uint32_t target = origin_ + 4 * static_cast<uint32_t>(index);
        if (f.jump)
            words[f.index] = mips::j_type(mips::op_j, target);
        else
            words[f.index] |= mips::branch_offset(at, target);
    }
    return words;
}

} // namespace oracle
