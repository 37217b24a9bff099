// Reading a window's client area back from its device context.
#include "window_pixels.h"

#include <algorithm>

#include "png_writer.h"

// Turns what a window has painted into an array of pixels that tests can query. The WindowPixels
// constructor finishes pending painting, copies the client area into a bitmap and reads that into
// pixels_; At, Count and SaveAsPng then use this copy, so later painting does not show in them.
// AreaInParent supplies rectangles in the client coordinates that Count expects when the control's
// parent is the captured window.
RECT AreaInParent(HWND control) {
    RECT rect = {};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

WindowPixels::WindowPixels(HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client = {};
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    BITMAPINFO info = {};
    // The negative height asks for the top row first, which the indexing in At relies on.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width_, height_);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, old);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels_.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
}

COLORREF WindowPixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const uint32_t pixel =
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // COLORREF keeps red in the low byte: pixel 0x00FF8000 becomes 0x000080FF.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int WindowPixels::Count(const RECT &area, COLORREF colour) const {
    int count = 0;
    for (int y = std::max(0, int(area.top)); y < std::min(height_, int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(width_, int(area.right)); ++x)
            count += At(x, y) == colour;
    return count;
}

bool WindowPixels::SaveAsPng(const std::wstring &path) const {
    Argb image{width_, height_, {}};
    // The top byte of these pixels carries no alpha, so each is made opaque.
    for (uint32_t pixel : pixels_)
        image.pixels.push_back(0xFF000000u | pixel);
    const std::string bytes = EncodeStoredPng(image);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}
