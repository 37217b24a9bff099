// PNG files as ARGB images, behind an interface so that the sharp-font build
// runs over GDI+ on Windows and over a stand-in in native tests.
#pragma once

#include <optional>
#include <string>

#include "core/sharp_font/epx.h"

class ImageCodec {
  public:
    virtual ~ImageCodec() = default;
    // The file's pixels as 32-bit non-premultiplied ARGB, top row first; none
    // when it cannot be loaded or its pixels cannot be read.
    virtual std::optional<Argb> LoadPng(const std::wstring &path) = 0;
    // Saves image as a PNG file, replacing any file of that name; false when
    // the system has no PNG encoder or the save fails.
    virtual bool SavePng(const std::wstring &path, const Argb &image) = 0;
};
