// The setup wizard's window: its controls, the file pickers, Start, and the
// rule that nothing closes it while a run is active.
#include "windows/dialogs/setup_wizard.h"
#include "core/texts/setup_texts.h"
#include "core/texts/setup_wizard_view.h"
#include "file_system/win32_file_system.h"
#include "system/win32_installation.h"
#include "windows/dialogs/setup_worker.h"
#include "windows/kit/control_calls.h"
#include "windows/kit/shell_calls.h"
#include "windows/kit/window_kit.h"
#include "windows/main/status_display.h"

// Shows which of the two files are found, lets the player pick them, and runs the setup on a
// worker thread. Create fills the fields from an installation check; PickFile replaces a path and
// its status; Start copies both paths into a SetupJob for the worker. g_setupRunActive links the
// two ends: Start sets it, the worker's posted kSetupDoneMessage clears it, and WM_CLOSE is
// ignored in between. OwnMessage sees each message before the shared SecondaryWindowProc, which is
// how the wizard can refuse to close.
HWND g_hWndSetup = nullptr;
HWND g_hLblSetupTitle, g_hLblSetupSub, g_hGrpSetupBios, g_hLblSetupBiosStatus, g_hEditSetupBiosPath,
    g_hBtnSetupBrowseBios, g_hGrpSetupDisc, g_hLblSetupDiscStatus, g_hEditSetupDiscPath,
    g_hBtnSetupBrowseDisc, g_hGrpSetupLog, g_hEditSetupLog, g_hBtnSetupStart, g_hBtnSetupClose;

namespace {

enum SetupControlId : int { kIdBrowseBios = 1022, kIdBrowseDisc = 1023, kIdStart = 1024, kIdClose = 1025 };

// Read-only stops typing but not SetText, so a path gets here only from the installation check or
// the file dialog.
constexpr DWORD kPathFieldStyle = WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
constexpr DWORD kLogStyle = WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;

// Rows without a text start empty: the two statuses, the two path fields and the log. Both
// statuses and the log are filled in Create, a path only when its file was found.
const ControlRow kSetupControls[] = {
    {L"STATIC", 0, 20, 14, 600, 26, 0, FontRole::Title, &g_hLblSetupTitle, &kSetupTitle},
    {L"STATIC", 0, 20, 42, 600, 36, 0, FontRole::Small, &g_hLblSetupSub, &kSetupSubtitle},
    {L"BUTTON", BS_GROUPBOX, 18, 84, 604, 88, 0, FontRole::Bold, &g_hGrpSetupBios, &kSetupBiosGroup},
    {L"STATIC", 0, 32, 108, 430, 18, 0, FontRole::Bold, &g_hLblSetupBiosStatus},
    {L"EDIT", kPathFieldStyle, 32, 130, 430, 26, 0, FontRole::Body, &g_hEditSetupBiosPath},
    {L"BUTTON", WS_TABSTOP, 470, 130, 140, 26, kIdBrowseBios, FontRole::Body, &g_hBtnSetupBrowseBios,
     &kSetupBiosButton},
    {L"BUTTON", BS_GROUPBOX, 18, 180, 604, 88, 0, FontRole::Bold, &g_hGrpSetupDisc, &kSetupDiscGroup},
    {L"STATIC", 0, 32, 204, 430, 18, 0, FontRole::Bold, &g_hLblSetupDiscStatus},
    {L"EDIT", kPathFieldStyle, 32, 226, 430, 26, 0, FontRole::Body, &g_hEditSetupDiscPath},
    {L"BUTTON", WS_TABSTOP, 470, 226, 140, 26, kIdBrowseDisc, FontRole::Body, &g_hBtnSetupBrowseDisc,
     &kSetupDiscButton},
    {L"BUTTON", BS_GROUPBOX, 18, 276, 604, 214, 0, FontRole::Bold, &g_hGrpSetupLog, &kSetupLogGroup},
    {L"EDIT", kLogStyle, 32, 300, 576, 178, 0, FontRole::Body, &g_hEditSetupLog},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 18, 500, 390, 42, kIdStart, FontRole::Bold, &g_hBtnSetupStart,
     &kSetupStartButton},
    {L"BUTTON", WS_TABSTOP, 420, 500, 202, 42, kIdClose, FontRole::Bold, &g_hBtnSetupClose,
     &kSetupCloseButton},
};

constexpr SecondaryWindowLayout kSetupWindow = {kSetupClassName, WS_POPUP | WS_CAPTION | WS_SYSMENU, 660,
                                                570};

constexpr COLORREF kStatusOkColour = RGB(0, 140, 20);
constexpr COLORREF kStatusWarningColour = RGB(190, 80, 0);

// A run is active from Start to its completion message (UI thread only).
bool g_setupRunActive = false;

void Create(HWND window) {
    // The statuses, the paths and the log are set below, from the check.
    CreateControls(window, kSetupControls, InitialTexts::FromTable);

    // One check serves all five fields, so they agree with each other. The status labels are set
    // even when nothing was found, while the path fields then stay empty.
    const InstallStatus status = CheckInstallationStatus();
    if (status.biosFound) SetText(g_hEditSetupBiosPath, status.biosPath);
    SetText(g_hLblSetupBiosStatus, SetupBiosStatus(status));
    if (status.discFound) SetText(g_hEditSetupDiscPath, status.discPath);
    SetText(g_hLblSetupDiscStatus, SetupDiscStatus(status));
    SetText(g_hEditSetupLog, SetupWelcome(status.ready));
}

