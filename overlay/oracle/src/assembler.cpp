// Label resolution for the generated programs.
#include "assembler.h"

#include "psx_common/mips_encoding.h"

#include <stdexcept>

namespace oracle {

// Resolution takes two passes: the emit methods append a word with its target field still empty
// and queue a fixup holding its index, then finish patches a copy of the words. A label is an
// index into label_index_, where -1 means unbound, so code may refer to it before or after bind,
// which records the position of the next word emitted.
Assembler::Label Assembler::new_label() {
    label_index_.push_back(-1);
    return static_cast<Label>(label_index_.size() - 1);
}

void Assembler::bind(Label label) {
    label_index_.at(label) = static_cast<int64_t>(words_.size());
}

void Assembler::emit_branch(uint32_t word_without_offset, Label target) {
    fixups_.push_back({words_.size(), target, FixupKind::branch});
    emit(word_without_offset);
}

void Assembler::emit_jump(Label target) {
    fixups_.push_back({words_.size(), target, FixupKind::jump});
    emit(psx::mips::j_type(psx::mips::op_j, 0));
}

void Assembler::emit_address(Label target) {
    fixups_.push_back({words_.size(), target, FixupKind::address});
    emit(0);
}

void Assembler::emit_high(uint32_t lui_word, Label target) {
    fixups_.push_back({words_.size(), target, FixupKind::high});
    emit(lui_word);
}

void Assembler::emit_low(uint32_t addiu_word, Label target) {
    fixups_.push_back({words_.size(), target, FixupKind::low});
    emit(addiu_word);
}

std::vector<uint32_t> Assembler::finish() const {
    std::vector<uint32_t> words = words_;
    for (const Fixup &f : fixups_) {
        const int64_t index = label_index_.at(f.target);
        if (index < 0) throw std::logic_error("assembler: a branch names a label that was never bound");
        const uint32_t at = origin_ + 4 * static_cast<uint32_t>(f.index);
        const uint32_t target = origin_ + 4 * static_cast<uint32_t>(index);
        switch (f.kind) {
        case FixupKind::branch:
            words[f.index] |= psx::mips::branch_offset(at, target);
            break;
        case FixupKind::jump:
            words[f.index] = psx::mips::j_type(psx::mips::op_j, target);
            break;
        case FixupKind::address:
            words[f.index] = target;
            break;
        case FixupKind::high:
            words[f.index] |= ((target + 0x8000) >> 16) & 0xFFFF;
            break;
        case FixupKind::low:
            words[f.index] |= target & 0xFFFF;
            break;
        }
    }
    return words;
}

} // namespace oracle
