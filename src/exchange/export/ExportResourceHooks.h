#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// What the export writers ask of the application for the files it ships. Not installed until the
// application starts (tests install their own).
class ExportResourceHooks {
public:
    virtual ~ExportResourceHooks() = default;
    // The path of a shipped file, by its name in a folder of the program's resources; nothing when it is
    // not there.
    virtual std::optional<std::filesystem::path> resourcePath(std::string_view folder,
                                                              std::string_view fileName) const = 0;
};

// Main thread only; null uninstalls.
void installExportResourceHooks(ExportResourceHooks* hooks);
// Null while none is installed: then no shipped file is found.
ExportResourceHooks* exportResourceHooks();
