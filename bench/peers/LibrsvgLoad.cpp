// The SVG import benchmark's peer for reading alone: librsvg loads the SVG file named into its document
// (parsed and styled, nothing drawn), which is then released. A program of its own, so that its time and
// memory are librsvg's and a small process's, as rsvg-convert's are. librsvg is loaded at run time: only its
// library is installed, not its headers. Exits 0 when the file loaded, 1 when it or the library did not.

#include <dlfcn.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 1;
    void* library = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 1;
    using NewFromFile = void* (*)(const char*, void**);
    using Unref = void (*)(void*);
    const auto newFromFile = reinterpret_cast<NewFromFile>(dlsym(library, "rsvg_handle_new_from_file"));
    const auto unref = reinterpret_cast<Unref>(dlsym(library, "g_object_unref"));
    if (!newFromFile || !unref)
        return 1;
    void* error = nullptr;
    void* handle = newFromFile(argv[1], &error);
    if (!handle)
        return 1;
    unref(handle);
    return 0;
}
