// The start of the game runtime: which executable, with which command line,
// in which folder and with which bonus-mode variable; and the messages shown
// when it cannot start.
#pragma once

#include <optional>
#include <string>

#include "core/installation/install_status.h"
#include "file_system/file_system.h"

inline constexpr const wchar_t *kBonusModeVariable = L"HM3_START_VANTEROS";

struct LaunchPlan {
    std::wstring executable;    // full path
    std::wstring commandLine;   // "<executable>" --bios "bios\<name>"
    std::wstring workingFolder; // the build folder
    // The bonus-mode variable's value; none: remove it.
    std::optional<std::wstring> bonusVariable;
};

// The first runtime executable name when it exists in the build folder,
// otherwise the second, untested (process creation then reports it).
std::wstring RuntimeExecutable(const FileSystem &fs, const std::wstring &buildDir);
// "bios\" and the accepted BIOS image's file name, or "bios\openbios.bin".
std::wstring BiosArgument(const InstallStatus &status);
// The quoted executable, " --bios " and the quoted BIOS argument.
std::wstring GameCommandLine(const std::wstring &executable, const std::wstring &biosArgument);
LaunchPlan PlanLaunch(const FileSystem &fs, const std::wstring &buildDir, const InstallStatus &status,
                      bool bonus);

struct MessageText {
    std::wstring title;
    std::wstring body;
};
// Which of the three required files are missing, and the offer of the setup
// wizard, in the current language.
MessageText SetupRequiredMessage(const InstallStatus &status);
// Process creation failed, in the current language.
MessageText LaunchErrorMessage();
