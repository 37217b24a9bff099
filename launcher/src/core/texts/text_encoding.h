// The 8-bit encoding of the launcher's own small text files that may carry a
// player's file name (bios.cfg, the cue sheet): UTF-8 written, UTF-8 read, and
// a file that is not valid UTF-8 read one byte per character.
#pragma once

#include <string>
#include <string_view>

// UTF-8 of a wide string (UTF-16 on Windows, UTF-32 elsewhere). An unpaired
// surrogate becomes U+FFFD.
std::string EncodeUtf8(std::wstring_view text);

// Each byte taken as one character (U+0000 to U+00FF).
std::wstring WidenBytes(std::string_view bytes);

// The text of valid UTF-8 bytes; bytes that are not valid UTF-8 as a whole are
// taken one byte per character, as files written by other tools may be.
std::wstring DecodeUtf8OrBytes(std::string_view bytes);
