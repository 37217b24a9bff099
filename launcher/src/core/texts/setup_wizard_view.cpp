// The setup wizard's status texts, colours and file filters.
#include "core/texts/setup_wizard_view.h"

#include "core/installation/setup_run.h"
#include "core/texts/setup_texts.h"

namespace {

// Maps an installation check, or a file just picked, to a localised status text through L3, and
// reads a label's colour back from the marker in its text. The two filter functions share
// FileDialogFilter, which appends each NUL as a single character because a literal appended as a C
// string would stop at its first NUL.
std::wstring FileDialogFilter(const LocalisedText &description, std::wstring_view pattern) {
    std::wstring filter = L3(description);
    filter += L'\0';
    filter += pattern;
    filter += L'\0';
    filter += L3(kSetupAllFilesFilter);
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    filter += L'\0';
    return filter;
}

} // namespace

std::wstring SetupBiosStatus(const InstallStatus &status) {
    if (!status.biosFound) return L3(kSetupBiosMissing);
    return L3(status.biosPath.find(L"openbios.bin") != std::wstring::npos ? kSetupBiosOpenBios
                                                                          : kSetupBiosCustom);
}

std::wstring SetupDiscStatus(const InstallStatus &status) {
    return L3(status.discFound ? kSetupDiscConfigured : kSetupDiscMissing);
}

std::wstring SetupWelcome(bool ready) {
    return L3(ready ? kSetupWelcomeReady : kSetupWelcomeNotReady);
}

std::wstring PickedBiosStatus(int64_t size) {
    return L3(size == kPlayStationBiosBytes ? kSetupBiosSelected : kSetupBiosUnexpectedSize);
}

std::wstring PickedDiscStatus() {
    return L3(kSetupDiscSelected);
}

SetupStatusColour SetupStatusColourOf(std::wstring_view labelText) {
    // A shorter label is taken whole, since substr clamps its count. A marker counts only when it
    // lies entirely in the first 127 characters, so "[OK]" must start at index 123 or earlier.
    const std::wstring_view examined = labelText.substr(0, kStatusTextExamined);
    if (examined.find(L"[OK]") != std::wstring_view::npos) return SetupStatusColour::Ok;
    if (examined.find(L"[!]") != std::wstring_view::npos) return SetupStatusColour::Warning;
    return SetupStatusColour::Plain;
}

std::wstring SetupBiosFilter() {
    return FileDialogFilter(kSetupBiosFilter, L"*.bin;*.rom");
}

std::wstring SetupDiscFilter() {
    return FileDialogFilter(kSetupDiscFilter, L"*.cue;*.bin;*.img");
}
