// Lines of the launcher's key = value text files as a text-mode read gives
// them, so that a file with CR LF line ends reads exactly like one with LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Lines end at LF, and a CR right before an LF belongs to the line end; a lone
// CR is content. There is no line after a final LF.
std::vector<std::string> SplitTextLines(std::string_view file);

// The UTF-8 byte-order mark that some editors save before a file's first line,
// when `file` begins with one; empty otherwise. It is no part of that line.
std::string_view ByteOrderMarkOf(std::string_view file);
