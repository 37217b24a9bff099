// psx-translate end to end: outputs written only on success, replaced only when their content changes,
// errors placed at the manifest entry or image address at fault.
#include "mips_words.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace psx::translator {
namespace {

namespace fs = std::filesystem;
using namespace words;

class Cli : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("psx_translate_cli_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string &name, const std::string &content) {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    void write_image(const std::vector<uint32_t> &list) {
        const std::vector<uint8_t> bytes = image_of(list);
        write("overlay.bin", std::string(bytes.begin(), bytes.end()));
    }
    std::string read(const std::string &name) {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int translate() {
        const std::string command = std::string(PSX_TRANSLATE) + " --manifest " + (dir / "m.toml").string() +
                                    " --source " + (dir / "out.cpp").string() + " --analysis " +
                                    (dir / "out.json").string() + " 2>" + (dir / "stderr.txt").string();
        return std::system(command.c_str());
    }

    fs::path dir;
};

const char *const kManifest = "name = \"test\"\nload_base = 0x80100000\nimage = \"overlay.bin\"\n"
                              "entries = [0x80100000,\n           0x80100008]\n";

TEST_F(Cli, WritesBothOutputsAndLeavesUnchangedOnesAlone) {
    write("m.toml", kManifest);
    write_image({jr(ra), nop, jr(ra), nop});
    ASSERT_EQ(translate(), 0) << read("stderr.txt");
    EXPECT_NE(read("out.cpp").find("PSX_EXPORT uint32_t func_80100008(psx_cpu_context *ctx)"),
              std::string::npos);
    EXPECT_NE(read("out.json").find("\"name\": \"func_80100008\""), std::string::npos);

    const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir / "out.cpp", old_time);
    ASSERT_EQ(translate(), 0);
    EXPECT_EQ(fs::last_write_time(dir / "out.cpp"), old_time);
    EXPECT_FALSE(fs::exists(dir / "out.cpp.tmp"));
}

TEST_F(Cli, BadInputWritesNothingAndPointsAtTheFault) {
    struct Case {
        std::vector<uint32_t> words;
        std::string manifest;
        std::string where; // the start of the error line
    };
    const Case cases[] = {
        {{jr(ra), nop, syscall, jr(ra), nop},
         kManifest,
         (dir / "overlay.bin").string() + ": error: 0x80100008: instruction 0x0000000C"},
        {{jr(ra), nop, jr(ra), nop},
         std::string(kManifest).replace(std::string(kManifest).find("0x80100008"), 10, "0x8010000A"),
         (dir / "m.toml").string() + ":5:12: error: entry 0x8010000A is not a multiple of 4"},
        {{jr(ra), nop, jr(a0), nop, jr(ra), nop},
         std::string(kManifest) + "[[dispatch]]\nsite = 0x80100008\ntargets = [0x80100010]\n"
                                  "[[dispatch]]\nsite = 0x80100008\ntargets = [0x80100010]\n",
         (dir / "m.toml").string() + ":10:8: error: dispatch site 0x80100008 is listed twice"},
        {{jr(ra), nop, jr(a0), nop, jr(ra), nop},
         std::string(kManifest) + "[[dispatch]]\nsite = 0x80100008\ntargets = [0x80100010, 0x80100000]\n",
         (dir / "m.toml").string() + ":8:24: error: dispatch target 0x80100000 of the JR at 0x80100008 lies "
                                     "outside the function at 0x80100008"},
    };
    for (const Case &c : cases) {
        write("m.toml", c.manifest);
        write_image(c.words);
        EXPECT_NE(translate(), 0);
        EXPECT_EQ(read("stderr.txt").rfind(c.where, 0), 0u) << read("stderr.txt");
        EXPECT_FALSE(fs::exists(dir / "out.cpp"));
        EXPECT_FALSE(fs::exists(dir / "out.json"));
    }
}

} // namespace
} // namespace psx::translator