// A picked file goes into its path field; its status follows when the file's
// attributes can be read.
void PickFile(HWND window, const std::wstring &filter, HWND pathField, HWND statusLabel,
              std::wstring (*statusOf)(int64_t size)) {
    // A cancelled dialog leaves both the path and the status untouched.
    const std::optional<std::wstring> path = AskForFileToOpen(window, filter);
    if (!path) return;
    SetText(pathField, *path);
    if (const std::optional<FileAttributes> attributes = SystemFileSystem().Attributes(*path))
        SetText(statusLabel, statusOf(attributes->size));
}

void Start(HWND window) {
    // The worker, not this method, disables the Start button, so a second click can arrive before
    // that. It can also arrive after the worker enables the button again but before its completion
    // message is handled; the flag stops both.
    if (g_setupRunActive) return;
    // The path texts are copied here on the UI thread, so the worker never reads the path fields.
    // From a successful CreateThread on, the worker owns the job and frees it.
    auto *job = new SetupJob{TextOf(g_hEditSetupBiosPath),
                             TextOf(g_hEditSetupDiscPath),
                             window,
                             g_hEditSetupLog,
                             g_hBtnSetupStart,
                             g_hBtnSetupClose};
    HANDLE worker = CreateThread(nullptr, 0, SetupWorkerThreadProc, job, 0, nullptr);
    if (!worker) {
        // No run started: the wizard must stay closable.
        delete job;
        return;
    }
    // Setting the flag after the thread has started is in time even if the run ends at once: the
    // completion message is posted, and this thread handles it only after returning to its message
    // loop.
    g_setupRunActive = true;
    // This gives up only the handle; the thread runs on, and its end is learned from the message.
    CloseHandle(worker);
}

void Command(HWND window, int id) {
    switch (id) {
    case kIdBrowseBios:
        PickFile(window, SetupBiosFilter(), g_hEditSetupBiosPath, g_hLblSetupBiosStatus, PickedBiosStatus);
        break;
    case kIdBrowseDisc:
        // The disc status does not depend on the size. The lambda drops that argument and, having
        // no captures, converts to the function pointer PickFile takes.
        PickFile(window, SetupDiscFilter(), g_hEditSetupDiscPath, g_hLblSetupDiscStatus,
                 [](int64_t) { return PickedDiscStatus(); });
        break;
    case kIdStart:
        Start(window);
        break;
    }
}

// What the run installed shows in the statuses; a status that found nothing,
// and both path fields, stay as they are.
LRESULT MsgSetupDone() {
    // From here on WM_CLOSE destroys the window again and Start accepts a new run.
    g_setupRunActive = false;
    const InstallStatus status = CheckInstallationStatus();
    if (status.biosFound) SetText(g_hLblSetupBiosStatus, SetupBiosStatus(status));
    if (status.discFound) SetText(g_hLblSetupDiscStatus, SetupDiscStatus(status));
    UpdateInstallStatusUI();
    return 0;
}

COLORREF StatusColour(HWND control) {
    // Read-only edit fields also send WM_CTLCOLORSTATIC, so the paths and the log come through
    // here and keep the normal text colour.
    if (control != g_hLblSetupBiosStatus && control != g_hLblSetupDiscStatus)
        return GetSysColor(COLOR_WINDOWTEXT);
    // The colour is derived from the label's current text at each paint, so whoever changes a
    // status needs to set only the text.
    switch (SetupStatusColourOf(TextOf(control))) {
    case SetupStatusColour::Ok:
        return kStatusOkColour;
    case SetupStatusColour::Warning:
        return kStatusWarningColour;
    case SetupStatusColour::Plain:
        break;
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

LRESULT ControlColour(HDC dc, HWND control, bool isStatic) {
    // The shared call sets the text colour too, so the status colour must be applied after it or
    // it would be overwritten.
    const LRESULT brush = SecondaryStaticColour(dc);
    if (isStatic) SetTextColor(dc, StatusColour(control));
    return brush;
}

// Nothing closes the wizard while a run is active; the statuses take their
// colours; the run reports its end.
bool OwnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
    switch (message) {
    // The message counts as handled even during a run. Returning false would let
    // SecondaryWindowProc destroy the window, with the worker still using its controls. The Close
    // button takes the same path, as its id is turned into WM_CLOSE.
    case WM_CLOSE:
        if (!g_setupRunActive) DestroyWindow(window);
        return true;
    case kSetupDoneMessage:
        result = MsgSetupDone();
        return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        result = ControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam),
                               message == WM_CTLCOLORSTATIC);
        return true;
    }
    return false;
}

// UpdateInstallStatusUI is the destroyed handler: it runs last in WM_DESTROY, after the wizard's
// globals are null and the main window is enabled again.
const SecondaryWindowHandlers kHandlers = {&g_hWndSetup, kSetupControls,       Create, Command, kIdClose,
                                           OwnMessage,   UpdateInstallStatusUI};

} // namespace

void ShowSetupDialog(HWND owner) {
    OpenSecondaryWindow(g_hWndSetup, kSetupWindow, L3(kSetupWindowTitle), owner);
}

LRESULT CALLBACK SetupWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SecondaryWindowProc(kHandlers, window, message, wParam, lParam);
}
