// A failure message's list: each line of what differs or is missing, indented on a line of its own.
#pragma once

#include <string>
#include <vector>

namespace oracle {

inline std::string report_lines(const std::vector<std::string> &lines) {
    std::string report;
    for (const std::string &line : lines)
        report += "  " + line + "\n";
    return report;
}

} // namespace oracle
