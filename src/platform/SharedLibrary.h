#pragma once

// A system library opened when it is first needed instead of when the program starts. The libraries for
// printing, spelling, PDF pages and sounds bring dozens of others with them: loaded at start they cost
// every run, a headless open or export included, tens of milliseconds and megabytes of memory that most
// runs never use.

#include <string>

namespace platform {

class SharedLibrary {
public:
    // The library of that file name ("libexample.so.1"), opened once for the program's life and shared by
    // later calls; null when it cannot be opened.
    static const SharedLibrary* named(const std::string& fileName);

    // Sets function to the library's function of that name; false, and function null, when it has none.
    template <typename Function> bool resolve(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle(handle) {}
    void* symbol(const char* name) const;

    void* handle;
};

} // namespace platform
