// Splitting file bytes into text lines, and the mark some editors put before them.
#include "core/settings/text_lines.h"

std::vector<std::string> SplitTextLines(std::string_view file) {
    std::vector<std::string> lines;
    while (!file.empty()) {
        size_t end = file.find('\n');
        std::string_view line = file.substr(0, end);
        // "a\r\n" gives "a", while a final "a\r" without LF keeps its CR.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // "a\n" leaves nothing and ends the loop; "a\n\nb" still yields an empty middle line.
        file = end == std::string_view::npos ? std::string_view{} : file.substr(end + 1);
    }
    return lines;
}

std::string_view ByteOrderMarkOf(std::string_view file) {
    constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
    return file.starts_with(kUtf8ByteOrderMark) ? file.substr(0, kUtf8ByteOrderMark.size())
                                                : std::string_view{};
}
