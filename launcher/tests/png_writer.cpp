// PNG chunks with their CRC, a zlib stream of stored blocks with its Adler-32.
#include "png_writer.h"

#include <algorithm>
#include <array>

namespace {

// Encodes an image as a PNG without compressing it. EncodeStoredPng lays out the header and the
// scanlines, ZlibStored wraps the scanlines in stored blocks, and Chunk adds the length and
// checksum around each part. Be32 supplies the big-endian order that the lengths, sizes and
// checksums need.
uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void Be32(std::string &out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift));
}

void Chunk(std::string &png, std::string_view type, std::string_view data) {
    Be32(png, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so the two are joined first.
    const std::string typed = std::string(type) + std::string(data);
    png += typed;
    Be32(png, Crc32(typed));
}

std::string ZlibStored(std::string_view raw) {
    std::string z = "\x78\x01";
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // The body runs at least once, so empty input still yields a final block. For 70000 bytes the
    // first block holds 65535 with final flag 0, the second 4465 with flag 1.
    do {
        const size_t n = std::min<size_t>(raw.size(), 65535);
        z.push_back(n == raw.size() ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        // The length is repeated with its bits inverted: 4465 is stored as 71 11, then 8E EE.
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw.substr(0, n));
        raw.remove_prefix(n);
    } while (!raw.empty());
    Be32(z, (b << 16) | a);
    return z;
}

} // namespace

std::string EncodeStoredPng(const Argb &image) {
    std::string header;
    Be32(header, static_cast<uint32_t>(image.width));
    Be32(header, static_cast<uint32_t>(image.height));
    // The explicit length 5 keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    std::string raw;
    for (int32_t y = 0; y < image.height; ++y) {
        raw.push_back(0); // filter: none
        for (int32_t x = 0; x < image.width; ++x) {
            // A pixel 0x80FF8040 comes out as FF 80 40 80: red, green, blue, then alpha.
            const uint32_t p = image.pixels[size_t(y) * image.width + x];
            for (int shift : {16, 8, 0, 24})
                raw.push_back(static_cast<char>(p >> shift));
        }
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", ZlibStored(raw));
    Chunk(png, "IEND", "");
    return png;
}
