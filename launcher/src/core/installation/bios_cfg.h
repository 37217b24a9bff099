// bios.cfg, the one-line file that names the player's BIOS image relative to
// the build folder. Its line is UTF-8, so that a name such as "BIOS Léo.bin"
// written by the setup wizard is found again; a file that is not valid UTF-8 is
// read one byte per character.
#pragma once

#include <string>
#include <string_view>

// The path the file names: its first line (up to the first LF, or all of it),
// with trailing blanks, CRs and LFs cut; tabs and leading blanks stay. Empty
// when the line is.
std::wstring BiosCfgPath(std::string_view content);

// The whole file for a value such as "bios/SCPH1001.BIN": the value and CR LF.
std::string BiosCfgContent(std::wstring_view value);
