#include "platform/SharedLibrary.h"

#include <map>
#include <mutex>
#include <optional>

#include <dlfcn.h>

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

void* SharedLibrary::symbol(const char* name) const {
    return ::dlsym(handle, name);
}

} // namespace platform
