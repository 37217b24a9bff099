// The setup run as plain code over the file-system interface: copy the BIOS
// and record it in bios.cfg, extract the main executable, copy the disc image
// and write its cue sheet, each step reported as log lines. The wizard's
// worker thread runs it on the system's file system.
#pragma once

#include "file_system/file_system.h"

#include <cstdint>
#include <functional>
#include <string>

// The two paths the player chose in the wizard; either may be empty.
struct SetupPaths {
    std::wstring biosPath;
    std::wstring discPath;
};

struct SetupOutcome {
    bool biosOk = false;
    bool discOk = false;
    bool Complete() const { return biosOk && discOk; }
};

// Receives each log line, without its line end, in the current language.
using SetupLog = std::function<void(const std::wstring &line)>;

// A real PlayStation BIOS, and the known raw image of the supported disc;
// other sizes only draw a warning.
inline constexpr int64_t kPlayStationBiosBytes = 524'288;
inline constexpr int64_t kKnownDiscImageBytes = 722'165'136;

// The line that opens and closes every run's log.
inline const std::wstring kSetupSeparator(60, L'=');

// The cue sheet written beside the installed image: it always names the
// image's fixed name, whatever the source file was called.
std::string InstalledCueSheet();

// One run. Either step failing leaves the other to run; every failure is a log line.
SetupOutcome RunSetup(FileSystem &fs, const SetupPaths &paths, const SetupLog &log);
