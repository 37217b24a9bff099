// PNG decode and encode through the system's GDI+. GDI+ must be started
// (GdiplusSession) before any codec call and stay started until the last.
#pragma once

#include <cstdint>

#include "core/sharp_font/image_codec.h"

class GdiplusImageCodec : public ImageCodec {
  public:
    std::optional<Argb> LoadPng(const std::wstring &path) override;
    bool SavePng(const std::wstring &path, const Argb &image) override;
};

// The codec the launcher uses on Windows; it holds no state.
ImageCodec &SystemImageCodec();

// GDI+ started for the lifetime of the object.
class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession &) = delete;
    GdiplusSession &operator=(const GdiplusSession &) = delete;
    bool started() const { return started_; }

  private:
    uintptr_t token_ = 0;
    bool started_ = false;
};
