// The launcher core's operations bound to the system's file system, as the
// windows and the setup worker call them.
#include "build_folder.h"
#include "cue_sheet.h"
#include "disc_image.h"
#include "install_status.h"
#include "win32_file_system.h"

std::wstring GetExeDir() {
    return GetExeDir(SystemFileSystem());
}
std::wstring GetProjectRootDir() {
    return GetProjectRootDir(SystemFileSystem());
}
std::wstring GetBuildDir() {
    return GetBuildDir(SystemFileSystem());
}
InstallStatus CheckInstallationStatus() {
    return CheckInstallationStatus(SystemFileSystem());
}

bool ExtractSlusFromDisc(const std::wstring &imagePath, const std::wstring &outputPath, std::wstring &error) {
    return ExtractSlusFromDisc(SystemFileSystem(), imagePath, outputPath, error);
}

std::wstring ResolveBinFromCue(const std::wstring &cuePath) {
    return ResolveBinFromCue(SystemFileSystem(), cuePath);
}
