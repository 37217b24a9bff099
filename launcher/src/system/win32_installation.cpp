// The build folder and the installation check bound to the system's file system.
#include "system/win32_installation.h"

#include "core/installation/build_folder.h"
#include "file_system/win32_file_system.h"

std::wstring GetBuildDir() {
    return GetBuildDir(SystemFileSystem());
}
InstallStatus CheckInstallationStatus() {
    return CheckInstallationStatus(SystemFileSystem());
}
