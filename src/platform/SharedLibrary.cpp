#include "platform/SharedLibrary.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include <dlfcn.h>
#include <link.h>

namespace platform {

const SharedLibrary* SharedLibrary::named(const std::string& fileName) {
    static std::mutex openMutex;
    // Libraries are never closed: functions taken from them may be held anywhere. A name that failed
    // to open keeps its null, so that it is not tried again on every call.
    static std::map<std::string, std::optional<SharedLibrary>> opened;
    std::lock_guard lock(openMutex);
    const auto [at, added] = opened.try_emplace(fileName);
    if (added)
        // Its functions are found by name here, never by the libraries loaded after it.
        if (void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL))
            at->second = SharedLibrary(handle);
    return at->second ? &*at->second : nullptr;
}

namespace {

// The folder of the library or program this code is linked into; empty when it cannot be told.
std::filesystem::path folderOfThisCode() {
    Dl_info info;
    link_map* map = nullptr;
    static const int anchor = 0;
    if (!::dladdr1(&anchor, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map)
        return {};
    // The program itself is listed without a name (dladdr would answer argv[0], which may be relative).
    std::error_code failed;
    const std::filesystem::path file = map->l_name && map->l_name[0]
                                           ? std::filesystem::path(map->l_name)
                                           : std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || !file.is_absolute())
        return {};
    return file.parent_path();
}

} // namespace

const SharedLibrary* SharedLibrary::besideProgram(const std::string& fileName,
                                                  std::initializer_list<const char*> relativeFolders) {
    const std::filesystem::path base = folderOfThisCode();
    if (base.empty())
        return nullptr;
    for (const char* folder : relativeFolders) {
        const std::filesystem::path candidate = (base / folder / fileName).lexically_normal();
        std::error_code failed;
        if (!std::filesystem::is_regular_file(candidate, failed))
            continue;
        if (const SharedLibrary* library = named(candidate.string()))
            return library;
    }
    return nullptr;
}

void* SharedLibrary::symbol(const char* name) const {
    return ::dlsym(handle, name);
}

} // namespace platform
