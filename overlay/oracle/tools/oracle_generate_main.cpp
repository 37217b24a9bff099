// Build-time tool: writes a module's worth of generated programs (the image
// the translator reads, and the program list the comparison reads).
//
//   oracle_generate (--seeds S1,S2,... | --first-seed N --count K) --base 0x80100000 --stride 1024
//                   --image OUT.bin --programs OUT.programs [--min-length L] [--max-length L]
#include "file_io.h"
#include "program_set.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads the command line as pairs of --key and value and stores each key without its dashes. A
// repeated key keeps its last value, and an unknown key is stored but not reported.
std::map<std::string, std::string> parse_arguments(int argc, char **argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (!key.starts_with("--")) throw std::runtime_error("unexpected argument " + key);
        args[key.substr(2)] = argv[i + 1];
    }
    // argc counts the program name, so complete pairs make it odd; an even count leaves a last key
    // without a value.
    if (argc % 2 == 0) throw std::runtime_error(std::string("missing value after ") + argv[argc - 1]);
    return args;
}

// The reference points into args and is valid only as long as that map lives.
const std::string &required(const std::map<std::string, std::string> &args, const std::string &key) {
    const auto it = args.find(key);
    if (it == args.end()) throw std::runtime_error("missing --" + key);
    return it->second;
}

// Base 0 accepts decimal and 0x forms, so --base 0x80100000 and --stride 1024 both work.
uint64_t number(const std::map<std::string, std::string> &args, const std::string &key) {
    return std::stoull(required(args, key), nullptr, 0);
}

// An explicit --seeds list wins over --first-seed and --count, which are then not read.
std::vector<uint64_t> seed_list(const std::map<std::string, std::string> &args) {
    std::vector<uint64_t> seeds;
    if (args.contains("seeds")) {
        const std::string &list = args.at("seeds");
        for (size_t start = 0; start < list.size();) {
            // With no comma left, find gives npos and min turns it into the list's length, so the
            // last seed ends there. For "5,16" the passes take [0, 1) and [2, 4).
            const size_t end = std::min(list.find(',', start), list.size());
            seeds.push_back(std::stoull(list.substr(start, end - start)));
            start = end + 1;
        }
    } else {
        seeds.resize(number(args, "count"));
        // Consecutive seeds: --first-seed 10 with --count 3 gives 10, 11 and 12.
        std::iota(seeds.begin(), seeds.end(), number(args, "first-seed"));
    }
    return seeds;
}

} // namespace

int main(int argc, char **argv) {
    try {
        const auto args = parse_arguments(argc, argv);
        const std::vector<uint64_t> seeds = seed_list(args);
        oracle::GeneratorOptions options;
        // A length option that is not given keeps the default in GeneratorOptions.
        if (args.contains("min-length"))
            options.min_length = static_cast<uint32_t>(number(args, "min-length"));
        if (args.contains("max-length"))
            options.max_length = static_cast<uint32_t>(number(args, "max-length"));

        // The whole set is built before either file is written, so a program too long for its
        // stride throws here and leaves earlier outputs as they were.
        const oracle::ProgramSet set =
            oracle::generate_program_set(seeds, static_cast<uint32_t>(number(args, "base")),
                                         static_cast<uint32_t>(number(args, "stride")), options);
        oracle::write_file(required(args, "image"), set.image);
        oracle::write_text_file(required(args, "programs"), oracle::format_program_list(set.programs));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "oracle_generate: %s\n", e.what());
        return 1;
    }
}
