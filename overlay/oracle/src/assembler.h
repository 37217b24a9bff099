// Collects instruction words at a fixed origin and resolves branch and jump
// labels once every label has its address.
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

    // The finished words; every label used must be bound.
    std::vector<uint32_t> finish() const;

  private:
    struct Fixup {
        size_t index;
        Label target;
        bool jump;
    };

    uint32_t origin_;
    std::vector<uint32_t> words_;
    std::vector<int64_t> label_index_;
    std::vector<Fixup> fixups_;
};

} // namespace oracle
