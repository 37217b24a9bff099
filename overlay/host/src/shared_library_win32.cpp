// Loading modules with LoadLibraryW; the export names come from the loaded
// image's PE export directory (the module handle is the image's address).
#include <windows.h>

#include <string>

#include "psx_host/module.h"
#include "shared_library.h"

namespace psx_host {
namespace {

std::string last_error_text() {
    const DWORD code = GetLastError();
    char *text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<char *>(&text), 0, nullptr);
    std::string message = text ? text : "";
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return "Windows error " + std::to_string(code) + (message.empty() ? "" : ": " + message);
}

} // namespace

SharedLibrary::SharedLibrary(const std::filesystem::path &path) {
    handle_ = LoadLibraryW(path.wstring().c_str());
    if (!handle_) throw ModuleError(last_error_text());
}

SharedLibrary::~SharedLibrary() {
    FreeLibrary(static_cast<HMODULE>(handle_));
}

void *SharedLibrary::symbol(const char *name) const {
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

ImageExports SharedLibrary::exports() const {
    // The headers occupy the image's first page.
    const auto *image = static_cast<const std::uint8_t *>(handle_);
    const std::size_t size = pe_image_size({image, 4096});
    return parse_pe_exports({image, size});
}

} // namespace psx_host
