// The mod state file as the launcher sees it: lines grouped into blocks opened
// by "[[" headers. The launcher reads one flag from it and rewrites it by
// dropping every block of the HD-texture package and appending its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using StateBlock = std::vector<std::string>;

// Block 0 (the lines before the first "[[" line, possibly none) and one block
// per "[[" line. Lines end at LF; one CR before it is dropped.
std::vector<StateBlock> SplitStateBlocks(std::string_view file);

// Whether the launcher's own sharp-font configuration is enabled: decided by
// the first block that mentions the package, holds the launcher's pack line
// and an "enabled" line.
bool SharpFontFlag(const std::vector<StateBlock> &blocks);

// A block after block 0 that configures the HD-texture feature with a pack
// other than the launcher's.
bool HasForeignHdConfig(const std::vector<StateBlock> &blocks);

// Whether turning the sharp font off leaves the file untouched: another
// HD-texture configuration owns it, or there is nothing to remove.
bool DisableLeavesFileAlone(const std::vector<StateBlock> &blocks);

// The lines that stay: block 0 (after a version line when it has none), then
// every later block that does not mention the package, without trailing blank
// lines.
std::vector<std::string> KeptStateLines(const std::vector<StateBlock> &blocks);

// The launcher's 13 configuration lines. pack_utf8 is the pack folder's full
// path in UTF-8; its backslashes become slashes.
std::vector<std::string> SharpFontConfigLines(std::string_view dump_flag, std::string_view pack_utf8);

// Every line followed by one LF.
std::string JoinStateLines(const std::vector<std::string> &lines);
