// Word access to an overlay image.
#include "psx_translator/overlay.h"

namespace psx::translator {

uint32_t ImageView::word(uint32_t address) const {
    const size_t offset = address - base_;
    return uint32_t{bytes_[offset]} | uint32_t{bytes_[offset + 1]} << 8 | uint32_t{bytes_[offset + 2]} << 16 |
           uint32_t{bytes_[offset + 3]} << 24;
}

} // namespace psx::translator
