// One loaded overlay module: its four interface exports, its translated
// functions found from the image's own export names, its load base and extent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "psx_overlay_abi.h"

namespace psx_host {

class ModuleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Function {
    std::uint32_t address; // the MIPS address named by the export
    std::string name;      // "func_" + eight upper-case hex digits
    psx_translated_fn entry;
};

// The MIPS addresses a module holds, [begin, end).
struct Extent {
    std::uint32_t begin;
    std::uint32_t end;
    bool contains(std::uint32_t address) const { return address >= begin && address < end; }
};

struct ModuleOptions {
    // Load base. Otherwise taken from the export-directory name (Windows) and,
    // failing that, from the lowest func_ export.
    std::optional<std::uint32_t> base;
    // End of the extent (exclusive). Otherwise the end of the 2 MiB of main RAM
    // in the base's segment (0x80200000 for a KSEG0 base).
    std::optional<std::uint32_t> end;
};

class SharedLibrary;

class Module {
  public:
    // Loads the library, checks that overlay_abi answers PSX_OVERLAY_ABI_VERSION
    // and looks up the other three interface exports and every func_ export.
    // Throws ModuleError with the path and what was wrong.
    static std::unique_ptr<Module> load(const std::filesystem::path &path, const ModuleOptions &options = {});
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    const std::filesystem::path &path() const { return path_; }
    const std::string &image_name() const { return image_name_; } // export-directory name, "" on ELF
    std::uint32_t load_base() const { return extent_.begin; }
    const Extent &extent() const { return extent_; }

    std::uint32_t abi_version() const;
    std::uint64_t pair_id() const;
    void init(const psx_overlay_callbacks &table) const;
    void flush_cycles() const;

    // Sorted by address.
    const std::vector<Function> &functions() const { return functions_; }
    const Function *function_at(std::uint32_t entry) const;
    // The function whose entry is the greatest entry <= address, for an
    // address inside the extent; nullptr otherwise.
    const Function *function_holding(std::uint32_t address) const;

  private:
    Module() = default;

    std::filesystem::path path_;
    std::unique_ptr<SharedLibrary> library_;
    std::string image_name_;
    Extent extent_{};
    psx_overlay_abi_fn abi_ = nullptr;
    psx_overlay_init_fn init_ = nullptr;
    psx_overlay_flush_cycles_fn flush_ = nullptr;
    psx_overlay_pair_id_fn pair_id_ = nullptr;
    std::vector<Function> functions_;
};

} // namespace psx_host
