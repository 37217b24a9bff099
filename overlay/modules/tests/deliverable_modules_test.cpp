// The deliverable modules side by side, as the game runtime finds them: each answers the interface
// version, exports exactly the translated functions its tables list, carries its module name in the
// export directory (DLL), and no two return the same overlay_pair_id, the two builds of a pair included.
#include "module_host.h"

#include <map>
#include <set>

namespace psx_modules_test {
namespace {

// The func_ exports of every deliverable module.
const std::map<std::string, std::vector<std::string>> kFunctionExports = {
    {"ovl100-b", {"func_80100000", "func_80100004", "func_80100048", "func_801000CC"}},
    {"ovl10d-b", {"func_8010D004", "func_8010D048", "func_8010D0CC"}},
    {"ovl194-a",
     {"func_80194010", "func_80194200", "func_80194360", "func_80194500", "func_80194680", "func_80194800",
      "func_80194990", "func_80194B00", "func_80194CA0", "func_80194E40", "func_80194FE4", "func_80195020",
      "func_801950EC", "func_80195200", "func_80195400", "func_80195600", "func_80195800", "func_80195A00",
      "func_80195C04", "func_80195E68", "func_80196000", "func_801961C0", "func_80196380", "func_8019642C",
      "func_80196600", "func_80196780", "func_801968D4", "func_80196F00", "func_80197248", "func_801976CC",
      "func_80197B00", "func_80197C40", "func_80197D80", "func_80197EF8"}},
    {"ovl194-b",
     {"func_80194004", "func_80194080", "func_8019409C", "func_801942DC", "func_801943A4", "func_801943E4"}},
    {"ovl1c2-a", {"func_801C2030", "func_801C2228"}},
    {"ovl100-a", {"func_8010001C", "func_80100060", "func_801004B0"}},
    {"ovl10d-a", {"func_8010D01C", "func_8010D060", "func_8010D4B0"}},
};

std::vector<std::string> function_exports(const Module &module) {
    std::vector<std::string> names;
    for (const Function &function : module.functions())
        names.push_back(function.name);
    return names;
}

TEST(DeliverableModules, VersionExportsNameAndDistinctPairIds) {
    Host host;
    std::map<std::uint64_t, std::string> pair_ids;
    for (const ExemplarModule &files : kExemplarModules) {
        SCOPED_TRACE(files.name);
        const Module &module = host.load(files.module);
        EXPECT_EQ(module.abi_version(), 0x20023u);
        ASSERT_TRUE(kFunctionExports.count(files.name)) << "the module's exports are not listed here";
        EXPECT_EQ(function_exports(module), kFunctionExports.at(files.name));
#ifdef _WIN32
        // A point, the load base with its top byte cleared, an underscore, the eight identity digits.
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, ".%08X_", files.base & 0x00FFFFFFu);
        EXPECT_EQ(module.image_name().substr(0, 10), prefix);
        EXPECT_EQ(module.image_name().substr(18, 9), ".dll.tmp.");
#endif
        const auto [other, added] = pair_ids.emplace(module.pair_id(), files.name);
        EXPECT_TRUE(added) << "the same overlay_pair_id as " << other->second;
    }
    EXPECT_EQ(pair_ids.size(), std::size(kExemplarModules));
}

} // namespace
} // namespace psx_modules_test
