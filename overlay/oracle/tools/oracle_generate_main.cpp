// Build-time tool: writes a module's worth of generated programs (the image
// the translator reads, and the program list the comparison reads).
//
//   oracle_generate --first-seed N --count K --base 0x80100000 --image out.bin --programs out.programs
#include "program_set.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Writes through a temporary file, so an interrupted build leaves no partial output.
void write_file(const std::filesystem::path &path, const void *data, size_t size) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);
}

std::map<std::string, std::string> parse_arguments(int argc, char **argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (!key.starts_with("--"))
            throw std::runtime_error("unexpected argument " + key);
        args[key.substr(2)] = argv[i + 1];
    }
    if (argc % 2 == 0)
        throw std::runtime_error(std::string("missing value after ") + argv[argc - 1]);
    return args;
}

const std::string &required(const std::map<std::string, std::string> &args, const std::string &key) {
    const auto it = args.find(key);
    if (it == args.end())
        throw std::runtime_error("missing --" + key);
    return it->second;
}

uint64_t number(const std::map<std::string, std::string> &args, const std::string &key) {
    return std::stoull(required(args, key), nullptr, 0);
}

} // namespace

int main(int argc, char **argv) {
    try {
        const auto args = parse_arguments(argc, argv);
        std::vector<uint64_t> seeds(number(args, "count"));
        std::iota(seeds.begin(), seeds.end(), number(args, "first-seed"));
        oracle::GeneratorOptions options;
        if (args.contains("min-length"))
            options.min_length = static_cast<uint32_t>(number(args, "min-length"));
        if (args.contains("max-length"))
            options.max_length = static_cast<uint32_t>(number(args, "max-length"));

        const oracle::ProgramSet set =
            oracle::generate_program_set(seeds, static_cast<uint32_t>(number(args, "base")), options);
        write_file(required(args, "image"), set.image.data(), set.image.size());
        const std::string list = oracle::format_program_list(set.programs);
        write_file(required(args, "programs"), list.data(), list.size());
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "oracle_generate: %s\n", e.what());
        return 1;
    }
}
