// psx-translate end to end: outputs written only on success and all at once, replaced only when their
// content changes, never over an input, another output or anything but a regular file; errors placed at
// the manifest entry or image address at fault, or naming the file and the reason.
#include "psx_common/mips_encoding.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace psx::translator {
namespace {

namespace fs = std::filesystem;
using namespace mips;

const char *const kManifest = "name = \"test\"\nload_base = 0x80100000\nimage = \"overlay.bin\"\n"
                              "entries = [0x80100000,\n           0x80100008]\n";
const char *const kOutputs = " --source out.cpp --analysis out.json";

class Cli : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("psx_translate_cli_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        write("m.toml", kManifest);
        write_image({jr(ra), nop, jr(ra), nop});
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
    // Runs psx-translate in the test's folder, after the shell commands of setup (in a mount namespace of
    // its own when isolated), with stderr in stderr.txt. The timeout ends a run that blocks on a read.
    int run(const std::string &arguments, const std::string &setup = "", bool isolated = false) {
        const std::string translate =
            setup + (setup.empty() ? "" : " && ") + "exec timeout 60 " + PSX_TRANSLATE + " " + arguments;
        const std::string command = "cd " + dir.string() + " && " +
                                    (isolated ? "unshare -m sh -c '" + translate + "'" : translate) +
                                    " >stdout.txt 2>stderr.txt";
        return std::system(command.c_str());
    }
    int translate() { return run(std::string("--manifest m.toml") + kOutputs); }
    // The names in the test's folder (or a folder in it), but for stdout.txt and stderr.txt.
    std::set<std::string> listing(const std::string &folder = ".") {
        std::set<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(dir / folder))
            if (!entry.path().filename().string().starts_with("std"))
                names.insert(entry.path().filename().string());
        return names;
    }
    void expect_error(const std::string &message) {
        EXPECT_NE(read("stderr.txt").find("psx-translate: error: " + message), std::string::npos)
            << read("stderr.txt");
    }

    fs::path dir;
};

TEST_F(Cli, WritesBothOutputsAndLeavesUnchangedOnesAlone) {
    ASSERT_EQ(translate(), 0) << read("stderr.txt");
    EXPECT_NE(read("out.cpp").find("PSX_EXPORT uint32_t func_80100008(psx_cpu_context *ctx)"),
              std::string::npos);
    EXPECT_NE(read("out.json").find("\"name\": \"func_80100008\""), std::string::npos);

    const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(dir / "out.cpp", old_time);
    ASSERT_EQ(translate(), 0);
    EXPECT_EQ(fs::last_write_time(dir / "out.cpp"), old_time);
    EXPECT_EQ(listing(), (std::set<std::string>{"m.toml", "overlay.bin", "out.cpp", "out.json"}));

    // A change of the same size, in its last byte, is still a change.
    const std::string source = read("out.cpp");
    write("out.cpp", source.substr(0, source.size() - 1) + "x");
    ASSERT_EQ(translate(), 0);
    EXPECT_EQ(read("out.cpp"), source);
}

TEST_F(Cli, BadInputWritesNothingAndPointsAtTheFault) {
    struct Case {
        std::vector<uint32_t> words;
        std::string manifest;
        std::string where;     // the start of the error line
        std::string tail = ""; // bytes after the image's words
    };
    const Case cases[] = {
        {{jr(ra), nop, syscall, jr(ra), nop},
         kManifest,
         "overlay.bin: error: 0x80100008: instruction 0x0000000C"},
        {{jr(ra), nop, jr(ra), nop},
         std::string(kManifest).replace(std::string(kManifest).find("0x80100008"), 10, "0x8010000A"),
         "m.toml:5:12: error: entry 0x8010000A is not a multiple of 4"},
        {{jr(ra), nop, jr(a0), nop, jr(ra), nop},
         std::string(kManifest) + "[[dispatch]]\nsite = 0x80100008\ntargets = [0x80100010]\n"
                                  "[[dispatch]]\nsite = 0x80100008\ntargets = [0x80100010]\n",
         "m.toml:10:8: error: dispatch site 0x80100008 is listed twice"},
        {{jr(ra), nop, jr(a0), nop, jr(ra), nop},
         std::string(kManifest) + "[[dispatch]]\nsite = 0x80100008\ntargets = [0x80100010, 0x80100000]\n",
         "m.toml:8:24: error: dispatch target 0x80100000 of the JR at 0x80100008 lies "
         "outside the function at 0x80100008"},
        {{jr(ra), nop, jr(ra), nop},
         std::string(kManifest).replace(std::string(kManifest).find("0x80100000"), 10, "0x80100002"),
         "psx-translate: error: m.toml:2:13: load_base 0x80100002 is not a multiple of 4"},
        {{jr(ra), nop, jr(ra), nop},
         kManifest,
         "overlay.bin: error: the image ends in 2 bytes at 0x80100010 that make no whole word",
         std::string(2, '\0')},
    };
    for (const Case &c : cases) {
        write("m.toml", c.manifest);
        write_image(c.words);
        std::ofstream(dir / "overlay.bin", std::ios::binary | std::ios::app) << c.tail;
        EXPECT_NE(translate(), 0);
        EXPECT_EQ(read("stderr.txt").rfind(c.where, 0), 0u) << read("stderr.txt");
        EXPECT_FALSE(fs::exists(dir / "out.cpp"));
        EXPECT_FALSE(fs::exists(dir / "out.json"));
    }
}

