// Writes an overlay image and its manifest shaped like the game's code, for measuring how long translated
// modules take to compile: functions of tens to a few hundred instructions (or all of one size), blocks of
// 1 to 158 instructions closed by a branch or a call, ALU work with loads, stores and now and then a
// multiply or divide. The code is valid input for the translator; it is compiled, never run.
//
//   shape_overlay --image OUT.bin --manifest OUT.toml --instructions N [--function-size S] [--seed X]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "psx_common/mips_encoding.h"

namespace {

using namespace psx::mips;

constexpr uint32_t kLoadBase = 0x80100000u;

// splitmix64: the same sequence on every platform and standard library.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
    uint32_t between(uint32_t lo, uint32_t hi) { return lo + below(hi - lo + 1); }
    bool chance(uint32_t percent) { return below(100) < percent; }

  private:
    uint64_t state_;
};

// Registers the code computes in, and the ones it addresses memory through (sp, gp, a0-a3, s0-s3).
uint32_t work_register(Random &random) {
    return random.between(2, 25);
}
uint32_t base_register(Random &random) {
    static constexpr uint32_t bases[] = {29, 28, 4, 5, 6, 7, 16, 17, 18, 19};
    return bases[random.below(sizeof bases / sizeof bases[0])];
}

// Where an instruction draws more than one field, each draw stands in a statement of its own, in the order
// the overlays measured so far were made with: a call's arguments may be evaluated in any order.
uint32_t alu_instruction(Random &random) {
    static constexpr uint32_t r_functs[] = {fn_addu, fn_addu, fn_subu, fn_and, fn_or,
                                            fn_or,   fn_xor,  fn_nor,  fn_slt, fn_sltu};
    static constexpr uint32_t i_ops[] = {op_addiu, op_addiu, op_addiu, op_slti,
                                         op_sltiu, op_andi,  op_ori,   op_xori};
    static constexpr uint32_t shift_functs[] = {fn_sll, fn_sll, fn_srl, fn_sra};
    const uint32_t d = work_register(random), s = work_register(random), t = work_register(random);
    switch (random.below(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return r_type(r_functs[random.below(std::size(r_functs))], s, t, d);
    case 4:
    case 5:
    case 6: {
        const uint32_t imm = random.below(0x10000);
        return i_type(i_ops[random.below(std::size(i_ops))], s, d, imm);
    }
    case 7:
    case 8: {
        const uint32_t funct = shift_functs[random.below(std::size(shift_functs))];
        return r_type(funct, 0, t, d, random.between(1, 31));
    }
    default:
        return lui(d, random.below(0x10000));
    }
}

uint32_t memory_instruction(Random &random, bool store) {
    static constexpr uint32_t loads[] = {op_lw, op_lw, op_lw, op_lh, op_lhu, op_lb, op_lbu};
    static constexpr uint32_t stores[] = {op_sw, op_sw, op_sh, op_sb};
    const uint32_t op =
        store ? stores[random.below(std::size(stores))] : loads[random.below(std::size(loads))];
    const uint32_t offset = random.below(0x400) * 4;
    const uint32_t rt = work_register(random);
    return i_type(op, base_register(random), rt, offset);
}

// MULT, MULTU or DIV of two work registers.
uint32_t multiply(Random &random, uint32_t funct) {
    const uint32_t rt = work_register(random);
    return r_type(funct, work_register(random), rt, 0);
}

// One instruction of a block's body, in roughly the game's proportions.
void body_instruction(Random &random, std::vector<uint32_t> &out) {
    const uint32_t roll = random.below(100);
    if (roll < 55)
        out.push_back(alu_instruction(random));
    else if (roll < 77)
        out.push_back(memory_instruction(random, false));
    else if (roll < 89)
        out.push_back(memory_instruction(random, true));
    else if (roll < 97)
        out.push_back(nop);
    else if (roll < 98)
        out.push_back(multiply(random, random.chance(50) ? fn_mult : fn_multu));
    else if (roll < 99)
        out.push_back(multiply(random, fn_div));
    else {
        const uint32_t funct = random.chance(50) ? fn_mfhi : fn_mflo;
        out.push_back(r_type(funct, 0, 0, work_register(random)));
    }
}

// Most blocks are short; a few are long straight runs.
uint32_t block_length(Random &random) {
    if (random.chance(3)) return random.between(30, 158);
    uint32_t length = 1;
    while (length < 30 && !random.chance(17))
        ++length;
    return length;
}

uint32_t branch_to(Random &random, uint32_t from, uint32_t target, uint32_t rs, uint32_t rt) {
    const uint32_t offset = branch_offset(from, target);
    switch (random.below(6)) {
    case 0:
        return i_type(op_beq, rs, rt, offset);
    case 1:
    case 2:
        return i_type(op_bne, rs, rt, offset);
    case 3:
        return i_type(op_blez, rs, 0, offset);
    case 4:
        return i_type(op_bgtz, rs, 0, offset);
    default:
        return i_type(op_regimm, rs, random.below(2), offset); // bltz, bgez
    }
}

// One function of about `size` instructions at `entry`: blocks closed by a conditional branch to another
// block start of the function (forward mostly) or by a call, and JR ra with its delay slot at the end.
std::vector<uint32_t> make_function(Random &random, uint32_t entry, uint32_t size) {
    std::vector<uint32_t> words;
    std::vector<uint32_t> block_starts{entry};
    struct PendingBranch {
        size_t index;
        uint32_t from;
    };
    std::vector<PendingBranch> branches;
    while (words.size() + 2 < size) {
        const uint32_t length = std::max<uint32_t>(block_length(random), 2);
        for (uint32_t i = 0; i + 2 < length && words.size() + 4 < size; ++i)
            body_instruction(random, words);
        const uint32_t pc = entry + static_cast<uint32_t>(words.size()) * 4;
        if (random.chance(22)) {
            words.push_back(jal(0x80030000u + random.below(0x10000) * 4));
        } else {
            branches.push_back({words.size(), pc});
            words.push_back(0);
        }
        words.push_back(random.chance(40) ? nop : alu_instruction(random)); // delay slot
        block_starts.push_back(entry + static_cast<uint32_t>(words.size()) * 4);
    }
    block_starts.pop_back(); // the address after the last block is the closing JR ra, not a target
    for (const PendingBranch &branch : branches) {
        // A quarter of the branches go back (loops), the rest forward.
        const auto after = std::upper_bound(block_starts.begin(), block_starts.end(), branch.from);
        const bool backward = random.chance(25) || after == block_starts.end();
        const auto first = backward ? block_starts.begin() : after;
        const auto last = backward ? after : block_starts.end();
        const uint32_t target = first[random.below(static_cast<uint32_t>(last - first))];
        const uint32_t rt = work_register(random);
        const uint32_t rs = work_register(random);
        words[branch.index] = branch_to(random, branch.from, target, rs, rt);
    }
    words.push_back(jr(ra));
    words.push_back(nop);
    return words;
}

// Sizes spread evenly on a log scale from 16 to 500 instructions, unless one size is asked for.
uint32_t function_size(Random &random, uint32_t fixed) {
    if (fixed) return fixed;
    const double t = static_cast<double>(random.below(1000)) / 1000.0;
    return static_cast<uint32_t>(16.0 * std::exp(t * std::log(500.0 / 16.0)));
}

struct Options {
    std::string image, manifest;
    uint32_t instructions = 25000, function_size = 0;
    uint64_t seed = 1;
};

Options parse(int argc, char **argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--image")
            options.image = value;
        else if (key == "--manifest")
            options.manifest = value;
        else if (key == "--instructions")
            options.instructions = static_cast<uint32_t>(std::stoul(value));
        else if (key == "--function-size")
            options.function_size = static_cast<uint32_t>(std::stoul(value));
        else if (key == "--seed")
            options.seed = std::stoull(value);
        else
            throw std::runtime_error("unknown option " + key);
    }
    if (argc % 2 == 0 || options.image.empty() || options.manifest.empty())
        throw std::runtime_error("usage: shape_overlay --image OUT.bin --manifest OUT.toml --instructions N "
                                 "[--function-size S] [--seed X]");
    return options;
}

} // namespace

int main(int argc, char **argv) {
    try {
        const Options options = parse(argc, argv);
        Random random(options.seed);
        std::vector<uint32_t> image;
        std::string entries;
        while (image.size() < options.instructions) {
            const uint32_t entry = kLoadBase + static_cast<uint32_t>(image.size()) * 4;
            const std::vector<uint32_t> function =
                make_function(random, entry, function_size(random, options.function_size));
            image.insert(image.end(), function.begin(), function.end());
            char line[32];
            std::snprintf(line, sizeof line, "  0x%08X,\n", entry);
            entries += line;
        }
        std::ofstream bin(options.image, std::ios::binary);
        for (uint32_t word : image) {
            const unsigned char bytes[4] = {
                static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
            bin.write(reinterpret_cast<const char *>(bytes), 4);
        }
        std::ofstream toml(options.manifest);
        toml << "name = \"shape\"\nload_base = 0x80100000\nentries = [\n" << entries << "]\n";
        if (!bin || !toml)
            throw std::runtime_error("cannot write " + options.image + " or " + options.manifest);
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "shape_overlay: %s\n", e.what());
        return 1;
    }
}
