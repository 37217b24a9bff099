// A stand-in image codec for native tests: "ARGB", width, height and the
// pixels, little-endian, stored through the file system under test.
#pragma once

#include <cstring>

#include "core/sharp_font/image_codec.h"
#include "file_system/file_system.h"

// Stores images uncompressed so that tests can load and save them without a real PNG decoder.
// EncodeRawImage writes a 12-byte header and then the pixels, and RawImageCodec reads the same
// layout back through the file system it was given. It keeps a reference to that file system,
// which must outlive it.
inline std::string EncodeRawImage(const Argb &image) {
    std::string bytes = "ARGB";
    bytes.append(reinterpret_cast<const char *>(&image.width), 4);
    bytes.append(reinterpret_cast<const char *>(&image.height), 4);
    bytes.append(reinterpret_cast<const char *>(image.pixels.data()), image.pixels.size() * 4);
    return bytes;
}

class RawImageCodec : public ImageCodec {
  public:
    explicit RawImageCodec(FileSystem &fs) : fs_(fs) {}
    std::optional<Argb> LoadPng(const std::wstring &path) override {
        std::string bytes;
        // The size check comes before the header fields are read, so a short file gives nullopt.
        if (!fs_.ReadWholeFile(path, bytes) || bytes.size() < 12 || bytes.compare(0, 4, "ARGB") != 0)
            return std::nullopt;
        Argb image;
        std::memcpy(&image.width, &bytes[4], 4);
        std::memcpy(&image.height, &bytes[8], 4);
        // The size must match exactly: a 2x1 image takes 12 + 8 = 20 bytes. Checking before resize
        // keeps a bad header from causing a huge allocation.
        if (image.width <= 0 || image.height <= 0 ||
            bytes.size() != 12 + size_t(image.width) * image.height * 4)
            return std::nullopt;
        image.pixels.resize(size_t(image.width) * image.height);
        std::memcpy(image.pixels.data(), &bytes[12], image.pixels.size() * 4);
        return image;
    }
    bool SavePng(const std::wstring &path, const Argb &image) override {
        return WriteWholeFile(fs_, path, EncodeRawImage(image)) == WriteOutcome::Written;
    }

  private:
    FileSystem &fs_;
};
