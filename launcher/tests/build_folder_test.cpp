// The build folder search, run from launcher folders laid out as players and
// developers have them.
#include "core/installation/build_folder.h"
#include "doubles/memory_file_system.h"
#include "folder_test.h"

namespace {

struct SearchCase {
    const char *name;
    std::wstring launcher;                 // the launcher's path, below the test folder
    std::vector<std::wstring> executables; // runtime executables placed, below the test folder
    std::wstring buildDir;                 // expected, below the test folder ("" is the folder itself)
};

const std::wstring kExe = L"Hollowmoor3.exe";
const std::wstring kRecompiled = L"Hollowmoor_3__Kelthorn_Recompiled.exe";

// Where a row places two runtimes, both lie in candidate folders and the expected one must win by
// order alone, not by its place in the list. Together such rows fix the order: launcher folder,
// port folder under the root, root, its build folder, and later the port folder beside the root
// before the root's parent.
const SearchCase kSearchCases[] = {
    {"BesideTheLauncher", L"Jogo\\HM3Launcher.exe", {L"Jogo\\" + kRecompiled}, L"Jogo"},
    {"FallbackNameBesideTheLauncher", L"Jogo\\HM3Launcher.exe", {L"Jogo\\" + kExe}, L"Jogo"},
    {"LauncherFolderFirstEvenWhenRootIsItsParent",
     L"proj\\launcher\\HM3Launcher.exe",
     {L"proj\\launcher\\" + kExe, L"proj\\" + kExe},
     L"proj\\launcher"},
    {"MyLauncherFolderMakesTheParentTheRoot", L"proj\\MyLauncher\\l.exe", {L"proj\\" + kExe}, L"proj"},
    {"UpperCaseLauncherFolder", L"proj\\LAUNCHER\\l.exe", {L"proj\\build\\" + kExe}, L"proj\\build"},
    {"PortFolderBeforeRoot",
     L"proj\\launcher\\l.exe",
     {L"proj\\" + kExe, L"proj\\Hollowmoor3-PCPort\\" + kExe},
     L"proj\\Hollowmoor3-PCPort"},
    {"RootBeforeItsBuildFolder",
     L"proj\\launcher\\l.exe",
     {L"proj\\build\\" + kExe, L"proj\\" + kExe},
     L"proj"},
    {"EmberlaneBuild",
     L"proj\\launcher\\l.exe",
     {L"proj\\Emberlane\\build\\" + kRecompiled},
     L"proj\\Emberlane\\build"},
    {"PortFolderBesideTheRoot",
     L"proj\\launcher\\l.exe",
     {L"Hollowmoor3-PCPort\\" + kExe, kExe},
     L"Hollowmoor3-PCPort"},
    {"ParentOfTheRoot", L"proj\\launcher\\l.exe", {kExe}, L""},
    {"NoExecutableGivesTheRoot", L"proj\\launcher\\l.exe", {}, L"proj"},
    {"NoExecutableAndNoLauncherFolderGivesTheLauncherFolder", L"Jogo\\HM3Launcher.exe", {}, L"Jogo"},
};

class BuildFolderSearch : public FolderTest {
  protected:
    std::wstring Below(const std::wstring &relative) const {
        // An empty expected folder stands for the test folder itself, as in `ParentOfTheRoot`.
        return relative.empty() ? under_.root : At(relative);
    }
};

TEST_P(BuildFolderSearch, TakesTheFirstCandidateWithARuntime) {
    for (const SearchCase &c : kSearchCases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp once for the whole test, but runtimes of an earlier
        // case must not remain. The one in `proj\Hollowmoor3-PCPort` from `PortFolderBeforeRoot`
        // would otherwise win in `RootBeforeItsBuildFolder`, where `proj` is expected.
        FolderTest::SetUp(); // a fresh, empty folder for each case
        under_.placeLauncherAt(At(c.launcher));
        Put(c.launcher, "MZ");
        for (const std::wstring &exe : c.executables)
            Put(exe, "MZ");
        EXPECT_EQ(GetBuildDir(fs()), Below(c.buildDir));
    }
}

// The search asks only whether the name exists, so a folder called like the runtime is enough to
// choose `proj\build`.
TEST_P(BuildFolderSearch, FolderNamedAsTheRuntimeCounts) {
    under_.placeLauncherAt(At(L"proj\\launcher\\l.exe"));
    // Putting a file there first gives the new folder an existing parent.
    ASSERT_TRUE(PutFile(fs(), At(L"proj\\build\\x"), ""));
    ASSERT_TRUE(fs().MakeFolder(At(L"proj\\build\\" + kRecompiled)));
    EXPECT_EQ(GetBuildDir(fs()), At(L"proj\\build"));
}

// A launcher folder is known by how its name ends: `MyLauncher` makes its parent the root, while
// `launchers` has one letter too many and is the root itself.
TEST_P(BuildFolderSearch, FoldersOfTheLauncher) {
    under_.placeLauncherAt(At(L"proj\\MyLauncher\\HM3Launcher.exe"));
    EXPECT_EQ(GetExeDir(fs()), At(L"proj\\MyLauncher"));
    EXPECT_EQ(GetProjectRootDir(fs()), At(L"proj"));
    under_.placeLauncherAt(At(L"proj\\launchers\\HM3Launcher.exe"));
    EXPECT_EQ(GetProjectRootDir(fs()), At(L"proj\\launchers"));
}

INSTANTIATE_ON_FILE_SYSTEMS(BuildFolderSearch);

TEST(BuildFolderPaths, SeparatorsOfEitherKind) {
    MemoryFileSystem fs;
    // Forward slashes split the path too, and the result keeps them as they were.
    fs.SetModuleFileName(L"D:/Games/Launcher/HM3Launcher.exe");
    EXPECT_EQ(GetExeDir(fs), L"D:/Games/Launcher");
    EXPECT_EQ(GetProjectRootDir(fs), L"D:/Games");
    fs.SetModuleFileName(L"HM3Launcher.exe");
    EXPECT_EQ(GetExeDir(fs), L"HM3Launcher.exe") << "no separator: the whole path";
}

// Candidates are not made unique: with the launcher folder equal to the root, `x` stands first and
// third. A root without a separator gives five entries. `C:\a` has a parent and so gives seven,
// the port folder beside the root and the parent being the two extra. That parent is `C:` without
// a backslash.
TEST(BuildFolderPaths, RootWithoutSeparatorHasNoParentCandidates) {
    EXPECT_EQ(BuildFolderCandidates(L"x", L"x"),
              (std::vector<std::wstring>{L"x", L"x\\Hollowmoor3-PCPort", L"x", L"x\\build",
                                         L"x\\Emberlane\\build"}));
    EXPECT_EQ(BuildFolderCandidates(L"C:\\a\\launcher", L"C:\\a").size(), 7u);
    EXPECT_EQ(BuildFolderCandidates(L"C:\\a\\launcher", L"C:\\a").back(), L"C:");
}

} // namespace
