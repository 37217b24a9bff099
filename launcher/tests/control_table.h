// A window's controls checked against the table the layout gives: class, id,
// kind and further style bits, font, rectangle and creation order.
#pragma once

#include <windows.h>

#include <span>

struct ExpectedControl {
    HWND *global; // the control's global; null: the next child in order
    const wchar_t *className;
    DWORD style;             // beyond WS_CHILD | WS_VISIBLE; the kind bits must match exactly
    int x, y, width, height; // client pixels; a height of 0 is not checked (a closed list)
    int id;                  // 0: none
    HFONT *font;
    DWORD exStyle = 0;
};

// Checks the children of `parent`, first created first, against `rows`; no
// further children may follow.
void ExpectControls(HWND parent, std::span<const ExpectedControl> rows);
