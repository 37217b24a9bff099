// Loading modules with dlopen; the export names come from the loaded image's
// dynamic symbol table, found through the loader's link map.
#include <dlfcn.h>
#include <link.h>

#include "psx_host/module.h"
#include "shared_library.h"

namespace psx_host {

SharedLibrary::SharedLibrary(const std::filesystem::path &path) {
    // RTLD_LOCAL: two modules export the same names and must not see each other's.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw ModuleError(dlerror());
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void *SharedLibrary::symbol(const char *name) const {
    return dlsym(handle_, name);
}

ImageExports SharedLibrary::exports() const {
    link_map *map = nullptr;
    if (dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !map) throw ModuleError(dlerror());
    // A shared object is linked at address 0, so its ELF header and program
    // headers lie at the load address, in the first mapped page.
    const auto *image = reinterpret_cast<const std::uint8_t *>(map->l_addr);
    const std::size_t size = elf_image_size({image, 4096});
    return parse_elf_exports({image, size}, map->l_addr);
}

} // namespace psx_host
