// The credits window: the legal notice and credits in a resizable window,
// copied to the clipboard on request, and the framework's page in the browser.
#include "windows/dialogs/credits_dialog.h"
#include "core/layout/credits_layout.h"
#include "core/texts/credits_text.h"
#include "core/texts/credits_texts.h"
#include "core/texts/language.h"
#include "windows/kit/control_calls.h"
#include "windows/kit/shell_calls.h"
#include "windows/kit/window_kit.h"

#include <cstring>
#include <iterator>

HWND g_hWndCredits = nullptr;
HWND g_hLblCreditsTitle, g_hLblCreditsSub, g_hEditCredits, g_hBtnCreditsCopy, g_hBtnCreditsCorvane,
    g_hBtnCreditsClose;

namespace {

enum CreditsControlId : int { kIdClose = 1017, kIdCopy = 1018, kIdFrameworkPage = 1019 };

constexpr DWORD kTextStyle =
    ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_TABSTOP;

const ControlRow kCreditsControls[] = {
    {L"STATIC", SS_LEFT, 18, 12, 660, 22, 0, FontRole::Bold, &g_hLblCreditsTitle, &kCreditsTitle},
    {L"STATIC", SS_LEFT, 18, 34, 660, 18, 0, FontRole::Small, &g_hLblCreditsSub, &kCreditsSubtitle},
    // Its text is the credits text, made for the language.
    {L"EDIT",
     kTextStyle,
     18,
     56,
     660,
     500,
     0,
     FontRole::Body,
     &g_hEditCredits,
     nullptr,
     {},
     nullptr,
     WS_EX_CLIENTEDGE},
    {L"BUTTON", kPush, 18, 566, 180, 32, kIdCopy, FontRole::Body, &g_hBtnCreditsCopy, &kCreditsCopyButton},
    {L"BUTTON", kPush, 206, 566, 190, 32, kIdFrameworkPage, FontRole::Body, &g_hBtnCreditsCorvane,
     &kCreditsFrameworkButton},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 558, 566, 120, 32, kIdClose, FontRole::Bold,
     &g_hBtnCreditsClose, &kCreditsCloseButton},
};

constexpr SecondaryWindowLayout kCreditsWindow = {
    kCreditsClassName, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
    kCreditsClientWidth, kCreditsClientHeight};

// Large enough for the credits text in any language.
constexpr WPARAM kCreditsTextLimit = 0x200000;

void Create(HWND window) {
    CreateControls(window, kCreditsControls, InitialTexts::FromTable);
    SetText(g_hEditCredits, GetCreditsText(g_currentLang));
    SendMessageW(g_hEditCredits, EM_SETLIMITTEXT, kCreditsTextLimit, 0);
}

LRESULT MsgSize(HWND window, int width, int height) {
    if (width == 0 || height == 0) return 0; // minimised
    const auto rects = CreditsControlRects(width, height);
    for (size_t i = 0; i < std::size(kCreditsControls); ++i)
        if (HWND control = *kCreditsControls[i].global)
            MoveWindow(control, rects[i].x, rects[i].y, rects[i].width, rects[i].height, TRUE);
    // The window's background is erased over its children where it grew, after
    // the moved controls had drawn there: everything is drawn again, the
    // background first.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return 0;
}

// The block belongs to the clipboard once it is handed over; true then.
bool CopyToClipboard(HWND window, const std::wstring &text) {
    if (!OpenClipboard(window)) return false;
    EmptyClipboard();
    bool handedOver = false;
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void *target = GlobalLock(block)) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(block);
            handedOver = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        }
        if (!handedOver) GlobalFree(block);
    }
    CloseClipboard();
    return handedOver;
}

void Copy(HWND window) {
    if (CopyToClipboard(window, GetCreditsText(g_currentLang)))
        MessageBoxW(window, L3(kCreditsCopiedText).c_str(), L3(kCreditsCopiedTitle).c_str(),
                    MB_ICONINFORMATION);
}

void Command(HWND window, int id) {
    switch (id) {
    case kIdCopy:
        Copy(window);
        break;
    case kIdFrameworkPage:
        OpenWithShell(window, kFrameworkPageUrl);
        break;
    }
}

bool Resized(HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT &result) {
    if (message != WM_SIZE) return false;
    result = MsgSize(window, LOWORD(lParam), HIWORD(lParam));
    return true;
}

const SecondaryWindowHandlers kHandlers = {&g_hWndCredits, kCreditsControls, Create,
                                           Command,        kIdClose,         Resized};

} // namespace

void ShowCreditsDialog(HWND owner) {
    OpenSecondaryWindow(g_hWndCredits, kCreditsWindow, L3(kCreditsWindowTitle), owner);
}

LRESULT CALLBACK CreditsWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SecondaryWindowProc(kHandlers, window, message, wParam, lParam);
}
