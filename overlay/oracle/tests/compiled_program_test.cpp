// The compiled programs in the oracle: each driver, called on both machines with the program's data in
// RAM outside its image and its stack above the data, runs through its calls and returns to the same
// registers, HI, LO and data area (its .data, .bss and stack) on our side as on Unicorn's.
#include "compiled_program_files.h"
#include "file_io.h"
#include "oracle_comparison.h"
#include "oracle_layout.h"
#include "report_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace oracle {
namespace {

// Any seed: the registers a driver does not read must only come back the same on both sides.
constexpr uint64_t register_seed = 15;

class CompiledProgram : public testing::TestWithParam<CompiledProgramFiles> {};

TEST_P(CompiledProgram, EndsAsOnUnicorn) {
    const CompiledProgramFiles &program = GetParam();
    // The build's layout of the program is the oracle's.
    ASSERT_EQ(program.image_base, code_base);
    ASSERT_EQ(program.data_base, data_begin);
    ASSERT_LE(program.data_end, stack_floor) << "the program's .data and .bss reach its stack";

    const std::vector<uint8_t> image = read_file(program.image);
    UnicornMachine unicorn;
    unicorn.load_code(code_base, image);
    TranslatedMachine translated(program.module, code_base);
    translated.load_code(code_base, image);

    const MachineState start = call_state(register_seed, read_file(program.data));
    const std::vector<std::string> differences = compare_call(unicorn, translated, program.driver, start);
    EXPECT_TRUE(differences.empty()) << program.name << ":\n" << report_lines(differences);
}

INSTANTIATE_TEST_SUITE_P(Compiled, CompiledProgram, testing::ValuesIn(compiled_programs),
                         CompiledProgramName());

} // namespace
} // namespace oracle
