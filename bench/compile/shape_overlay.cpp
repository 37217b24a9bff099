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

namespace {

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

uint32_t r_type(uint32_t rs, uint32_t rt, uint32_t rd, uint32_t sa, uint32_t funct) {
    return rs << 21 | rt << 16 | rd << 11 | sa << 6 | funct;
}

uint32_t i_type(uint32_t op, uint32_t rs, uint32_t rt, uint32_t imm) {
    return op << 26 | rs << 21 | rt << 16 | (imm & 0xFFFFu);
}

constexpr uint32_t kNop = 0;

// Registers the code computes in, and the ones it addresses memory through (sp, gp, a0-a3, s0-s3).
uint32_t work_register(Random &random) {
    return random.between(2, 25);
}
uint32_t base_register(Random &random) {
    static constexpr uint32_t bases[] = {29, 28, 4, 5, 6, 7, 16, 17, 18, 19};
    return bases[random.below(sizeof bases / sizeof bases[0])];
}

uint32_t alu_instruction(Random &random) {
    static constexpr uint32_t r_functs[] = {0x21, 0x21, 0x23, 0x24, 0x25, 0x25, 0x26, 0x27, 0x2A, 0x2B};
    static constexpr uint32_t i_ops[] = {0x09, 0x09, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E};
    static constexpr uint32_t shift_functs[] = {0x00, 0x00, 0x02, 0x03};
    const uint32_t d = work_register(random), s = work_register(random), t = work_register(random);
    switch (random.below(10)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return r_type(s, t, d, 0, r_functs[random.below(std::size(r_functs))]);
    case 4:
    case 5:
    case 6:
        return i_type(i_ops[random.below(std::size(i_ops))], s, d, random.below(0x10000));
    case 7:
    case 8:
        return r_type(0, t, d, random.between(1, 31), shift_functs[random.below(std::size(shift_functs))]);
    default:
        return i_type(0x0F, 0, d, random.below(0x10000)); // lui
    }
}

uint32_t memory_instruction(Random &random, bool store) {
    static constexpr uint32_t loads[] = {0x23, 0x23, 0x23, 0x21, 0x25, 0x20, 0x24};
    static constexpr uint32_t stores[] = {0x2B, 0x2B, 0x29, 0x28};
    const uint32_t op =
        store ? stores[random.below(std::size(stores))] : loads[random.below(std::size(loads))];
    return i_type(op, base_register(random), work_register(random), random.below(0x400) * 4);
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
        out.push_back(kNop);
    else if (roll < 98)
        out.push_back(
            r_type(work_register(random), work_register(random), 0, 0, random.chance(50) ? 0x18 : 0x19));
    else if (roll < 99)
        out.push_back(r_type(work_register(random), work_register(random), 0, 0, 0x1A)); // div
    else
        out.push_back(r_type(0, 0, work_register(random), 0, random.chance(50) ? 0x10 : 0x12));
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
    const uint32_t offset = (target - (from + 4)) / 4;
    switch (random.below(6)) {
    case 0:
        return i_type(0x04, rs, rt, offset); // beq
    case 1:
    case 2:
        return i_type(0x05, rs, rt, offset); // bne
    case 3:
        return i_type(0x06, rs, 0, offset); // blez
    case 4:
        return i_type(0x07, rs, 0, offset); // bgtz
    default:
        return i_type(0x01, rs, random.below(2), offset); // bltz, bgez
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
            words.push_back(3u << 26 | ((0x80030000u + random.below(0x10000) * 4) >> 2 & 0x03FFFFFFu)); // jal
        } else {
            branches.push_back({words.size(), pc});
            words.push_back(0);
        }
        words.push_back(random.chance(40) ? kNop : alu_instruction(random)); // delay slot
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
        words[branch.index] =
            branch_to(random, branch.from, target, work_register(random), work_register(random));
    }
    words.push_back(r_type(31, 0, 0, 0, 0x08)); // jr ra
    words.push_back(kNop);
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
