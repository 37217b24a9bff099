// Export names read from a loaded module image: the PE export directory of a
// Windows DLL, the dynamic symbol table of an ELF shared object. Plain
// functions over the image's bytes as mapped in memory (offsets = RVAs or
// virtual addresses from the image start); the OS calls live elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace psx_host {

// A structure of the image is cut short, lies outside it or is not what a
// loaded image must hold; the message says which and where.
class ImageFormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ImageExports {
    std::string module_name;        // the export directory's name; empty for ELF
    std::vector<std::string> names; // every exported name, in table order
};

// The headers span must reach past the optional header's SizeOfImage field
// (the first page of a mapped image does).
std::size_t pe_image_size(std::span<const std::uint8_t> headers);
ImageExports parse_pe_exports(std::span<const std::uint8_t> image);

// The headers span must hold the ELF header and the program headers; the
// result is the end of the highest loadable segment.
std::size_t elf_image_size(std::span<const std::uint8_t> headers);
// `load_address` is where the image starts in memory: the dynamic loader may
// or may not have relocated the dynamic section's pointers in place, and a
// pointer that falls inside [load_address, load_address + size) is taken as
// relocated. Only defined functions and objects of default visibility count.
ImageExports parse_elf_exports(std::span<const std::uint8_t> image, std::uint64_t load_address);

} // namespace psx_host
