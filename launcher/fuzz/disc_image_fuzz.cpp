// Fuzzes the reading of the main executable from a raw disc image: the sector
// reads, the volume descriptor and the root directory walk. The fuzzer's bytes
// start at byte 32,768 (where a plain ISO keeps its descriptor, just before
// raw sector 16), between zeros that make the image 1,000,000 bytes at least.
#include "core/disc/disc_image.h"
#include "core/disc/iso_directory.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int64_t kDataStart = 32'768;
constexpr int64_t kMinImageBytes = 1'000'000;

class PaddedImage : public FileReader {
  public:
    PaddedImage(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    int64_t Size() override { return std::max<int64_t>(kMinImageBytes, kDataStart + int64_t(size_)); }
    size_t ReadAt(int64_t offset, void *buffer, size_t count) override {
        if (offset < 0 || offset >= Size()) return 0;
        count = static_cast<size_t>(std::min<int64_t>(int64_t(count), Size() - offset));
        auto *out = static_cast<uint8_t *>(buffer);
        for (size_t i = 0; i < count; ++i) {
            const int64_t at = offset + int64_t(i) - kDataStart;
            out[i] = at >= 0 && at < int64_t(size_) ? data_[at] : 0;
        }
        return count;
    }

  private:
    const uint8_t *data_;
    size_t size_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    PaddedImage image(data, size);
    const MainExecutableRead read = ReadMainExecutable(image);
    if (!read.error && (read.bytes.size() < 8 || read.bytes.compare(0, 8, "PS-X EXE") != 0)) __builtin_trap();
    // The walk alone, straight over the bytes.
    FindExecutableRecord(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
