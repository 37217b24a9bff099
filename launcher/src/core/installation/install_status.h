// The installation check: a BIOS image, the raw disc image and the main
// executable extracted from it, all in the build folder.
#pragma once

#include "file_system/file_system.h"

#include <string>

struct InstallStatus {
    bool biosFound = false;
    std::wstring biosPath;
    bool discFound = false;
    std::wstring discPath;
    bool slusFound = false;
    std::wstring slusPath;
    bool ready = false; // all three found
};

// Installed file names, relative to the build folder.
inline constexpr const wchar_t *kBiosCfgName = L"bios.cfg";
inline constexpr const wchar_t *kInstalledDiscName = L"gamedata\\Hollowmoor 3 - Kelthorn (USA, Canada).bin";
inline constexpr const wchar_t *kMainExecutableName = L"disc\\SLUS_099.99";

// Only reads the file system; safe on the UI thread and the setup worker at once.
InstallStatus CheckInstallationStatus(const FileSystem &fs);

// The texts of the main window's install status label and setup button, in
// the current language.
std::wstring InstallStatusLabelText(bool ready);
std::wstring InstallStatusButtonText(bool ready);
