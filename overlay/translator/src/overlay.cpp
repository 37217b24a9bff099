// Word access to an overlay image and the address format used in messages.
#include "psx_translator/overlay.h"
#include "hex_text.h"

namespace psx::translator {

uint32_t ImageView::word(uint32_t address) const {
    const size_t offset = address - base_;
    return uint32_t{bytes_[offset]} | uint32_t{bytes_[offset + 1]} << 8 | uint32_t{bytes_[offset + 2]} << 16 |
           uint32_t{bytes_[offset + 3]} << 24;
}

std::string hex8(uint32_t value) {
    std::string text = "0x00000000";
    write_hex_digits(text.data() + 2, value);
    return text;
}

} // namespace psx::translator
