// Export names of a mapped 64-bit PE image, read from its export directory.

#include "byte_reader.h"
#include "psx_host/image_exports.h"

namespace psx_host {
namespace {

// The file holds the bytes 4D 5A, which read as a little-endian number give 0x5A4D.
constexpr std::uint16_t dos_magic = 0x5A4D;    // "MZ"
constexpr std::uint32_t pe_signature = 0x4550; // "PE\0\0"
constexpr std::uint16_t pe32_plus_magic = 0x20B;
constexpr std::uint64_t coff_header_size = 20;
constexpr std::uint64_t size_of_image_field = 56;     // in the optional header
constexpr std::uint64_t rva_count_field = 108;        // PE32+
constexpr std::uint64_t data_directories_field = 112; // PE32+

// Offset of the PE32+ optional header, after checking the signatures.
std::uint64_t optional_header(const ByteReader &image) {
    if (image.read<std::uint16_t>(0, "DOS signature") != dos_magic)
        throw ImageFormatError("the image does not start with the DOS signature MZ");
    const std::uint64_t pe = image.read<std::uint32_t>(0x3C, "PE header offset");
    if (image.read<std::uint32_t>(pe, "PE signature") != pe_signature)
        throw ImageFormatError("no PE signature at the offset the DOS header gives");
    // The optional header follows the 4 signature bytes and the 20-byte COFF header, so a PE
    // header at 0x80 puts it at 0x98.
    const std::uint64_t optional = pe + 4 + coff_header_size;
    if (image.read<std::uint16_t>(optional, "optional header magic") != pe32_plus_magic)
        throw ImageFormatError("the image is not a 64-bit (PE32+) image");
    return optional;
}

} // namespace

// Needs the headers alone, so a caller can pass the first page and learn how long a span
// parse_pe_exports may be given.
std::size_t pe_image_size(std::span<const std::uint8_t> headers) {
    const ByteReader image(headers);
    return image.read<std::uint32_t>(optional_header(image) + size_of_image_field, "SizeOfImage");
}

// Expects the image as mapped in memory. Relative virtual addresses are then plain offsets into
// bytes and need no translation through the section table, which a raw file would require.
ImageExports parse_pe_exports(std::span<const std::uint8_t> bytes) {
    const ByteReader image(bytes);
    const std::uint64_t optional = optional_header(image);
    ImageExports exports;
    // With no data directories the export entry does not exist, and reading it would take other
    // bytes for an address.
    if (image.read<std::uint32_t>(optional + rva_count_field, "NumberOfRvaAndSizes") == 0) return exports;
    // The export directory is the first entry: a 4-byte address, then a 4-byte size.
    const std::uint64_t directory =
        image.read<std::uint32_t>(optional + data_directories_field, "export RVA");
    const std::uint64_t directory_size =
        image.read<std::uint32_t>(optional + data_directories_field + 4, "export directory size");
    // No exports is not an error here. Module::load then fails on the interface functions it
    // requires, or has already done so.
    if (directory_size == 0) return exports;

    const std::uint32_t name = image.read<std::uint32_t>(directory + 12, "export directory name RVA");
    exports.module_name = image.c_string(name, image.size(), "export directory name");
    const std::uint32_t name_count = image.read<std::uint32_t>(directory + 24, "export name count");
    const std::uint64_t name_table = image.read<std::uint32_t>(directory + 32, "export name table RVA");
    // Covers the whole table before reserve, so a damaged count is measured against the image
    // before memory is requested for it.
    image.require(name_table, name_count, 4, "export name table");
    exports.names.reserve(name_count);
    for (std::uint32_t i = 0; i < name_count; ++i) {
        // The 64-bit factor keeps the offset from wrapping: in 32 bits, index 0x40000000 times 4
        // would be 0.
        const std::uint32_t entry = image.read<std::uint32_t>(name_table + 4ull * i, "export name RVA");
        exports.names.push_back(image.c_string(entry, image.size(), "export name"));
    }
    return exports;
}

} // namespace psx_host
