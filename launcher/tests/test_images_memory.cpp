// Natively every file system under test is in memory: the stand-in codec.
#include "raw_image_codec.h"
#include "test_images.h"

TestImages TestImagesFor(FileSystem &fs) {
    return {std::make_unique<RawImageCodec>(fs), EncodeRawImage};
}
