// Collects instruction words at a fixed origin and resolves branch, jump and
// address labels once every label has its address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace oracle {

class Assembler {
  public:
    using Label = int;

    explicit Assembler(uint32_t origin) : origin_(origin) {}

    uint32_t here() const { return origin_ + 4 * static_cast<uint32_t>(words_.size()); }
    size_t size() const { return words_.size(); }

    void emit(uint32_t word) { words_.push_back(word); }

    Label new_label();
    void bind(Label label);

    // A conditional branch word whose 16-bit offset is filled in later.
    void emit_branch(uint32_t word_without_offset, Label target);
    // J to the label.
    void emit_jump(Label target);
    // The label's address as a data word (a jump table entry).
    void emit_address(Label target);
    // LUI and ADDIU words (immediate 0) that build the label's address: the
    // high half carries when the low half, sign-extended, is negative.
    void emit_high(uint32_t lui_word, Label target);
    void emit_low(uint32_t addiu_word, Label target);

    // The finished words; every label used must be bound.
    std::vector<uint32_t> finish() const;

  private:
    enum class FixupKind { branch, jump, address, high, low };
    struct Fixup {
        size_t index;
        Label target;
        FixupKind kind;
    };

    uint32_t origin_;
    std::vector<uint32_t> words_;
    std::vector<int64_t> label_index_;
    std::vector<Fixup> fixups_;
};

} // namespace oracle