// What the build reads of a manifest when it configures, while the image may not exist yet.
TEST_F(Cli, WarnsOfEachRegisterJumpWithoutAList) {
    // A switch whose table lies in the main program's RAM, outside the image, and a jump through a register
    // nothing tells of.
    write("m.toml", "name = \"test\"\nload_base = 0x80100000\nimage = \"overlay.bin\"\n"
                    "entries = [0x80100000, 0x8010002C]\n");
    write_image({sltiu(v0, a0, 2), beq(v0, zero, 0x80100004, 0x80100024), sll(v0, a0, 2), lui(at, 0x8001),
                 addu(at, at, v0), lw(v0, 0, at), nop, jr(v0), nop, jr(ra), nop, // 0x00
                 jr(a1), nop});                                                  // 0x2C
    ASSERT_EQ(translate(), 0) << read("stderr.txt");
    EXPECT_EQ(
        read("stderr.txt"),
        "overlay.bin: warning: the JR at 0x8010001C through v0 keeps no dispatch list (its table lies "
        "outside the image): where it can reach an address inside a block, give its targets in a "
        "[[dispatch]] "
        "table of m.toml\n"
        "overlay.bin: warning: the JR at 0x8010002C through a1 keeps no dispatch list (no jump-table shape "
        "found): where it can reach an address inside a block, give its targets in a [[dispatch]] table of "
        "m.toml\n");
    EXPECT_NE(
        read("out.json").find(R"({"site": "0x8010001C", "register": "v0", "reason": "table_outside_image"})"),
        std::string::npos);
    std::vector<uint32_t> calls(11, nop); // a register call keeps no list and needs none
    calls[0] = jalr(ra, v0);
    calls[2] = jr(ra);
    calls.insert(calls.end(), {jr(ra), nop});
    write_image(calls);
    ASSERT_EQ(translate(), 0) << read("stderr.txt");
    EXPECT_EQ(read("stderr.txt"), "");
}

TEST_F(Cli, FactsTellTheBuildWhatTheManifestSaysAndWriteNothing) {
    const std::string facts = "load_base 0x80100000\nentries 2\n";
    const std::string image_free =
        std::string(kManifest).replace(std::string(kManifest).find("image"), 22, "");
    struct Case {
        std::string manifest, arguments, output;
    };
    const Case cases[] = {
        {kManifest, "--facts", facts + "image overlay.bin\n"},
        {kManifest, "--image elsewhere/o.bin --facts", facts + "image elsewhere/o.bin\n"},
        {image_free, "--facts", facts},
    };
    fs::remove(dir / "overlay.bin");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        write("m.toml", c.manifest);
        EXPECT_EQ(run("--manifest m.toml " + c.arguments), 0) << read("stderr.txt");
        EXPECT_EQ(read("stdout.txt"), c.output);
        EXPECT_EQ(listing(), (std::set<std::string>{"m.toml"}));
    }
    EXPECT_NE(run("--manifest m.toml --facts --source out.cpp"), 0);
    EXPECT_NE(read("stderr.txt").find("--facts writes nothing"), std::string::npos);
}

// An empty name is refused for every file, before anything is read or written: a file of the user's whose
// name begins where an output's name would end stays as it was.
TEST_F(Cli, RefusesAnEmptyFileName) {
    write(".tmp", "the user's");
    for (const char *option : {"--manifest", "--image", "--source", "--analysis"}) {
        SCOPED_TRACE(option);
        EXPECT_NE(run(std::string("--manifest m.toml --source out.cpp ") + option + " \"\""), 0);
        EXPECT_EQ(read("stderr.txt")
                      .rfind("psx-translate: " + std::string(option) + " is given an empty file name\n", 0),
                  0u)
            << read("stderr.txt");
        EXPECT_EQ(read(".tmp"), "the user's");
        EXPECT_EQ(listing(), (std::set<std::string>{".tmp", "m.toml", "overlay.bin"}));
    }
}

