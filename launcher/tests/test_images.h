// Images for the sharp-font tests on a file system under test: GDI+ with
// real PNG files on Win32, a stand-in codec on the in-memory file system.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/sharp_font/epx.h"
#include "core/sharp_font/image_codec.h"
#include "file_system/file_system.h"

struct TestImages {
    std::unique_ptr<ImageCodec> codec;
    // The bytes of a texture dump file holding the image, as the runtime writes it.
    std::function<std::string(const Argb &)> encodeDump;
};

TestImages TestImagesFor(FileSystem &fs);
