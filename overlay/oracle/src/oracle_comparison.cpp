// The comparison of one program.
#include "oracle_comparison.h"

namespace oracle {

std::vector<std::string> compare_program(UnicornMachine &unicorn, TranslatedMachine &translated,
                                         const ProgramRecord &program) {
    const MachineState start = initial_state(program.seed, program.base_register);
    const MachineState expected = unicorn.run(program.entry, start, unicorn_instruction_limit);
    const MachineState actual = translated.run(program.entry, start);
    return describe_differences(expected, actual);
}

} // namespace oracle
