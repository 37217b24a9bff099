// Export names of a mapped 64-bit little-endian ELF shared object, read from
// its dynamic symbol table through the dynamic section.
#include <algorithm>
#include <optional>

#include "byte_reader.h"
#include "psx_host/image_exports.h"

namespace psx_host {
namespace {

constexpr std::uint32_t pt_load = 1;
constexpr std::uint32_t pt_dynamic = 2;
constexpr std::uint64_t program_header_size = 56;
constexpr std::int64_t dt_null = 0;
constexpr std::int64_t dt_hash = 4;
constexpr std::int64_t dt_strtab = 5;
constexpr std::int64_t dt_symtab = 6;
constexpr std::int64_t dt_strsz = 10;
constexpr std::int64_t dt_gnu_hash = 0x6FFFFEF5;
constexpr std::uint64_t symbol_size = 24;

// The three fields needed here, copied out of the image so that later steps need not know the
// header layout.
struct ProgramHeader {
    std::uint32_t type;
    std::uint64_t vaddr;
    std::uint64_t memsz;
};

std::vector<ProgramHeader> program_headers(const ByteReader &image) {
    static constexpr std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2 /* 64-bit */, 1 /* little-endian */};
    // Reads go through the ByteReader, so an image shorter than six bytes also ends in an
    // ImageFormatError.
    for (std::size_t i = 0; i < sizeof ident; ++i) {
        if (image.read<std::uint8_t>(i, "ELF identification") != ident[i])
            throw ImageFormatError("the image is not a 64-bit little-endian ELF image");
    }
    const std::uint64_t offset = image.read<std::uint64_t>(32, "program header offset");
    const std::uint16_t entry_size = image.read<std::uint16_t>(54, "program header size");
    const std::uint16_t count = image.read<std::uint16_t>(56, "program header count");
    // Larger entries are accepted: the file's own entry size is the stride below, while the fields
    // stay at their fixed offsets from each entry's start.
    if (entry_size < program_header_size) throw ImageFormatError("the ELF program headers are too small");
    image.require(offset, count, entry_size, "program header table");
    std::vector<ProgramHeader> headers;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint64_t at = offset + std::uint64_t{entry_size} * i;
        headers.push_back({image.read<std::uint32_t>(at, "p_type"),
                           image.read<std::uint64_t>(at + 16, "p_vaddr"),
                           image.read<std::uint64_t>(at + 40, "p_memsz")});
    }
    return headers;
}

// Offsets from the image start, except strsz, which is a byte count. An empty optional means the
// tag was not found, which differs from a stored zero.
struct DynamicTables {
    std::optional<std::uint64_t> strtab, strsz, symtab, hash, gnu_hash;
};

DynamicTables dynamic_tables(const ByteReader &image, const ProgramHeader &dynamic,
                             std::uint64_t load_address) {
    // Pointers the loader relocated in place point into the image's memory.
    const auto image_offset = [&](std::uint64_t value) {
        // With load_address 0x7F0000000000 and an image of 0x5000 bytes, 0x7F0000000400 becomes
        // 0x400, while an unrelocated 0x400 lies below the load address and stays as it is.
        return value >= load_address && value - load_address < image.size() ? value - load_address : value;
    };
    DynamicTables tables;
    // Each entry is an 8-byte tag and an 8-byte value. The walk starts at the virtual address, not
    // the file offset, because the image is laid out as mapped.
    for (std::uint64_t at = dynamic.vaddr; at + 16 <= dynamic.vaddr + dynamic.memsz; at += 16) {
        const auto tag = static_cast<std::int64_t>(image.read<std::uint64_t>(at, "dynamic entry tag"));
        const std::uint64_t value = image.read<std::uint64_t>(at + 8, "dynamic entry value");
        if (tag == dt_null) break;
        if (tag == dt_strtab) tables.strtab = image_offset(value);
        // A size, not a pointer, so it must not go through image_offset.
        if (tag == dt_strsz) tables.strsz = value;
        if (tag == dt_symtab) tables.symtab = image_offset(value);
        if (tag == dt_hash) tables.hash = image_offset(value);
        if (tag == dt_gnu_hash) tables.gnu_hash = image_offset(value);
    }
    if (!tables.strtab || !tables.strsz || !tables.symtab)
        throw ImageFormatError("the dynamic section lacks its string or symbol table");
    // The dynamic section gives no symbol count, so one of the hash tables is needed to derive it.
    if (!tables.hash && !tables.gnu_hash) throw ImageFormatError("the dynamic section has no hash table");
    return tables;
}

