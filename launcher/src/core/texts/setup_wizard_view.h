// What the setup wizard shows, decided apart from its window: the status
// texts and their colours, the welcome text and the file dialogs' filters.
#pragma once

#include "core/installation/install_status.h"

#include <cstdint>
#include <string>
#include <string_view>

// The BIOS status after an installation check: OpenBIOS when the path holds
// "openbios.bin" (case-sensitive), another BIOS otherwise, or not configured.
std::wstring SetupBiosStatus(const InstallStatus &status);
// The disc status after an installation check: configured or not.
std::wstring SetupDiscStatus(const InstallStatus &status);
// The log's first text when the wizard opens.
std::wstring SetupWelcome(bool ready);

// The BIOS status for a picked file of `size` bytes.
std::wstring PickedBiosStatus(int64_t size);
// The disc status for a picked image; the run examines it.
std::wstring PickedDiscStatus();

// A status label's colour by its text: "[OK]" green, else "[!]" orange, else
// the system's text colour.
enum class SetupStatusColour { Ok, Warning, Plain };
SetupStatusColour SetupStatusColourOf(std::wstring_view labelText);
// The longest label text examined for the colour.
inline constexpr size_t kStatusTextExamined = 127;

// The open-file dialog filters: description and pattern, then all files;
// entries separated by NUL, the whole ended by two.
std::wstring SetupBiosFilter();
std::wstring SetupDiscFilter();
