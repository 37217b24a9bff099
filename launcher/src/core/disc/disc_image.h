// The game's main executable read from a raw disc image of the player's disc
// and written out as a file of its own.
#pragma once

#include "file_system/file_system.h"

#include <optional>
#include <string>

// Why an extraction failed; each has one message in three languages.
enum class DiscError {
    OpenFailed,
    TooSmall,
    PlainIso,
    NoVolumeDescriptor,
    BadRootDirectory,
    NoExecutable,
    OtherDisc,
    NoSignature,
    WriteFailed,
};

// The message for an error in the current language; `identifier` is the
// executable found on another disc (each byte one character).
std::wstring DiscErrorMessage(DiscError error, const std::string &identifier);

struct MainExecutableRead {
    std::optional<DiscError> error; // none when `bytes` holds the executable
    std::string identifier;         // the identifier found, for OtherDisc
    std::string bytes;
};

// Reads SLUS_099.99 from the root directory of a raw image (Mode 2 Form 1 or
// Mode 1 data track, ISO 9660) and checks that it is a PlayStation executable:
// a length the console's RAM could not hold, or a first sector without the
// signature, ends the read before the rest of the file is read.
MainExecutableRead ReadMainExecutable(FileReader &image);

// Reads the executable from the image at `imagePath` and writes it to
// `outputPath` through a temporary copy beside it. False with `error` set to
// the message otherwise; the output is then left as it was.
bool ExtractSlusFromDisc(FileSystem &fs, const std::wstring &imagePath, const std::wstring &outputPath,
                         std::wstring &error);
