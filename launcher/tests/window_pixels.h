// A window's client area as drawn: the pixels read back from its device
// context once it and its children have painted, for tests that look at them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Where a control stands in its parent's client area.
RECT AreaInParent(HWND control);

class WindowPixels {
  public:
    // Lets the window and its children paint what they have left to paint (and
    // nothing more), then reads its client area.
    explicit WindowPixels(HWND window);

    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF At(int x, int y) const;
    // How many pixels of the rectangle (client pixels) have exactly this colour.
    int Count(const RECT &area, COLORREF colour) const;
    // The client area as a PNG file, for a look at what a failing test saw.
    bool SaveAsPng(const std::wstring &path) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_; // 0x00RRGGBB, top row first
};
