// The secondary windows' stand-ins, recording their calls.
#include "recorded_secondary_windows.h"

#include "launcher_folder.h"

// Replaces the secondary windows with recorders, so that tests can see what the main window asked
// for. The Show functions append a name and the owner and return at once, and the text updates
// only raise a counter. Nothing here clears the records, so a test must reset them before it
// counts.
std::vector<SecondaryWindowCall> g_secondaryWindowCalls;
int g_cheatsButtonTextUpdates = 0;
int g_advancedTextUpdates = 0;

namespace {

// The stand-ins' classes are registered as the dialogs' are, but no window of them is made.
LRESULT CALLBACK NoWindowOfItsOwn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

template <const wchar_t *What> void RecordOpening(HWND owner) {
    g_secondaryWindowCalls.push_back({What, owner});
}
constexpr wchar_t kSetup[] = L"setup", kAdvanced[] = L"advanced", kCheats[] = L"cheats",
                  kCredits[] = L"credits";

} // namespace

const SecondaryWindows kSecondaryWindowsUnderTest = {
    {L"StandInCreditsWindowClass", NoWindowOfItsOwn, RecordOpening<kCredits>},
    {L"StandInSetupWindowClass", NoWindowOfItsOwn, RecordOpening<kSetup>},
    {L"StandInCheatsWindowClass", NoWindowOfItsOwn, RecordOpening<kCheats>},
    {L"StandInAdvancedWindowClass", NoWindowOfItsOwn, RecordOpening<kAdvanced>},
    [] { ++g_cheatsButtonTextUpdates; },
    [] { ++g_advancedTextUpdates; },
    [](GameConfig &) {},
};
