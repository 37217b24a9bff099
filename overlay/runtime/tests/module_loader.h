// Loads a built module the way the game runtime does (LoadLibraryW / dlopen) and finds its exports.
#ifndef PSX_TEST_MODULE_LOADER_H
#define PSX_TEST_MODULE_LOADER_H

#include <string>

class LoadedModule {
  public:
    explicit LoadedModule(const std::string &path);
    ~LoadedModule();
    LoadedModule(const LoadedModule &) = delete;
    LoadedModule &operator=(const LoadedModule &) = delete;

    bool loaded() const { return handle_ != nullptr; }
    void *symbol(const char *name) const; // nullptr when the module does not export it

    template <typename Fn> Fn function(const char *name) const { return reinterpret_cast<Fn>(symbol(name)); }

  private:
    void *handle_;
};

#endif // PSX_TEST_MODULE_LOADER_H
