// The oracle's long run: compares every program of a generated module and
// reports each mismatch with its seed; exits with 1 when any program differs.
//
//   oracle_compare --module M.so --image M.bin --programs M.programs --base 0x80100000
#include "file_io.h"
#include "oracle_comparison.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

// Scans for the key and returns the argument after it; the first match wins. The loop stops one
// short of the end, so a key given as the last argument, with no value, is reported as missing.
std::string option(int argc, char **argv, const std::string &key) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == "--" + key) return argv[i + 1];
    throw std::runtime_error("missing --" + key);
}

} // namespace

int main(int argc, char **argv) {
    try {
        // Base 0 lets std::stoul take the 0x prefix; text that is no number throws and ends in the
        // outer handler with exit code 2.
        const uint32_t base = static_cast<uint32_t>(std::stoul(option(argc, argv, "base"), nullptr, 0));
        const auto programs =
            oracle::parse_program_list(oracle::read_text_file(option(argc, argv, "programs")));
        const std::vector<uint8_t> image = oracle::read_file(option(argc, argv, "image"));
        // Both machines get the same image at the same base and are reused for every program in
        // the list.
        oracle::UnicornMachine unicorn;
        unicorn.load_code(base, image);
        oracle::TranslatedMachine translated(option(argc, argv, "module"), base);
        translated.load_code(base, image);

        size_t mismatches = 0;
        for (const oracle::ProgramRecord &program : programs) {
            std::vector<std::string> differences;
            // An exception from one program, such as a Unicorn run that never returns, counts as
            // that program's mismatch, and the loop goes on to the next.
            try {
                differences = oracle::compare_program(unicorn, translated, program);
            } catch (const std::runtime_error &e) {
                differences.push_back(e.what());
            }
            if (differences.empty()) continue;
            ++mismatches;
            std::printf("mismatch: seed %llu, entry 0x%08X, base register %u\n",
                        static_cast<unsigned long long>(program.seed), program.entry, program.base_register);
            for (const std::string &line : differences)
                std::printf("  %s\n", line.c_str());
        }
        std::printf("%zu programs compared, %zu mismatches\n", programs.size(), mismatches);
        // Exit code 1 means that programs differed; 2, below, means that the comparison itself
        // could not be carried out.
        return mismatches == 0 ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "oracle_compare: %s\n", e.what());
        return 2;
    }
}
