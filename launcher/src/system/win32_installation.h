// The build folder and the installation check on the system's file system,
// as the windows and the setup wizard call them.
#pragma once

#include <string>

#include "core/installation/install_status.h"

std::wstring GetBuildDir();
InstallStatus CheckInstallationStatus();
