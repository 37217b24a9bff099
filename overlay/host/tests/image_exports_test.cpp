// The export parsers on small hand-made images: the names they must find, and
// damaged images that must be refused with an ImageFormatError, never read
// beyond their bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "psx_host/image_exports.h"

namespace psx_host {
namespace {

// Builds small PE and ELF images byte by byte and feeds them to the export parsers. Both builders
// lay out 0x400 bytes as they would stand in memory, so one number serves to place a structure and
// to point at it. The intact images are checked for their size, module name and exported names in
// order. The damage tables then alter a fresh image and expect an ImageFormatError, so each entry
// depends on the exact offsets the builders chose.
class Image {
  public:
    explicit Image(std::size_t size) : bytes_(size) {}
    template <typename T> Image &put(std::size_t offset, T value) {
        // The low byte goes first whatever the machine running the test, so 0x5A4D is stored as 4D
        // 5A, the letters MZ. A wrong offset makes at() throw instead of writing past the image.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes_.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
        return *this;
    }
    Image &text(std::size_t offset, const char *text) {
        // The copy includes the NUL. at() checks the first byte alone, so the caller must leave
        // room for the whole string.
        std::memcpy(&bytes_.at(offset), text, std::strlen(text) + 1);
        return *this;
    }
    // The span points into bytes_, so the Image must outlive it and whatever still reads through
    // it.
    std::span<const std::uint8_t> bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A PE32+ image whose export directory names the module and exports two functions.
Image pe_image() {
    Image image(0x400);
    image.put<std::uint16_t>(0, 0x5A4D).put<std::uint32_t>(0x3C, 0x40).put<std::uint32_t>(0x40, 0x4550);
    // The PE header at 0x40 has a 4-byte signature and a 20-byte file header, which puts the
    // optional header at 0x40 + 4 + 20 = 0x58.
    const std::size_t optional = 0x58;
    // 0x20B marks the 64-bit format; the field at +56 is the image size that pe_image_size must
    // return.
    image.put<std::uint16_t>(optional, 0x20B).put<std::uint32_t>(optional + 56, 0x400);
    // There are sixteen data directories, and the first is the export directory: its RVA, then its
    // size.
    image.put<std::uint32_t>(optional + 108, 16)
        .put<std::uint32_t>(optional + 112, 0x200)
        .put<std::uint32_t>(optional + 116, 0x100);
    // These are the RVA of the module name, the number of names and the RVA of the table of name
    // RVAs.
    image.put<std::uint32_t>(0x200 + 12, 0x300)
        .put<std::uint32_t>(0x200 + 24, 2)
        .put<std::uint32_t>(0x200 + 32, 0x280);
    image.put<std::uint32_t>(0x280, 0x320).put<std::uint32_t>(0x284, 0x330);
    image.text(0x300, ".00100000_7E57AB1E.dll").text(0x320, "func_80100010").text(0x330, "overlay_abi");
    return image;
}

TEST(PeExports, ReadsTheModuleNameAndEveryExportedName) {
    const Image image = pe_image();
    EXPECT_EQ(pe_image_size(image.bytes()), 0x400u);
    const ImageExports exports = parse_pe_exports(image.bytes());
    EXPECT_EQ(exports.module_name, ".00100000_7E57AB1E.dll");
    EXPECT_EQ(exports.names, (std::vector<std::string>{"func_80100010", "overlay_abi"}));
}

TEST(PeExports, AnImageWithoutExportDirectoryHasNoExports) {
    Image image = pe_image();
    // The directory's RVA stays at 0x200 and its size alone becomes 0. That must read as an empty
    // list, not as damage.
    image.put<std::uint32_t>(0x58 + 116, 0);
    EXPECT_TRUE(parse_pe_exports(image.bytes()).names.empty());
}

TEST(PeExports, DamagedImagesAreRefused) {
    // Several values sit right at a limit. A name table at 0x3FE needs 8 bytes and would end at
    // 0x406; the RVA 0x400 is the first one outside the image. A count of 0x40000000 entries of 4
    // bytes makes 2^32, which wraps to 0 in 32-bit arithmetic and would slip past a bounds check
    // done that way. The last entry fills the final four bytes with letters, so the search for the
    // NUL reaches the end of the image.
    const std::pair<const char *, std::function<void(Image &)>> damages[] = {
        {"no MZ", [](Image &i) { i.put<std::uint16_t>(0, 0x4D5A); }},
        {"PE header offset past the end", [](Image &i) { i.put<std::uint32_t>(0x3C, 0xFFFFFFF0); }},
        {"a 32-bit image", [](Image &i) { i.put<std::uint16_t>(0x58, 0x10B); }},
        {"export directory past the end", [](Image &i) { i.put<std::uint32_t>(0x58 + 112, 0x3FC); }},
        {"name table past the end", [](Image &i) { i.put<std::uint32_t>(0x200 + 32, 0x3FE); }},
        {"name count beyond the table", [](Image &i) { i.put<std::uint32_t>(0x200 + 24, 0x40000000); }},
        {"name RVA past the end", [](Image &i) { i.put<std::uint32_t>(0x284, 0x400); }},
        {"name without its NUL",
         [](Image &i) { i.put<std::uint32_t>(0x284, 0x3FC).put<std::uint32_t>(0x3FC, 0x41414141); }},
    };
    for (const auto &[what, damage] : damages) {
        // A new image for each entry keeps one damage from hiding the next.
        Image image = pe_image();
        damage(image);
        EXPECT_THROW(parse_pe_exports(image.bytes()), ImageFormatError) << what;
    }
}

constexpr std::uint64_t dt_hash = 4, dt_strtab = 5, dt_symtab = 6, dt_strsz = 10, dt_gnu_hash = 0x6FFFFEF5;

struct ElfLayout {
    bool gnu_hash = true;
    std::uint64_t pointer_bias = 0; // what the loader added to the dynamic section's pointers
};

// An ELF shared object image with a defined function, an import, a hidden
// function and a defined function again, in that order.
Image elf_image(const ElfLayout &layout) {
    Image image(0x400);
    const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', 2, 1};
    for (std::size_t i = 0; i < sizeof ident; ++i)
        image.put<std::uint8_t>(i, ident[i]);
    // The program header table starts at 64 and has two entries of 56 bytes, so the second one
    // starts at 120.
    image.put<std::uint64_t>(32, 64).put<std::uint16_t>(54, 56).put<std::uint16_t>(56, 2);
    image.put<std::uint32_t>(64, 1)
        .put<std::uint64_t>(64 + 16, 0)
        .put<std::uint64_t>(64 + 40, 0x400); // PT_LOAD
    image.put<std::uint32_t>(120, 2)
        .put<std::uint64_t>(120 + 16, 0x300)
        .put<std::uint64_t>(120 + 40, 0x60); // PT_DYNAMIC

    // Only the pointers among the dynamic entries get the bias; the string table size is a plain
    // number and stays as it is.
    const std::uint64_t bias = layout.pointer_bias;
    const std::pair<std::uint64_t, std::uint64_t> dynamic[] = {
        {dt_strtab, 0x200 + bias},
        {dt_strsz, 0x40},
        {dt_symtab, 0x180 + bias},
        {layout.gnu_hash ? dt_gnu_hash : dt_hash, 0x100 + bias},
        {0, 0}};
    for (std::size_t i = 0; i < std::size(dynamic); ++i)
        image.put<std::uint64_t>(0x300 + 16 * i, dynamic[i].first)
            .put<std::uint64_t>(0x308 + 16 * i, dynamic[i].second);

    if (layout.gnu_hash) {
        // One bucket starting at symbol 1, one bloom word, chain ends at symbol 4.
        image.put<std::uint32_t>(0x100, 1).put<std::uint32_t>(0x104, 1).put<std::uint32_t>(0x108, 1);
        // The bucket at 0x118 follows a 16-byte header and an 8-byte bloom word. Chain words start
        // at 0x11C with symbol 1, so symbol 4 is at +12, and its low bit set to 1 ends the chain.
        // That gives 5 symbols, counting the null one.
        image.put<std::uint32_t>(0x118, 1).put<std::uint32_t>(0x11C + 12, 1);
    } else {
        // The second word of a SysV hash table is its chain count, which equals the number of
        // symbols.
        image.put<std::uint32_t>(0x100, 1).put<std::uint32_t>(0x104, 5);
    }

    // The strings start at 0x201 because offset 0 of the table is the empty name. The last NUL is
    // at 0x239, inside the 0x40 bytes declared by dt_strsz.
    image.text(0x201, "func_80100010")
        .text(0x20F, "undefined_import")
        .text(0x220, "hidden_helper")
        .text(0x22E, "overlay_abi");
    struct Symbol {
        std::uint32_t name;
        std::uint8_t info, other;
        std::uint16_t section;
    };
    // Section 0 marks the import as undefined, and 2 in the other field marks the third function
    // as hidden. Both stand between the two exported names, so a parser that stops at the first
    // skipped symbol would miss overlay_abi.
    const Symbol symbols[] = {
        {0, 0, 0, 0}, {0x01, 0x12, 0, 7}, {0x0F, 0x12, 0, 0}, {0x20, 0x12, 2, 7}, {0x2E, 0x12, 0, 7}};
    for (std::size_t i = 0; i < std::size(symbols); ++i) {
        const std::size_t at = 0x180 + 24 * i;
        image.put<std::uint32_t>(at, symbols[i].name).put<std::uint8_t>(at + 4, symbols[i].info);
        image.put<std::uint8_t>(at + 5, symbols[i].other).put<std::uint16_t>(at + 6, symbols[i].section);
    }
    return image;
}

TEST(ElfExports, FindsTheDefinedVisibleSymbolsWhateverTheHashTableAndRelocation) {
    constexpr std::uint64_t load_address = 0x7F0012340000;
    const std::pair<const char *, ElfLayout> layouts[] = {
        {"GNU hash, pointers relocated", {true, load_address}},
        {"GNU hash, pointers as linked", {true, 0}},
        {"SysV hash, pointers relocated", {false, load_address}},
    };
    for (const auto &[what, layout] : layouts) {
        const Image image = elf_image(layout);
        EXPECT_EQ(elf_image_size(image.bytes()), 0x400u) << what;
        // The same load address is passed for every layout, so the parser must accept
        // 0x7F0012340200 and plain 0x200 alike as the string table's place.
        const ImageExports exports = parse_elf_exports(image.bytes(), load_address);
        EXPECT_EQ(exports.names, (std::vector<std::string>{"func_80100010", "overlay_abi"})) << what;
        EXPECT_EQ(exports.module_name, "") << what;
    }
}

TEST(ElfExports, DamagedImagesAreRefused) {
    // The offsets follow elf_image: dynamic entries take 16 bytes from 0x300, so 0x318 is the
    // string table size, 0x320 the symbol table's tag and 0x328 its pointer. A symbol table at
    // 0x3F0 leaves 16 bytes for a 24-byte symbol, and name offset 0x40 is the first one outside
    // the string table.
    const std::pair<const char *, std::function<void(Image &)>> damages[] = {
        {"not ELF", [](Image &i) { i.put<std::uint8_t>(1, 'X'); }},
        {"32-bit", [](Image &i) { i.put<std::uint8_t>(4, 1); }},
        {"program headers past the end", [](Image &i) { i.put<std::uint64_t>(32, 0x3F0); }},
        {"no dynamic segment", [](Image &i) { i.put<std::uint32_t>(120, 1); }},
        {"no symbol table", [](Image &i) { i.put<std::uint64_t>(0x320, 0x7FFFFFFF); }},
        {"symbol table past the end", [](Image &i) { i.put<std::uint64_t>(0x328, 0x3F0); }},
        {"string table size past the end", [](Image &i) { i.put<std::uint64_t>(0x318, 0x1000); }},
        {"GNU hash chain past the end", [](Image &i) { i.put<std::uint32_t>(0x118, 0x10000000); }},
        {"symbol name past the string table", [](Image &i) { i.put<std::uint32_t>(0x180 + 24, 0x40); }},
    };
    for (const auto &[what, damage] : damages) {
        // The default layout has a GNU hash table, which the damaged chain start at 0x118 relies
        // on.
        Image image = elf_image({});
        damage(image);
        EXPECT_THROW(parse_elf_exports(image.bytes(), 0x7F0012340000), ImageFormatError) << what;
    }
}

} // namespace
} // namespace psx_host
