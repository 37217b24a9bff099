// bios.cfg, the one-line file that names the player's BIOS image relative to
// the build folder. Its line is UTF-8, so that a name such as "BIOS Léo.bin"
// written by the setup wizard is found again; a file that is not valid UTF-8 is
// read one byte per character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How much of the file is read. Its line names a path the launcher can open,
// at most 260 UTF-16 characters of at most three UTF-8 bytes each; the rest
// leaves room for trailing blanks. A first line that does not end within it
// names nothing.
inline constexpr size_t kLongestBiosCfgStart = 4096;

// The path the file names: its first line (up to the first LF, or all of it),
// with trailing blanks, CRs and LFs cut; tabs and leading blanks stay. Empty
// when the line is.
std::wstring BiosCfgPath(std::string_view content);

// The whole file for a value such as "bios/SCPH1001.BIN": the value and CR LF.
std::string BiosCfgContent(std::wstring_view value);