// The GNU hash table does not store the symbol count: it is one past the last
// entry of the chain that starts at the highest bucket.
std::uint64_t gnu_hash_symbol_count(const ByteReader &image, std::uint64_t table) {
    const std::uint32_t bucket_count = image.read<std::uint32_t>(table, "GNU hash bucket count");
    const std::uint32_t first_hashed = image.read<std::uint32_t>(table + 4, "GNU hash symbol offset");
    const std::uint32_t bloom_words = image.read<std::uint32_t>(table + 8, "GNU hash bloom size");
    // Four 32-bit header words come first, then the 8-byte bloom words of the 64-bit format. A
    // table at 0x300 with two bloom words has its buckets at 0x320; three buckets put the chains
    // at 0x32C.
    const std::uint64_t buckets = table + 16 + 8ull * bloom_words;
    image.require(buckets, bucket_count, 4, "GNU hash buckets");
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < bucket_count; ++i)
        last = std::max(last, image.read<std::uint32_t>(buckets + 4ull * i, "GNU hash bucket"));
    // An empty bucket holds 0. If no bucket leads to a hashed symbol, just the unhashed ones below
    // first_hashed are left. This return also keeps the subtraction in the loop below from
    // wrapping.
    if (last < first_hashed) return first_hashed;
    const std::uint64_t chains = buckets + 4ull * bucket_count;
    // Chain entries start at symbol first_hashed, and a set low bit marks a chain's end. With
    // first_hashed 5 and highest bucket 9, reading starts at entry 4; if entry 5 is the first odd
    // one, the last index is 10 and the count 11. A chain without an end mark runs off the image
    // and throws.
    for (std::uint64_t index = last;; ++index) {
        if (image.read<std::uint32_t>(chains + 4 * (index - first_hashed), "GNU hash chain") & 1)
            return index + 1;
    }
}

bool is_export(std::uint8_t info, std::uint8_t other, std::uint16_t section) {
    // Type and binding share one byte: 0x12 is type 2 with binding 1, a global function.
    const unsigned type = info & 0xF, binding = info >> 4, visibility = other & 3;
    const bool defined = section != 0;
    const bool code_or_data = type == 1 /* object */ || type == 2 /* function */;
    const bool visible_binding = binding == 1 /* global */ || binding == 2 /* weak */;
    // Internal (1) and hidden (2) symbols are left out; protected ones can be looked up from
    // outside and count.
    const bool visible = visibility == 0 /* default */ || visibility == 3 /* protected */;
    return defined && code_or_data && visible_binding && visible;
}

} // namespace

std::size_t elf_image_size(std::span<const std::uint8_t> headers) {
    std::uint64_t end = 0;
    for (const ProgramHeader &header : program_headers(ByteReader(headers))) {
        // Uses the size in memory, so a zero-filled tail that the file does not store is included.
        // Segments ending at 0x1800 and 0x4200 give 0x4200.
        if (header.type == pt_load) end = std::max(end, header.vaddr + header.memsz);
    }
    if (end == 0) throw ImageFormatError("the ELF image has no loadable segment");
    return end;
}

ImageExports parse_elf_exports(std::span<const std::uint8_t> bytes, std::uint64_t load_address) {
    const ByteReader image(bytes);
    const auto headers = program_headers(image);
    const auto dynamic = std::find_if(headers.begin(), headers.end(),
                                      [](const ProgramHeader &header) { return header.type == pt_dynamic; });
    if (dynamic == headers.end()) throw ImageFormatError("the ELF image has no dynamic section");
    const DynamicTables tables = dynamic_tables(image, *dynamic, load_address);

    // The older hash table is preferred because its second word, the chain count, equals the
    // number of symbols. dynamic_tables has made sure that gnu_hash is set when hash is not.
    const std::uint64_t symbol_count = tables.hash
                                           ? image.read<std::uint32_t>(*tables.hash + 4, "hash chain count")
                                           : gnu_hash_symbol_count(image, *tables.gnu_hash);
    // Checking both tables whole makes an impossible count or size fail before any name is
    // collected.
    image.require(*tables.symtab, symbol_count, symbol_size, "dynamic symbol table");
    image.require(*tables.strtab, *tables.strsz, 1, "dynamic string table");
    ImageExports exports;
    for (std::uint64_t i = 0; i < symbol_count; ++i) {
        const std::uint64_t symbol = *tables.symtab + symbol_size * i;
        const std::uint32_t name = image.read<std::uint32_t>(symbol, "st_name");
        if (!is_export(image.read<std::uint8_t>(symbol + 4, "st_info"),
                       image.read<std::uint8_t>(symbol + 5, "st_other"),
                       image.read<std::uint16_t>(symbol + 6, "st_shndx")))
            continue;
        // st_name is an offset into the string table, and the name must end inside that table, not
        // merely inside the image. The null symbol at index 0 has section 0, so is_export has
        // already dropped it.
        exports.names.push_back(
            image.c_string(*tables.strtab + name, *tables.strtab + *tables.strsz, "symbol name"));
    }
    return exports;
}

} // namespace psx_host
