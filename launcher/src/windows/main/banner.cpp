// Loading and painting the banner.
#include "windows/main/banner.h"

#include <shlwapi.h>

#include "core/layout/window_geometry.h"
#include "core/texts/main_window_texts.h"
#include "system/win32_installation.h"
#include "windows/kit/window_kit.h"

namespace {

// Loads the banner once and paints it on request. Loading tries the embedded resource, then the
// image file in the build folder, and hands the caller a bitmap to delete, or null when neither
// decodes. Painting takes that null as the signal to write text instead. GDI+ has to be running
// from the load until the bitmap is deleted.
constexpr int kBannerResource = 2;
const LPCWSTR kRcDataType = MAKEINTRESOURCEW(10); // RT_RCDATA in its wide form

// A bitmap that decoded, else null (the failed one is destroyed).
Gdiplus::Bitmap *Decoded(Gdiplus::Bitmap *bitmap) {
    // GDI+ constructors throw nothing on bad data; the object exists but carries an error status,
    // so a pointer test alone would let an undecodable image through.
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) return bitmap;
    delete bitmap;
    return nullptr;
}

Gdiplus::Bitmap *BannerFromResource(HINSTANCE instance) {
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(kBannerResource), kRcDataType);
    if (!resource) return nullptr;
    HGLOBAL loaded = LoadResource(instance, resource);
    const DWORD size = SizeofResource(instance, resource);
    if (!loaded || size == 0) return nullptr;
    const void *bytes = LockResource(loaded);
    if (!bytes) return nullptr;
    IStream *stream = SHCreateMemStream(static_cast<const BYTE *>(bytes), size);
    if (!stream) return nullptr;
    Gdiplus::Bitmap *bitmap = Decoded(new Gdiplus::Bitmap(stream));
    // Drops only this function's reference: the bitmap holds its own, because GDI+ can go on
    // reading the stream after construction.
    stream->Release();
    return bitmap;
}

void PaintFallbackText(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kColourBannerText);
    HGDIOBJ font = g_hFontTitle ? static_cast<HGDIOBJ>(g_hFontTitle) : GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ previous = SelectObject(dc, font);
    RECT box = {kBannerX, kBannerY, kBannerX + kBannerWidth, kBannerY + kBannerHeight};
    DrawTextW(dc, kBannerFallbackText, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The title font must not stay selected in the DC, since a selected font cannot be properly
    // deleted later.
    SelectObject(dc, previous);
}

} // namespace

Gdiplus::Bitmap *LoadBannerBitmap(HINSTANCE instance) {
    if (Gdiplus::Bitmap *bitmap = BannerFromResource(instance)) return bitmap;
    const std::wstring path = GetBuildDir() + L"\\banner.jpg";
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
    return Decoded(new Gdiplus::Bitmap(path.c_str()));
}

void PaintBanner(HDC dc, Gdiplus::Bitmap *banner) {
    if (!banner) {
        PaintFallbackText(dc);
        return;
    }
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    // Whatever the scaled picture leaves uncovered stays black.
    graphics.FillRectangle(&black, kBannerX, kBannerY, kBannerWidth, kBannerHeight);
    const int width = static_cast<int>(banner->GetWidth());
    const int height = static_cast<int>(banner->GetHeight());
    if (width > 0 && height > 0) {
        const PixelRect drawn = BannerPlacement(width, height);
        graphics.DrawImage(banner, drawn.x, drawn.y, drawn.width, drawn.height);
    }
    Gdiplus::Pen outline(Gdiplus::Color(255, 130, 20, 20), 1.0f);
    // A one-pixel pen also draws the far edge, so a width of 100 from x = 0 would touch columns 0
    // to 100; subtracting 1 keeps the outline inside the box.
    graphics.DrawRectangle(&outline, kBannerX, kBannerY, kBannerWidth - 1, kBannerHeight - 1);
}
