// Loading a module: the interface exports, the ABI check, the translated
// functions read from the image's own export names, base and extent.
#include <gtest/gtest.h>

#include "psx_host/module.h"

namespace psx_host {
namespace {

std::vector<std::pair<std::uint32_t, std::string>> listed(const Module &module) {
    std::vector<std::pair<std::uint32_t, std::string>> functions;
    for (const Function &function : module.functions()) {
        EXPECT_NE(function.entry, nullptr);
        functions.emplace_back(function.address, function.name);
    }
    return functions;
}

TEST(Module, FindsExactlyTheTranslatedFunctionsAmongItsExports) {
    const auto module = Module::load(PSX_HOST_TEST_MODULE);
    EXPECT_EQ(module->abi_version(), PSX_OVERLAY_ABI_VERSION);
    EXPECT_EQ(module->pair_id(), 0x7E57AB1E00100000ull);
    EXPECT_EQ(listed(*module), (std::vector<std::pair<std::uint32_t, std::string>>{{0x80100010, "func_80100010"},
                                                                                 {0x80100040, "func_80100040"}}));
}

TEST(Module, LoadBaseAndExtent) {
    const auto module = Module::load(PSX_HOST_TEST_MODULE);
#if defined(_WIN32)
    // From the export directory's name.
    EXPECT_EQ(module->image_name(), ".00100000_7E57AB1E.dll");
    EXPECT_EQ(module->load_base(), 0x80100000u);
#else
    // An ELF image has no such name: the lowest function stands for the base.
    EXPECT_EQ(module->load_base(), 0x80100010u);
#endif
    EXPECT_EQ(module->extent().end, 0x80200000u);

    const auto placed = Module::load(PSX_HOST_TEST_MODULE, {.base = 0x80100000, .end = 0x80100100});
    EXPECT_EQ(placed->extent().begin, 0x80100000u);
    EXPECT_EQ(placed->extent().end, 0x80100100u);
    EXPECT_THROW(Module::load(PSX_HOST_TEST_MODULE, {.base = 0x80100000, .end = 0x80100000}), ModuleError);
}

TEST(Module, TheFunctionHoldingAnAddressIsTheGreatestEntryAtOrBelowIt) {
    const auto module = Module::load(PSX_HOST_TEST_MODULE, {.base = 0x80100000, .end = 0x80100100});
    const std::pair<std::uint32_t, std::optional<std::uint32_t>> cases[] = {
        {0x80100000, std::nullopt}, // inside the extent, below every function
        {0x8010000C, std::nullopt},
        {0x80100010, 0x80100010},
        {0x80100028, 0x80100010},
        {0x8010003C, 0x80100010},
        {0x80100040, 0x80100040},
        {0x801000FC, 0x80100040},
        {0x80100100, std::nullopt}, // past the extent
        {0x80026BE8, std::nullopt},
    };
    for (const auto &[address, holder] : cases) {
        const Function *found = module->function_holding(address);
        EXPECT_EQ(found ? std::optional(found->address) : std::nullopt, holder) << std::hex << address;
    }
    EXPECT_EQ(module->function_at(0x80100028), nullptr);
    ASSERT_NE(module->function_at(0x80100040), nullptr);
}

TEST(Module, RefusesAnotherAbiVersionAndSaysWhy) {
    try {
        Module::load(PSX_HOST_TEST_MODULE_OLD_ABI);
        FAIL() << "a module answering 0x20022 was accepted";
    } catch (const ModuleError &error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(PSX_HOST_TEST_MODULE_OLD_ABI), std::string::npos) << message;
        EXPECT_NE(message.find("0x00020022"), std::string::npos) << message;
        EXPECT_NE(message.find("0x00020023"), std::string::npos) << message;
    }
}

TEST(Module, AMissingFileIsAModuleErrorNamingIt) {
    try {
        Module::load("no_such_module.dll");
        FAIL() << "a missing module loaded";
    } catch (const ModuleError &error) {
        EXPECT_NE(std::string(error.what()).find("no_such_module.dll"), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace psx_host
