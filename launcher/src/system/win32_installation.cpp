// The build folder and the installation check bound to the system's file system.
#include "win32_installation.h"

#include "build_folder.h"
#include "win32_file_system.h"

std::wstring GetBuildDir() {
    return GetBuildDir(SystemFileSystem());
}
InstallStatus CheckInstallationStatus() {
    return CheckInstallationStatus(SystemFileSystem());
}
