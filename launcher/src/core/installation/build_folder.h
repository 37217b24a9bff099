// The build folder: the folder that holds the game runtime executable, where
// every file the launcher reads or writes lies. Searched again on every call.
#pragma once

#include "file_system/file_system.h"

#include <optional>
#include <string>
#include <vector>

// The game runtime executable names, in the order they are tried.
inline constexpr const wchar_t *kRuntimeExeName = L"Hollowmoor_3__Kelthorn_Recompiled.exe";
inline constexpr const wchar_t *kRuntimeExeFallbackName = L"Hollowmoor3.exe";

// The launcher's own folder: its executable path up to its last separator.
std::wstring GetExeDir(const FileSystem &fs);
// The project root: the launcher's folder, or its parent when the folder's
// name ends in "launcher" (any case), as in a development tree.
std::wstring GetProjectRootDir(const FileSystem &fs);
// The first candidate folder that holds a game runtime executable, else the
// project root; no trailing separator.
std::wstring GetBuildDir(const FileSystem &fs);

// The folders GetBuildDir tries, in order, for a launcher folder and a root.
std::vector<std::wstring> BuildFolderCandidates(const std::wstring &exeDir, const std::wstring &root);

// The part of a path before its last '\' or '/'; none when it holds neither.
std::optional<std::wstring> PathBeforeLastSeparator(const std::wstring &path);
// The part of a path after its last '\' or '/'; the whole path when it holds neither.
std::wstring PathAfterLastSeparator(const std::wstring &path);
