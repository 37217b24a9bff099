// Check states, selections and texts of controls.
#include "windows/kit/control_calls.h"

#include <cwchar>
#include <iterator>

// Thin wrappers that turn control messages into plain values for the windows and the control
// tables. Both SetText forms skip a null control, so texts can be applied while a window is
// closed.
void Check(HWND box, bool checked) {
    SendMessageW(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Checked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Select(HWND combo, int item) {
    SendMessageW(combo, CB_SETCURSEL, item, 0);
}

int Selection(HWND combo) {
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

void SetText(HWND control, const std::wstring &text) {
    if (control) SetWindowTextW(control, text.c_str());
}

void SetText(HWND control, const LocalisedText &text) {
    if (control) SetWindowTextW(control, L3(text).c_str());
}

// The extra character is room for the terminating NUL: a text of 5 gets a buffer of 6, 5 are
// copied, and the string shrinks to 5. An empty text gives an empty string.
std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsButtonOfType(HWND window, LONG_PTR type) {
    // A longer class name is cut to 15 characters, which still cannot equal BUTTON. The mask
    // removes style bits such as WS_TABSTOP before the type is compared.
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return _wcsicmp(name, L"BUTTON") == 0 && (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == type;
}