// The manifest's name and the image's file name stand in the sources' first comment: a line break in
// either must not start a line of C++ there, nor a line of the facts the build reads.
TEST_F(Cli, NamesAddNoLineToWhatIsGenerated) {
    fs::rename(dir / "overlay.bin", dir / "o\nb.bin");
    write("m.toml", "name = \"x\\n#error \\\\ x\"\nload_base = 0x80100000\nimage = \"o\\nb.bin\"\n"
                    "entries = [0x80100000, 0x80100008]\n");
    const std::string origin = "generated from x\\x0A#error \\\\ x (o\\x0Ab.bin).\n";
    struct Case {
        std::vector<std::string> sources;
        std::string first_line;
    };
    const Case cases[] = {
        {{"out.cpp"}, "// Translated overlay module, " + origin},
        {{"out.cpp", "out.2.cpp"}, "// Part 1 of 2 of a translated overlay module, " + origin},
    };
    for (const Case &c : cases) {
        std::string arguments = "--manifest m.toml";
        for (const std::string &source : c.sources)
            arguments += " --source " + source;
        ASSERT_EQ(run(arguments), 0) << read("stderr.txt");
        const std::string first = read(c.sources.front());
        EXPECT_EQ(first.substr(0, first.find('\n') + 1), c.first_line);
        for (const std::string &source : c.sources)
            EXPECT_EQ(read(source).find("\n#error"), std::string::npos) << source;
    }
    EXPECT_NE(run("--manifest m.toml --facts"), 0);
    expect_error("the image's file name holds a line break, which the build cannot read");
    EXPECT_EQ(read("stdout.txt"), "");
}

