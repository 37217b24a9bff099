// The compiled programs of this build (overlay/oracle/compiled), one row each, as the build writes
// them into compiled_programs.h: the tests run over this table.
#pragma once

#include "compiled_programs.h"

#include <cstdint>
#include <ostream>

namespace oracle {

struct CompiledProgramFiles {
    const char *name; // the source's name and the optimisation level, as "interpreter_O2"
    const char *module;
    const char *image;    // code and read-only data, from image_base
    const char *data;     // the contents of .data, from data_base
    const char *analysis; // the translator's analysis of the module, as JSON
    uint32_t driver;      // the function the oracle calls
    uint32_t text_end;    // the end of the code; the read-only data follows
    uint32_t data_end;    // the end of .data and .bss
    uint32_t image_base;
    uint32_t data_base;
};

inline constexpr CompiledProgramFiles compiled_programs[] = {ORACLE_COMPILED_PROGRAMS};

// Found by gtest through the row's namespace.
inline void PrintTo(const CompiledProgramFiles &program, std::ostream *out) {
    *out << program.name;
}

// Test names: the program's own.
struct CompiledProgramName {
    template <class Info> std::string operator()(const Info &info) const { return info.param.name; }
};

} // namespace oracle
