// Thin wrapper over GDI+: PNG files to and from 32-bit non-premultiplied ARGB.
#include "system/gdiplus_image_codec.h"

#include <windows.h>

#include <gdiplus.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Loads and saves PNG files through GDI+ bitmaps. LoadPng locks the decoded bitmap and copies its
// rows into a tightly packed Argb; SavePng wraps the caller's pixels without copying them and
// saves with the encoder that PngEncoder finds by MIME type. Both need a GdiplusSession that
// started successfully and is still alive.
std::optional<CLSID> PngEncoder() {
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return std::nullopt;
    // The size is in bytes and covers the strings that the codec entries point to. Elements of 64
    // bits keep the entries aligned; rounding up turns 10 bytes into two elements.
    std::vector<uint64_t> buffer((bytes + sizeof(uint64_t) - 1) / sizeof(uint64_t));
    auto *codecs = reinterpret_cast<Gdiplus::ImageCodecInfo *>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return std::nullopt;
    for (UINT i = 0; i < count; ++i)
        if (codecs[i].MimeType && std::wcscmp(codecs[i].MimeType, L"image/png") == 0) return codecs[i].Clsid;
    return std::nullopt;
}

} // namespace

std::optional<Argb> GdiplusImageCodec::LoadPng(const std::wstring &path) {
    Gdiplus::Bitmap bitmap(path.c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return std::nullopt;
    const UINT width = bitmap.GetWidth();
    const UINT height = bitmap.GetHeight();
    Gdiplus::Rect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData data{};
    // GDI+ converts to the requested format here, whatever pixel format the file uses.
    if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return std::nullopt;
    Argb image{static_cast<int32_t>(width), static_cast<int32_t>(height),
               std::vector<uint32_t>(size_t(width) * height)};
    // Rows one by one: the stride may hold padding or run bottom-up.
    for (UINT y = 0; y < height; ++y)
        std::memcpy(&image.pixels[size_t(y) * width],
                    static_cast<const uint8_t *>(data.Scan0) + ptrdiff_t(y) * data.Stride, size_t(width) * 4);
    // Scan0 is valid only until this call, so the rows are copied first.
    bitmap.UnlockBits(&data);
    return image;
}

bool GdiplusImageCodec::SavePng(const std::wstring &path, const Argb &image) {
    const std::optional<CLSID> png = PngEncoder();
    // An empty image is refused before its size is used for the bitmap and its stride.
    if (!png || image.width <= 0 || image.height <= 0) return false;
    // GDI+ only reads the pixels it wraps here, although the call takes them writable.
    Gdiplus::Bitmap bitmap(image.width, image.height, image.width * 4, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE *>(const_cast<uint32_t *>(image.pixels.data())));
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return false;
    return bitmap.Save(path.c_str(), &*png, nullptr) == Gdiplus::Ok;
}

ImageCodec &SystemImageCodec() {
    static GdiplusImageCodec codec;
    return codec;
}

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    started_ = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    token_ = token;
}

GdiplusSession::~GdiplusSession() {
    // A failed start gave no token that could be shut down.
    if (started_) Gdiplus::GdiplusShutdown(token_);
}