// A device, a FIFO or a folder under an output's name is refused, never read from, written to or replaced.
TEST_F(Cli, RefusesOutputsThatAreNotRegularFiles) {
    struct Case {
        const char *node;
        mode_t kind;
        const char *arguments;
        const char *message;
    };
    const Case cases[] = {
        {"fifo", S_IFIFO, " --source fifo --analysis out.json",
         "cannot write fifo (--source): it is not a regular file"},
        {"null", S_IFCHR, " --source out.cpp --analysis null",
         "cannot write null (--analysis): it is not a regular file"},
        {"folder", S_IFDIR, " --source out.cpp --analysis folder",
         "cannot write folder (--analysis): it is a folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.node);
        const std::string node = (dir / c.node).string();
        const int made = c.kind == S_IFDIR
                             ? ::mkdir(node.c_str(), 0755)
                             : ::mknod(node.c_str(), c.kind | 0666, makedev(1, 3)); // as /dev/null
        if (made != 0) {
            ASSERT_EQ(c.kind, S_IFCHR) << "cannot make " << node; // a device needs root
            continue;
        }
        EXPECT_NE(run(std::string("--manifest m.toml") + c.arguments), 0);
        expect_error(c.message);
        struct stat after {};
        EXPECT_EQ(::stat(node.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, c.kind);
        EXPECT_EQ(listing(), (std::set<std::string>{"m.toml", "overlay.bin", c.node}));
        fs::remove(node);
    }
}

// An output that is a link is followed to the file it finally names, which is replaced where it lies (its
// temporary beside it) while the links stay links.
TEST_F(Cli, LinksAreFollowedToTheFileTheyFinallyName) {
    fs::create_directory(dir / "sub");
    write("sub/real.cpp", "old");
    fs::create_symlink("sub/step", dir / "out.cpp");
    fs::create_symlink("real.cpp", dir / "sub" / "step"); // relative to the link's own folder
    ASSERT_EQ(translate(), 0) << read("stderr.txt");
    EXPECT_TRUE(fs::is_symlink(dir / "out.cpp"));
    EXPECT_TRUE(fs::is_symlink(dir / "sub" / "step"));
    EXPECT_NE(read("sub/real.cpp").find("PSX_EXPORT uint32_t func_80100008"), std::string::npos);
    EXPECT_EQ(listing(), (std::set<std::string>{"m.toml", "out.cpp", "out.json", "overlay.bin", "sub"}));
    EXPECT_EQ(listing("sub"), (std::set<std::string>{"real.cpp", "step"}));
}

// A link that ends anywhere but at a regular file is refused and nothing is written: a link to a folder, a
// FIFO or nothing, a loop, and standard output, which /dev/stdout leads to, whatever it is (here the file
// stdout.txt). /dev/stdout itself is tried where a folder of the test's can stand in for /dev, so that the
// system's is never at stake.
TEST_F(Cli, RefusesLinksThatEndAtNoRegularFile) {
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "dev");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    const std::pair<const char *, const char *> links[] = {
        {"to_folder", "folder"},      {"to_fifo", "fifo"},
        {"dangling", "gone.cpp"},     {"loop_a", "loop_b"},
        {"loop_b", "loop_a"},         {"to_stdout", "/dev/stdout"},
        {"to_fd", "/proc/self/fd/1"}, {"dev/stdout", "/proc/self/fd/1"},
    };
    for (const auto &[link, target] : links)
        fs::create_symlink(target, dir / link);
    const std::set<std::string> files = listing();
    const bool can_mount = std::system("unshare -m mount -t tmpfs tmpfs /mnt 2>/dev/null") == 0;
    struct Case {
        const char *output;
        std::string message;
        const char *setup = "";
    };
    const std::string open_file = "it is a link to /proc/self/fd/1, a file that a process holds open";
    const Case cases[] = {
        {"to_folder", "cannot write to_folder (--source): it is a link to folder, which is a folder"},
        {"to_fifo", "cannot write to_fifo (--source): it is a link to fifo, which is not a regular file"},
        {"dangling", "cannot write dangling (--source): it is a link to gone.cpp, which does not exist"},
        {"loop_a", "cannot write loop_a (--source): it leads through more than 40 links"},
        {"to_stdout", "cannot write to_stdout (--source): " + open_file},
        {"to_fd", "cannot write to_fd (--source): " + open_file},
        {"/dev/stdout", "cannot write /dev/stdout (--source): " + open_file, "mount --bind dev /dev"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.output);
        const bool isolated = *c.setup != 0;
        if (isolated && !can_mount) continue; // mounting needs root
        EXPECT_NE(run(std::string("--manifest m.toml --source ") + c.output, c.setup, isolated), 0);
        expect_error(c.message);
        EXPECT_EQ(read("stdout.txt"), "");
        EXPECT_EQ(listing(), files);
        for (const auto &[link, target] : links)
            EXPECT_TRUE(fs::is_symlink(dir / link) && fs::read_symlink(dir / link) == target) << link;
    }
}

// Two names for one file, spelt alike or not, are refused before anything is written.
TEST_F(Cli, RefusesOutputsThatWouldReplaceAnInputOrEachOther) {
    fs::create_directory(dir / "sub");
    fs::create_directory_symlink(".", dir / "here");
    fs::create_symlink("overlay.bin", dir / "image.lnk");
    fs::create_hard_link(dir / "overlay.bin", dir / "sub" / "linked.bin");
    const std::set<std::string> files = listing();
    struct Case {
        const char *arguments;
        const char *message;
    };
    const Case cases[] = {
        {"--source overlay.bin",
         "overlay.bin (--source) and overlay.bin (the manifest's image) are the same file"},
        {"--source ./sub/../overlay.bin",
         "./sub/../overlay.bin (--source) and overlay.bin (the manifest's image)"},
        {"--source sub/linked.bin", "sub/linked.bin (--source) and overlay.bin (the manifest's image)"},
        {"--source image.lnk", "image.lnk (--source) and overlay.bin (the manifest's image)"},
        {"--image sub/linked.bin --analysis overlay.bin",
         "overlay.bin (--analysis) and sub/linked.bin (--image)"},
        {"--source out.cpp --analysis m.toml", "m.toml (--analysis) and m.toml (--manifest)"},
        {"--source out.cpp --analysis out.cpp", "out.cpp (--analysis) and out.cpp (--source)"},
        {"--source out.cpp --source out.cpp", "out.cpp (--source) and out.cpp (--source)"},
        {"--source out.cpp --source sub/../out.cpp", "sub/../out.cpp (--source) and out.cpp (--source)"},
        {"--source here/out.cpp --analysis out.cpp", "out.cpp (--analysis) and here/out.cpp (--source)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        write("m.toml", kManifest); // each case on whole inputs, even after a case that broke them
        write_image({jr(ra), nop, jr(ra), nop});
        EXPECT_NE(run(std::string("--manifest m.toml ") + c.arguments), 0);
        expect_error(c.message);
        EXPECT_EQ(read("m.toml"), kManifest);
        EXPECT_EQ(read("overlay.bin").size(), 16u);
        EXPECT_EQ(listing(), files);
    }
}

// Runs writing the same output at once each write a temporary of their own and move only that one: each
// succeeds and the output is whole. A file beside the output, such as another run's temporary, stays as it
// was, and no temporary is left behind.
TEST_F(Cli, RunsAtOnceEachPublishTheirWholeOutputAndTouchNoOtherFile) {
    std::vector<uint32_t> words = {jr(ra), nop};
    words.resize(50000, addiu(v0, zero, 1)); // megabytes of source, so that the runs' writes overlap
    words.insert(words.end(), {jr(ra), nop});
    write_image(words);
    ASSERT_EQ(run("--manifest m.toml --source reference.cpp"), 0) << read("stderr.txt");
    const std::string reference = read("reference.cpp");
    write("out.cpp.tmp", "another run's");
    const std::string translate =
        std::string("timeout 60 ") + PSX_TRANSLATE + " --manifest m.toml --source out.cpp";
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        fs::remove(dir / "out.cpp");
        const std::string command = "cd " + dir.string() + " && { (" + translate +
                                    "; echo exit $?) >stdout.1.txt 2>&1 & (" + translate +
                                    "; echo exit $?) >stdout.2.txt 2>&1 & wait; }";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(read("stdout.1.txt"), "exit 0\n");
        EXPECT_EQ(read("stdout.2.txt"), "exit 0\n");
        EXPECT_TRUE(read("out.cpp") == reference)
            << read("out.cpp").size() << " bytes, not " << reference.size();
    }
    EXPECT_EQ(read("out.cpp.tmp"), "another run's");
    EXPECT_EQ(listing(),
              (std::set<std::string>{"m.toml", "out.cpp", "out.cpp.tmp", "overlay.bin", "reference.cpp"}));
}

// The second output cannot be written: the first, already translated, stays as it was, and no temporary
// is left behind.
TEST_F(Cli, AFailedWriteLeavesEveryOutputAsItWas) {
    write("out.cpp", "old");
    EXPECT_NE(run("--manifest m.toml --source out.cpp --source missing/out.2.cpp"), 0);
    expect_error("cannot write missing/out.2.cpp: no such folder");
    EXPECT_EQ(read("out.cpp"), "old");
    EXPECT_EQ(listing(), (std::set<std::string>{"m.toml", "overlay.bin", "out.cpp"}));
}

// Read-only and full file systems are made in a mount namespace of the test's own, where root may mount.
TEST_F(Cli, ReadAndWriteErrorsNameTheFileAndTheReason) {
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "mnt");
    const bool can_mount = std::system("unshare -m mount -t tmpfs tmpfs /mnt 2>/dev/null") == 0;
    struct Case {
        const char *arguments;
        const char *setup;
        const char *message;
    };
    const Case cases[] = {
        {"--manifest folder --source out.cpp", "", "cannot read folder: it is a folder"},
        {"--manifest missing.toml --source out.cpp", "", "cannot read missing.toml: no such file"},
        {"--manifest m.toml --image folder --source out.cpp", "", "cannot read folder: it is a folder"},
        {"--manifest m.toml --image /dev/zero --source out.cpp", "",
         "cannot read /dev/zero: it holds more than 8 MiB, more than the console's RAM"},
        {"--manifest /dev/zero --source out.cpp", "",
         "cannot read /dev/zero: it holds more than 1 MiB, far more than any manifest"},
        {"--manifest m.toml --source out.cpp --analysis missing/out.json", "",
         "cannot write missing/out.json: no such folder"},
        {"--manifest m.toml --source mnt/out.cpp", "mount -t tmpfs -o ro tmpfs mnt",
         "cannot write mnt/out.cpp: the file system is read-only"},
        {"--manifest m.toml --source mnt/out.cpp",
         "mount -t tmpfs -o size=64k tmpfs mnt && (dd if=/dev/zero of=mnt/filler bs=4k 2>/dev/null; true)",
         "cannot write mnt/out.cpp: the disk is full"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments);
        const bool isolated = *c.setup != 0;
        if (isolated && !can_mount) continue; // mounting needs root
        EXPECT_NE(run(c.arguments, c.setup, isolated), 0);
        expect_error(c.message);
        EXPECT_EQ(listing(), (std::set<std::string>{"folder", "m.toml", "mnt", "overlay.bin"}));
    }
}

} // namespace
} // namespace psx::translator
