// The colours of the setup, cheats and credits windows' static controls.
#pragma once

#include "window_kit.h"

// The secondary windows' static colour, with the button face also as the text
// background colour.
inline LRESULT ButtonFaceStaticColour(HDC dc) {
    const LRESULT brush = SecondaryStaticColour(dc);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return brush;
}
