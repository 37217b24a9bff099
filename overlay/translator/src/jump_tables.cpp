// Deriving a register jump's dispatch list from the image: the switch statements of the game's code
// read a code address from a table and jump through it. The translator recognises the shape
//     sltiu c, k, N        the bound: k < N cases
//     ...  sll i, k, 2     the case number as a word offset
//     lui q, hi ; addiu t, q, lo     the table's base
//     addu p, i, t         (either order)
//     lw r, 0(p)           the table entry
//     jr r
// within a few instructions before the JR, and reads the N words of the table when they lie in the image.
#include "analysis_internal.h"
#include "psx_translator/op_table.h"

#include <algorithm>

namespace psx::translator {
namespace {

// How far before the JR the shape may begin.
constexpr uint32_t kWindowWords = 16;

class ShapeReader {
  public:
    ShapeReader(const ImageView &image, const Body &body, uint32_t site)
        : image_(image),
          lowest_(std::max(body.entry, site >= 4 * kWindowWords ? site - 4 * kWindowWords : 0)) {}

    // The nearest instruction before `before` that writes reg, when it is of the given kind.
    std::optional<std::pair<uint32_t, Instruction>> writer(unsigned reg, uint32_t before, Kind kind) const {
        for (uint32_t at = before; at > lowest_;) {
            at -= 4;
            const Instruction in = instruction_at(image_, at);
            if (destination(op_row(in.kind), in) != reg) continue;
            if (in.kind != kind) return std::nullopt;
            return std::pair{at, in};
        }
        return std::nullopt;
    }

    // The table base that t holds at `before`: an ADDIU of the low half onto a LUI of the high half.
    std::optional<uint32_t> table_base(unsigned t, uint32_t before) const {
        const auto low = writer(t, before, Kind::Addiu);
        if (!low) return std::nullopt;
        const auto high = writer(low->second.rs(), low->first, Kind::Lui);
        if (!high) return std::nullopt;
        return (high->second.imm_zero() << 16) + low->second.imm_signed();
    }

    // The number of cases: an SLTIU on k before the SLL that scales it, with k unchanged in between.
    std::optional<uint32_t> case_count(unsigned k, uint32_t scale_at) const {
        for (uint32_t at = scale_at; at > lowest_;) {
            at -= 4;
            const Instruction in = instruction_at(image_, at);
            if (in.kind == Kind::Sltiu && in.rs() == k) return in.imm_signed();
            if (destination(op_row(in.kind), in) == k) return std::nullopt;
        }
        return std::nullopt;
    }

    // Base and case count of the table that i and t index at `before` (i the scaled case number).
    std::optional<std::pair<uint32_t, uint32_t>> table(unsigned i, unsigned t, uint32_t before) const {
        const auto scale = writer(i, before, Kind::Sll);
        if (!scale || scale->second.sa() != 2) return std::nullopt;
        const std::optional<uint32_t> base = table_base(t, before);
        const std::optional<uint32_t> count = case_count(scale->second.rt(), scale->first);
        if (!base || !count || *count == 0) return std::nullopt;
        return std::pair{*base, *count};
    }

  private:
    const ImageView &image_;
    uint32_t lowest_;
};

} // namespace

std::optional<std::vector<uint32_t>> jump_table_targets(const ImageView &image, const Body &body,
                                                        uint32_t site) {
    const Instruction jr = instruction_at(image, site);
    const ShapeReader shape(image, body, site);
    const auto load = shape.writer(jr.rs(), site, Kind::Lw);
    if (!load || load->second.imm_zero() != 0) return std::nullopt;
    const auto sum = shape.writer(load->second.rs(), load->first, Kind::Addu);
    if (!sum) return std::nullopt;
    const unsigned x = sum->second.rs(), y = sum->second.rt();
    auto table = shape.table(x, y, sum->first);
    if (!table) table = shape.table(y, x, sum->first);
    if (!table) return std::nullopt;

    const auto [base, count] = *table;
    const uint64_t end = uint64_t{base} + 4 * uint64_t{count};
    if (base % 4 != 0 || base < image.base() || end > image.end()) return std::nullopt;
    std::vector<uint32_t> targets;
    for (uint32_t address = base; address < end; address += 4)
        targets.push_back(image.word(address));
    std::sort(targets.begin(), targets.end()); // cases that share their code list it once
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    return targets;
}

} // namespace psx::translator
