// The small calls on controls that every launcher window makes.
#pragma once

#include <windows.h>

#include <string>

#include "core/texts/language.h"

void Check(HWND box, bool checked);
// Set only when checked (BST_CHECKED), not when indeterminate.
bool Checked(HWND box);
void Select(HWND combo, int item);
int Selection(HWND combo); // -1 (CB_ERR): none
// A null control is skipped.
void SetText(HWND control, const std::wstring &text);
// The text in the current language; a null control is skipped.
void SetText(HWND control, const LocalisedText &text);
std::wstring TextOf(HWND control);
// Whether the window is a button (class name in any case) of this type.
bool IsButtonOfType(HWND window, LONG_PTR type);
