// The comparison of one program.
#include "oracle_comparison.h"

namespace oracle {

std::vector<std::string> compare_program(UnicornMachine &unicorn, TranslatedMachine &translated,
                                         const ProgramRecord &program) {
    const MachineState start = initial_state(program.seed, program.base_register);
    const MachineState expected = unicorn.run(program.entry, start, unicorn_instruction_limit);
    std::vector<std::string> differences =
        describe_differences(expected, translated.run(program.entry, start));
    for (const std::string &line :
         describe_differences(expected, translated.run(program.entry, start, bail_every)))
        differences.push_back("resumed after slice bails: " + line);
    return differences;
}

} // namespace oracle
