// Reading and writing the line of bios.cfg.
#include "core/installation/bios_cfg.h"

#include "core/texts/text_encoding.h"

// Converts between the text of bios.cfg and the path it holds; the trimming on reading removes the
// line ending added on writing.
std::wstring BiosCfgPath(std::string_view content) {
    std::string_view line = content.substr(0, content.find('\n'));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return DecodeUtf8OrBytes(line);
}

std::string BiosCfgContent(std::wstring_view value) {
    return EncodeUtf8(value) + "\r\n";
}
