// The deliverable modules of this build, from the list the build writes: name, built module, the fixture
// image it was translated from, its manifest and its load base.
#pragma once

#include "exemplar_module_files.h"

#include <cstdint>

namespace psx_modules_test {

struct ExemplarModule {
    const char *name;
    const char *module;
    const char *image;
    const char *manifest;
    std::uint32_t base;
};

inline constexpr ExemplarModule kExemplarModules[] = {PSX_EXEMPLAR_MODULE_LIST};

} // namespace psx_modules_test
