// The search for the build folder.
#include "core/installation/build_folder.h"

namespace {

// Works out where the game is installed from the launcher's own path. GetBuildDir derives the
// launcher's folder and the project root, has BuildFolderCandidates list the places to look, and
// takes the first one that HasGameExe accepts. Nothing is cached, so callers that need one steady
// folder must keep the result.
wchar_t FoldAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// Only the text is folded, so the suffix must be passed in lower case.
bool EndsWithIgnoringCase(const std::wstring &text, std::wstring_view lowerSuffix) {
    if (text.size() < lowerSuffix.size()) return false;
    const size_t start = text.size() - lowerSuffix.size();
    for (size_t i = 0; i < lowerSuffix.size(); ++i)
        if (FoldAscii(text[start + i]) != lowerSuffix[i]) return false;
    return true;
}

// A path that exists counts, a folder of that name too.
bool HasGameExe(const FileSystem &fs, const std::wstring &folder) {
    return fs.Exists(folder + L"\\" + kRuntimeExeName) || fs.Exists(folder + L"\\" + kRuntimeExeFallbackName);
}

} // namespace

std::optional<std::wstring> PathBeforeLastSeparator(const std::wstring &path) {
    const size_t cut = path.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return std::nullopt;
    return path.substr(0, cut);
}

std::wstring PathAfterLastSeparator(const std::wstring &path) {
    const size_t cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

std::wstring GetExeDir(const FileSystem &fs) {
    const std::wstring module = fs.ModuleFileName();
    return PathBeforeLastSeparator(module).value_or(module);
}

std::wstring GetProjectRootDir(const FileSystem &fs) {
    const std::wstring exeDir = GetExeDir(fs);
    // The end of the whole path is tested, so a folder such as "HM3Launcher" also counts and its
    // parent becomes the root.
    if (EndsWithIgnoringCase(exeDir, L"launcher")) return PathBeforeLastSeparator(exeDir).value_or(exeDir);
    return exeDir;
}

// The order is the priority. For launcher folder C:\HM\launcher and root C:\HM, the launcher's
// folder comes first, then C:\HM\Hollowmoor3-PCPort and C:\HM itself, and C: last.
std::vector<std::wstring> BuildFolderCandidates(const std::wstring &exeDir, const std::wstring &root) {
    std::vector<std::wstring> candidates = {exeDir, root + L"\\Hollowmoor3-PCPort", root, root + L"\\build",
                                            root + L"\\Emberlane\\build"};
    // A root without a separator has no parent, and the list then ends after five entries.
    if (std::optional<std::wstring> parent = PathBeforeLastSeparator(root)) {
        candidates.push_back(*parent + L"\\Hollowmoor3-PCPort");
        candidates.push_back(*parent);
    }
    return candidates;
}

std::wstring GetBuildDir(const FileSystem &fs) {
    const std::wstring root = GetProjectRootDir(fs);
    for (const std::wstring &candidate : BuildFolderCandidates(GetExeDir(fs), root))
        if (HasGameExe(fs, candidate)) return candidate;
    return root;
}
