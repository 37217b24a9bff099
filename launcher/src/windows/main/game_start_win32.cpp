// PLAY and the bonus-mode button: the game runtime started from the build
// folder, or the setup wizard offered when the installation is incomplete.
#include "windows/main/game_start_win32.h"
#include "core/installation/game_start.h"
#include "file_system/win32_file_system.h"
#include "system/win32_installation.h"
#include "system/win32_settings.h"
#include "windows/kit/secondary_windows.h"
#include "windows/kit/window_kit.h"
#include "windows/main/gui_config_win32.h"

#include <vector>

namespace {

// Sets or removes the bonus-mode variable and starts the runtime; the
// launcher does not wait for it.
bool StartGameRuntime(const LaunchPlan &plan) {
    SetEnvironmentVariableW(kBonusModeVariable, plan.bonusVariable ? plan.bonusVariable->c_str() : nullptr);
    std::vector<wchar_t> commandLine(plan.commandLine.begin(), plan.commandLine.end());
    commandLine.push_back(L'\0');
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(plan.executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        plan.workingFolder.c_str(), &startup, &process))
        return false;
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

} // namespace

void LaunchGame(bool bonus) {
    const InstallStatus status = CheckInstallationStatus();
    if (!status.ready) {
        const MessageText message = SetupRequiredMessage(status);
        if (MessageBoxW(g_hWndMain, message.body.c_str(), message.title.c_str(), MB_YESNO | MB_ICONWARNING) ==
            IDYES)
            g_secondaryWindows.setup.show(g_hWndMain);
        return;
    }
    SaveConfig(GetGuiConfig());
    const LaunchPlan plan = PlanLaunch(SystemFileSystem(), GetBuildDir(), status, bonus);
    if (StartGameRuntime(plan)) {
        DestroyWindow(g_hWndMain);
        return;
    }
    const MessageText error = LaunchErrorMessage();
    MessageBoxW(g_hWndMain, error.body.c_str(), error.title.c_str(), MB_ICONERROR);
}
