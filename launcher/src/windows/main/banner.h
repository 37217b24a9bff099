// The banner at the top of the main window: the JPEG resource or banner.jpg,
// drawn scaled into its box, or the program's name when there is neither.
#pragma once

#include <windows.h>

#include <gdiplus.h>

// The decoded banner; null when neither the resource nor banner.jpg decodes.
Gdiplus::Bitmap *LoadBannerBitmap(HINSTANCE instance);

// Paints the banner box with `banner`, or the fallback text when it is null.
void PaintBanner(HDC dc, Gdiplus::Bitmap *banner);
