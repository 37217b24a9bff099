// The fault-injecting file system of the tests.
#include "doubles/faulty_disk.h"

#include <algorithm>

// Forwards file operations to an inner file system while metering the bytes written. While a fault
// is armed, the writers handed out by CreateForWriting all draw on one budget held in the disk, so
// it runs down across files and not per file. A write that asks for more than is left still passes
// on the part that fits, then either throws Killed or fails. CopyReplacing joins the same path
// only while a fault is armed.
class FaultyDisk::Writer : public FileWriter {
  public:
    Writer(FaultyDisk &disk, std::unique_ptr<FileWriter> inner) : disk_(disk), inner_(std::move(inner)) {}
    bool Write(std::string_view bytes) override {
        const size_t room = disk_.Take(bytes.size());
        // A write that uses up the budget exactly still succeeds; the fault strikes at the next
        // one that asks for a byte. full_ keeps this writer failing even after Repair, so a file
        // with a gap in it is not reported as complete.
        if (room == bytes.size()) return inner_->Write(bytes) && !full_;
        inner_->Write(bytes.substr(0, room));
        if (disk_.fault_ == Fault::Kill) throw Killed{};
        full_ = true;
        return false;
    }
    bool Close() override { return inner_->Close() && !full_; }

  private:
    FaultyDisk &disk_;
    std::unique_ptr<FileWriter> inner_;
    bool full_ = false;
};

size_t FaultyDisk::Take(size_t wanted) {
    if (!fault_) return wanted;
    // The minimum is taken in 64 bits and never exceeds wanted, so the cast loses nothing. With 4
    // bytes left and 6 wanted, it grants 4 and leaves 0.
    const size_t room = static_cast<size_t>(std::min<uint64_t>(room_, wanted));
    room_ -= room;
    return room;
}

std::optional<FileAttributes> FaultyDisk::Attributes(const std::wstring &path) const {
    return inner_.Attributes(path);
}
bool FaultyDisk::ReadWholeFile(const std::wstring &path, std::string &bytes) const {
    return inner_.ReadWholeFile(path, bytes);
}
std::unique_ptr<FileReader> FaultyDisk::OpenForReading(const std::wstring &path) const {
    return inner_.OpenForReading(path);
}

std::unique_ptr<FileWriter> FaultyDisk::CreateForWriting(const std::wstring &path) {
    std::unique_ptr<FileWriter> inner = inner_.CreateForWriting(path);
    if (!inner) return nullptr;
    return std::make_unique<Writer>(*this, std::move(inner));
}

bool FaultyDisk::MoveReplacing(const std::wstring &from, const std::wstring &to) {
    return inner_.MoveReplacing(from, to);
}

bool FaultyDisk::CopyReplacing(const std::wstring &from, const std::wstring &to) {
    if (!fault_) return inner_.CopyReplacing(from, to);
    std::unique_ptr<FileReader> source = inner_.OpenForReading(from);
    if (!source) return false;
    std::unique_ptr<FileWriter> target = CreateForWriting(to);
    if (!target) return false;
    std::string chunk(1 << 20, '\0');
    int64_t offset = 0;
    for (size_t got; (got = source->ReadAt(offset, chunk.data(), chunk.size())) > 0; offset += int64_t(got))
        if (!target->Write(std::string_view(chunk).substr(0, got))) return false;
    return target->Close();
}

bool FaultyDisk::Remove(const std::wstring &path) {
    return inner_.Remove(path);
}
bool FaultyDisk::MakeFolder(const std::wstring &path) {
    return inner_.MakeFolder(path);
}
std::vector<std::wstring> FaultyDisk::Find(const std::wstring &pattern) const {
    return inner_.Find(pattern);
}
std::wstring FaultyDisk::FullPath(const std::wstring &path) const {
    return inner_.FullPath(path);
}
std::wstring FaultyDisk::ModuleFileName() const {
    return inner_.ModuleFileName();
}
