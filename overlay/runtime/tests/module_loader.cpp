// The platform's library loader, nothing more.
#include "module_loader.h"

#if defined(_WIN32)
#include <windows.h>

LoadedModule::LoadedModule(const std::string &path) {
    // Each byte becomes one wide character, which is right for ASCII paths.
    std::wstring wide(path.begin(), path.end());
    handle_ = LoadLibraryW(wide.c_str());
}

LoadedModule::~LoadedModule() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
}

void *LoadedModule::symbol(const char *name) const {
    return reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}
#else
#include <dlfcn.h>

// RTLD_NOW makes an unresolved symbol fail here, not at a later call; RTLD_LOCAL keeps equal
// export names of several modules apart.
LoadedModule::LoadedModule(const std::string &path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

LoadedModule::~LoadedModule() {
    if (handle_) dlclose(handle_);
}

void *LoadedModule::symbol(const char *name) const {
    return dlsym(handle_, name);
}
#endif
