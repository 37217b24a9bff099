// A host with the stand-in test module loaded and initialised.
#pragma once

#include <gtest/gtest.h>

#include "psx_host/host.h"

namespace psx_host {

class TestModuleHost : public testing::Test {
  protected:
    void SetUp() override {
        module = &host.load(PSX_HOST_TEST_MODULE);
        host.init(*module);
        ctx.gpr[29] = 0x801FFF00; // sp
        ctx.gpr[16] = 0x80010000; // s0
        ctx.gpr[31] = 0x80030000; // the caller in the main program
    }

    const Function &function(std::uint32_t address) const {
        const Function *found = module->function_at(address);
        if (!found) throw std::logic_error("the test module has no such function");
        return *found;
    }

    Host host;
    psx_cpu_context &ctx = host.context();
    Module *module = nullptr;
};

} // namespace psx_host
