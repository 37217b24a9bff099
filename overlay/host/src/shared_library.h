// The thin OS layer under Module: open a library, look a symbol up, and hand
// the loaded image's bytes to the export parsers. One implementation per OS.
#pragma once

#include <filesystem>

#include "psx_host/image_exports.h"

namespace psx_host {

class SharedLibrary {
  public:
    // Throws ModuleError with the OS's reason.
    explicit SharedLibrary(const std::filesystem::path &path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary &) = delete;
    SharedLibrary &operator=(const SharedLibrary &) = delete;

    void *symbol(const char *name) const; // nullptr when absent
    ImageExports exports() const;         // throws ImageFormatError

  private:
    void *handle_;
};

} // namespace psx_host
