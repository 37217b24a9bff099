// A file system over another whose disk fills up, or whose process is killed,
// once a set number of bytes has been written through it: what a failed or
// interrupted write leaves behind, on memory and on real files alike.
#pragma once

#include "file_system/file_system.h"

#include <cstdint>
#include <optional>

// Thrown where the process would have died; nothing after it runs.
struct Killed {};

class FaultyDisk : public FileSystem {
  public:
    explicit FaultyDisk(FileSystem &inner) : inner_(inner) {}

    // After `bytes` more bytes, every write fails as on a full disk.
    void FillAfter(uint64_t bytes) { Arm(Fault::Full, bytes); }
    // After `bytes` more bytes, the writer throws Killed.
    void KillAfter(uint64_t bytes) { Arm(Fault::Kill, bytes); }
    // Writes succeed again, as after a restart with room on the disk.
    void Repair() { fault_.reset(); }

    std::optional<FileAttributes> Attributes(const std::wstring &path) const override;
    bool ReadWholeFile(const std::wstring &path, std::string &bytes) const override;
    std::unique_ptr<FileReader> OpenForReading(const std::wstring &path) const override;
    std::unique_ptr<FileWriter> CreateForWriting(const std::wstring &path) override;
    bool MoveReplacing(const std::wstring &from, const std::wstring &to) override;
    // Once a fault is set, the copy is written through this file system, so
    // that the fault can leave a part of it at the target, as a copy that runs
    // out of room does.
    bool CopyReplacing(const std::wstring &from, const std::wstring &to) override;
    bool Remove(const std::wstring &path) override;
    bool MakeFolder(const std::wstring &path) override;
    std::vector<std::wstring> Find(const std::wstring &pattern) const override;
    std::wstring FullPath(const std::wstring &path) const override;
    std::wstring ModuleFileName() const override;

  private:
    enum class Fault { Full, Kill };
    class Writer;
    void Arm(Fault fault, uint64_t bytes) {
        fault_ = fault;
        room_ = bytes;
    }
    // How many of `wanted` bytes still fit before the fault strikes.
    size_t Take(size_t wanted);

    FileSystem &inner_;
    std::optional<Fault> fault_;
    uint64_t room_ = 0;
};
