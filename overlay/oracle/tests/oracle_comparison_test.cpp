// The oracle in CI: every program of one generated module, translated and
// run by the reference host, ends in the state Unicorn reaches from the same
// registers and memory. The build passes the module and its inputs in.
#include "file_io.h"
#include "oracle_comparison.h"
#include "report_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#ifndef ORACLE_MODULE_PATH
#error "the build names the module under test"
#endif

namespace oracle {

// Found by gtest through the record's namespace.
void PrintTo(const ProgramRecord &program, std::ostream *out) {
    *out << "entry 0x" << std::hex << program.entry;
}

namespace {

std::vector<ProgramRecord> programs_under_test() {
    return parse_program_list(read_text_file(ORACLE_PROGRAMS_PATH));
}

class OracleComparison : public testing::TestWithParam<ProgramRecord> {
  protected:
    static void SetUpTestSuite() {
        const std::vector<uint8_t> image = read_file(ORACLE_IMAGE_PATH);
        unicorn_ = std::make_unique<UnicornMachine>();
        unicorn_->load_code(ORACLE_LOAD_BASE, image);
        translated_ = std::make_unique<TranslatedMachine>(ORACLE_MODULE_PATH, ORACLE_LOAD_BASE);
        translated_->load_code(ORACLE_LOAD_BASE, image);
    }
    static void TearDownTestSuite() {
        translated_.reset();
        unicorn_.reset();
    }

    static std::unique_ptr<UnicornMachine> unicorn_;
    static std::unique_ptr<TranslatedMachine> translated_;
};

std::unique_ptr<UnicornMachine> OracleComparison::unicorn_;
std::unique_ptr<TranslatedMachine> OracleComparison::translated_;

TEST_P(OracleComparison, SameFinalState) {
    const std::vector<std::string> differences = compare_program(*unicorn_, *translated_, GetParam());
    EXPECT_TRUE(differences.empty()) << "program at " << std::hex << GetParam().entry << std::dec << ", seed "
                                     << GetParam().seed << ":\n"
                                     << report_lines(differences);
}

INSTANTIATE_TEST_SUITE_P(ORACLE_SUITE, OracleComparison, testing::ValuesIn(programs_under_test()),
                         [](const testing::TestParamInfo<ProgramRecord> &info) {
                             return "seed_" + std::to_string(info.param.seed);
                         });

} // namespace
} // namespace oracle
