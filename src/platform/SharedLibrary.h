#pragma once

// A system library opened when it is first needed instead of when the program starts. The libraries for
// printing, spelling, PDF pages and sounds bring dozens of others with them: loaded at start they cost
// every run, a headless open or export included, tens of milliseconds and megabytes of memory that most
// runs never use.

#include <initializer_list>
#include <optional>
#include <string>

namespace platform {

class SharedLibrary {
public:
    // The library of that file name ("libexample.so.1"), opened once for the program's life and shared by
    // later calls; null when it cannot be opened.
    static const SharedLibrary* named(const std::string& fileName);

    // A module of the program's own of that file name, from the first of the folders, given relative to
    // the library or program that holds this code, that has it; never from the current folder or a search
    // path. Null when none opens.
    static const SharedLibrary* besideProgram(const std::string& fileName,
                                              std::initializer_list<const char*> relativeFolders);

    // The table of functions that table.resolve(library) fills from the library of that file name, made on
    // the first call for each kind of table and kept for the program's life; null when the library or any
    // of the functions is missing.
    template <typename Table> static const Table* functionTable(const std::string& fileName) {
        static const std::optional<Table> table = [&fileName]() -> std::optional<Table> {
            const SharedLibrary* library = named(fileName);
            Table made;
            if (!library || !made.resolve(*library))
                return std::nullopt;
            return made;
        }();
        return table ? &*table : nullptr;
    }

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
