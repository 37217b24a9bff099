// What every launcher window shares: the program instance, the main window,
// the fonts, brush and colours, the creation of controls from a table, and the
// behaviour of the secondary windows (owned pop-ups, one of each kind, centred
// on the main window, which stays disabled while one is open).
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "core/settings/game_config.h"
#include "core/settings/gui_config.h"
#include "core/texts/language.h"

extern HINSTANCE g_hInst; // set first thing at start-up
extern HWND g_hWndMain;   // the main window; null until it exists
extern HICON g_hAppIcon;  // icon resource 1 (or the system's application icon)
extern HBRUSH g_hBrBg;    // the main window's background; lives as long as the process

// Created with the main window and deleted with it; null before and after, and
// when their creation failed (their controls then keep the system font).
extern HFONT g_hFontTitle; // Segoe UI 22, bold: PLAY, the banner text, the wizard's title
extern HFONT g_hFontBody;  // Segoe UI 14: labels, lists, check boxes, most buttons
extern HFONT g_hFontBold;  // Segoe UI 14, bold: status, group boxes, titles, default buttons
extern HFONT g_hFontSmall; // Segoe UI 12: notes and subtitles

// Colours of the main window.
inline constexpr COLORREF kColourBackground = RGB(22, 22, 26);
inline constexpr COLORREF kColourText = RGB(225, 225, 230);
inline constexpr COLORREF kColourReady = RGB(90, 210, 110);
inline constexpr COLORREF kColourNotReady = RGB(240, 150, 60);
inline constexpr COLORREF kColourGroupCaption = RGB(200, 40, 40);
inline constexpr COLORREF kColourLegalNote = RGB(140, 140, 150);
inline constexpr COLORREF kColourBannerText = RGB(180, 20, 20);

void CreateLauncherFonts();
void DeleteLauncherFonts();

enum class FontRole { Title, Body, Bold, Small };
HFONT LauncherFont(FontRole role);

// One row of a window's control table. Every control is a visible child; the
// style holds what comes beyond WS_CHILD | WS_VISIBLE.
struct ControlRow {
    const wchar_t *className; // L"STATIC", L"BUTTON", L"EDIT", L"COMBOBOX"
    DWORD style;
    int x, y, width, height; // client pixels
    int id;                  // 0: none
    FontRole font;
    HWND *global;                            // receives the handle; may be null
    const LocalisedText *text = nullptr;     // its text; null: set elsewhere or none
    std::span<const LocalisedText> items{};  // a list's items
    const SettingControl *setting = nullptr; // the settings an option control shows
    DWORD exStyle = 0;
};

// The styles of the tab-stop buttons in the control tables.
inline constexpr DWORD kBox = BS_AUTOCHECKBOX | WS_TABSTOP;
inline constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;

// Creates one control with its text and gives it its font (redrawn at once).
HWND CreateControl(HWND parent, const ControlRow &row, const wchar_t *text = L"");
// Creates the controls of a table in its order, with their texts in the
// current language or (without texts) each with an empty text.
enum class InitialTexts { Empty, FromTable };
void CreateControls(HWND parent, std::span<const ControlRow> rows, InitialTexts texts);
// Gives the controls of a table that carry a text or items these in the
// current language (lists through FillCombo). A row's control is its global,
// or the parent's child with its id; controls that do not exist are skipped.
void ApplyControlTexts(HWND parent, std::span<const ControlRow> rows);
// The option controls of a table show the settings, or the settings are
// overwritten by what they show.
void ShowSettings(std::span<const ControlRow> rows, const GameConfig &config);
void ReadSettings(std::span<const ControlRow> rows, GameConfig &config);

// Replaces a list's items and keeps its selected position (item 0 when there
// was none); a null list is ignored.
void FillCombo(HWND combo, const std::vector<std::wstring> &items);

// A secondary window's class, style and client size.
struct SecondaryWindowLayout {
    const wchar_t *className;
    DWORD style; // WS_POPUP with its caption style; the extended style is WS_EX_DLGMODALFRAME
    int clientWidth;
    int clientHeight;
};

// The opening of a secondary window: when `global` is set, brings that window
// to the top and the foreground; otherwise creates the window centred on the
// owner, stores it in `global`, disables the owner and shows it. The window's
// creation message runs before `global` is set.
void OpenSecondaryWindow(HWND &global, const SecondaryWindowLayout &row, const std::wstring &title,
                         HWND owner);

// What one secondary window's procedure does beyond what all of them do.
struct SecondaryWindowHandlers {
    HWND *global; // the window's global
    std::span<const ControlRow> controls;
    void (*create)(HWND window);          // WM_CREATE, which then returns 0
    void (*command)(HWND window, int id); // WM_COMMAND, by control id, but for closeId
    int closeId;                          // the button that acts as the close box
    // Messages the window handles in its own way first; true when handled.
    bool (*own)(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) = nullptr;
    void (*destroyed)() = nullptr; // after the shared WM_DESTROY
};

// A secondary window's procedure: its own messages, WM_CREATE and WM_COMMAND
// go to its handlers; the close button and WM_CLOSE destroy the window;
// WM_DESTROY clears its global and its controls' globals, enables the main
// window again and brings it to the foreground; WM_CTLCOLORSTATIC draws
// transparent text in the system window-text colour on the button face; the
// rest goes to DefWindowProcW.
LRESULT SecondaryWindowProc(const SecondaryWindowHandlers &handlers, HWND window, UINT message, WPARAM wParam,
                            LPARAM lParam);

// A secondary window's WM_CTLCOLORSTATIC: transparent text in the system
// window-text colour on the button face (background colour and brush).
LRESULT SecondaryStaticColour(HDC dc);
