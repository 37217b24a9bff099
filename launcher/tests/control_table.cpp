// The control table check of the window tests.
#include "control_table.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

std::wstring ClassOf(HWND window) {
    // The zeroed buffer leaves an empty name if the call fails, which then matches no expected
    // class.
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The style bits that tell one kind of control of a class from another.
DWORD KindBits(const wchar_t *className) {
    // The kind is a number in the low bits, not a set of flags: BS_AUTOCHECKBOX is 3, which
    // contains the 1 of BS_DEFPUSHBUTTON. It therefore has to be compared through the whole mask.
    if (_wcsicmp(className, L"BUTTON") == 0) return BS_TYPEMASK;
    if (_wcsicmp(className, L"STATIC") == 0) return SS_TYPEMASK;
    return 0;
}

} // namespace

void ExpectControls(HWND parent, std::span<const ExpectedControl> rows) {
    HWND child = GetWindow(parent, GW_CHILD);
    for (const ExpectedControl &row : rows) {
        // For a row without a global the next child is the control, so the order check below holds
        // by itself and the class, id and rectangle do the identifying.
        HWND control = row.global ? *row.global : child;
        // Stops this function before a missing window is queried; the calling test goes on.
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(testing::Message() << "control with id " << row.id << " at " << row.x << ", " << row.y);
        EXPECT_EQ(child, control) << "created out of order";
        child = GetWindow(child, GW_HWNDNEXT);
        EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), row.className), 0)
            << testing::PrintToString(ClassOf(control));
        EXPECT_EQ(GetDlgCtrlID(control), row.id);
        const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
        EXPECT_TRUE(style & WS_VISIBLE);
        // The kind bits and the tab stop are compared even when the row leaves them out, so an
        // unexpected tab stop fails. Other bits the row does not name are ignored.
        const DWORD checked = row.style | KindBits(row.className) | WS_TABSTOP;
        EXPECT_EQ(style & checked, row.style) << std::hex << style;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(control, GWL_EXSTYLE)) & row.exStyle, row.exStyle);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), *row.font);
        RECT rect = {};
        GetWindowRect(control, &rect);
        // A null source means screen coordinates; the two points are the rectangle's corners.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&rect), 2);
        EXPECT_EQ(rect.left, row.x);
        EXPECT_EQ(rect.top, row.y);
        EXPECT_EQ(rect.right - rect.left, row.width);
        if (row.height) {
            EXPECT_EQ(rect.bottom - rect.top, row.height);
        }
    }
    // After the last row the walk must have run out of siblings.
    EXPECT_EQ(child, nullptr) << "no further controls";
}
