// Loading a module: the interface exports, the ABI check, the translated
// functions read from the image's own export names, base and extent.
#include <gtest/gtest.h>

#include "psx_host/module.h"

namespace psx_host {
namespace {

// Loads built test modules from disk and checks what Module reports about them. A good module must
// give its ABI version, pair id, translated functions, load base and extent, and look functions up
// by exact entry or by an address they hold. Unusable modules must raise a ModuleError whose text
// names the cause. The paths come from macros that the build has to define.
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
    // The vectors are compared in order, so the functions must come in ascending address order and
    // interface exports such as overlay_abi must not appear.
    EXPECT_EQ(listed(*module),
              (std::vector<std::pair<std::uint32_t, std::string>>{{0x80100010, "func_80100010"},
                                                                  {0x80100040, "func_80100040"},
                                                                  {0x80100050, "func_80100050"}}));
}

TEST(Module, LoadBaseAndExtent) {
    const auto module = Module::load(PSX_HOST_TEST_MODULE);
#if defined(_WIN32)
    // From the export directory's name, which carries the linker's temporary name after it.
    EXPECT_TRUE(module->image_name().starts_with(".00100000_7E57AB1E.dll.tmp.")) << module->image_name();
    EXPECT_EQ(module->load_base(), 0x80100000u);
#else
    // An ELF image has no such name: the lowest function stands for the base.
    EXPECT_EQ(module->load_base(), 0x80100010u);
#endif
    // With no extent given, the end is that of the 2 MB main RAM as seen from 0x80000000.
    EXPECT_EQ(module->extent().end, 0x80200000u);

    const auto placed = Module::load(PSX_HOST_TEST_MODULE, {.base = 0x80100000, .end = 0x80100100});
    EXPECT_EQ(placed->extent().begin, 0x80100000u);
    EXPECT_EQ(placed->extent().end, 0x80100100u);
    // The end is exclusive, so equal bounds describe an empty extent, which is refused.
    EXPECT_THROW(Module::load(PSX_HOST_TEST_MODULE, {.base = 0x80100000, .end = 0x80100000}), ModuleError);
}

TEST(Module, TheFunctionHoldingAnAddressIsTheGreatestEntryAtOrBelowIt) {
    const auto module = Module::load(PSX_HOST_TEST_MODULE, {.base = 0x80100000, .end = 0x80100100});
    // The lookup goes by entries and not by code length: func_80100050 has three words and ends
    // before 0x8010005C, yet it holds 0x801000FC because no later entry lies in between.
    const std::pair<std::uint32_t, std::optional<std::uint32_t>> cases[] = {
        {0x80100000, std::nullopt}, // inside the extent, below every function
        {0x8010000C, std::nullopt}, {0x80100010, 0x80100010},   {0x80100028, 0x80100010},
        {0x8010003C, 0x80100010},   {0x80100040, 0x80100040},   {0x8010004C, 0x80100040},
        {0x801000FC, 0x80100050},   {0x80100100, std::nullopt}, // past the extent
        {0x80026BE8, std::nullopt},
    };
    for (const auto &[address, holder] : cases) {
        const Function *found = module->function_holding(address);
        EXPECT_EQ(found ? std::optional(found->address) : std::nullopt, holder) << std::hex << address;
    }
    // 0x80100028 starts a block inside func_80100010, but function_at accepts function entries
    // alone.
    EXPECT_EQ(module->function_at(0x80100028), nullptr);
    ASSERT_NE(module->function_at(0x80100040), nullptr);
}

TEST(Module, RefusesModulesItCannotUseAndSaysWhy) {
    const std::pair<const char *, std::vector<std::string>> cases[] = {
        {PSX_HOST_OLD_ABI_MODULE, {PSX_HOST_OLD_ABI_MODULE, "0x00020022", "0x00020023"}},
        {PSX_HOST_INCOMPLETE_MODULE, {PSX_HOST_INCOMPLETE_MODULE, "overlay_init"}},
        {"no_such_module.dll", {"no_such_module.dll"}},
    };
    for (const auto &[path, told] : cases) {
        // The message has to be read, which EXPECT_THROW does not allow. An accepted module is
        // recorded as a failure and the loop goes on to the next case.
        try {
            Module::load(path);
            ADD_FAILURE() << path << " was accepted";
        } catch (const ModuleError &error) {
            for (const std::string &part : told)
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace psx_host
