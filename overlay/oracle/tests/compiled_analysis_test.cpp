// The translator's analysis of each compiled module (its JSON, as the build wrote it): every register
// jump that is not a return gets a dispatch list, and from the image, since the manifests list none.
// In these programs every such jump reads a jump table of its function: none of them calls through a
// pointer in tail position (their sources say so), so each needs a list. The jumps are found in the
// image's code, apart from the translator, so a jump that the analysis leaves out counts as well.
#include "compiled_program_files.h"
#include "file_io.h"
#include "psx_common/hex_text.h"
#include "psx_common/mips_encoding.h"
#include "report_lines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace oracle {
namespace {

// The JR words through a register other than ra in [base, text_end) of the image, by address.
std::map<uint32_t, uint32_t> register_jumps(const std::vector<uint8_t> &image, uint32_t base,
                                            uint32_t text_end) {
    std::map<uint32_t, uint32_t> jumps;
    for (uint32_t at = base; at + 4 <= text_end && at - base + 4 <= image.size(); at += 4) {
        const size_t i = at - base;
        const uint32_t word =
            image[i] | image[i + 1] << 8 | image[i + 2] << 16 | static_cast<uint32_t>(image[i + 3]) << 24;
        const bool jr = word >> 26 == psx::mips::op_special && (word & 63) == psx::mips::fn_jr;
        if (jr && (word >> 21 & 31) != psx::mips::ra) jumps[at] = word;
    }
    return jumps;
}

uint32_t address_of(const nlohmann::json &text) {
    return static_cast<uint32_t>(std::stoul(text.get<std::string>(), nullptr, 16));
}

// Each dispatch site of the analysis, with the function that holds it and where its list came from.
struct ListedSite {
    std::string function;
    std::string source;
};

std::multimap<uint32_t, ListedSite> dispatch_sites(const nlohmann::json &analysis) {
    std::multimap<uint32_t, ListedSite> sites;
    for (const nlohmann::json &function : analysis.at("functions")) {
        if (!function.contains("dispatch_sites")) continue; // a trampoline has no body
        for (const nlohmann::json &site : function.at("dispatch_sites"))
            sites.insert({address_of(site.at("site")),
                          {function.at("name").get<std::string>(), site.at("source").get<std::string>()}});
    }
    return sites;
}

// One line per register jump without a list from the image; empty when every jump has one.
std::vector<std::string> jumps_without_image_lists(const std::map<uint32_t, uint32_t> &jumps,
                                                   const std::multimap<uint32_t, ListedSite> &sites) {
    std::vector<std::string> problems;
    for (const auto &[at, word] : jumps) {
        const std::string jump = "the register jump at " + psx::hex8(at) + " (" + psx::hex8(word) + ")";
        const auto [first, last] = sites.equal_range(at);
        if (first == last) problems.push_back(jump + " has no dispatch list");
        for (auto site = first; site != last; ++site)
            if (site->second.source != "image")
                problems.push_back(jump + " in " + site->second.function + " takes its list from the " +
                                   site->second.source + ", not the image");
    }
    return problems;
}

class CompiledAnalysis : public testing::TestWithParam<CompiledProgramFiles> {};

TEST_P(CompiledAnalysis, EveryRegisterJumpGetsItsListFromTheImage) {
    const CompiledProgramFiles &program = GetParam();
    const nlohmann::json analysis = nlohmann::json::parse(read_text_file(program.analysis));
    const auto jumps = register_jumps(read_file(program.image), program.image_base, program.text_end);
    const std::vector<std::string> missing = jumps_without_image_lists(jumps, dispatch_sites(analysis));
    EXPECT_TRUE(missing.empty()) << program.name << ":\n" << report_lines(missing);
}

INSTANTIATE_TEST_SUITE_P(Compiled, CompiledAnalysis, testing::ValuesIn(compiled_programs),
                         CompiledProgramName());

} // namespace
} // namespace oracle
