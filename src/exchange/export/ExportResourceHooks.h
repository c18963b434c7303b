#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// What the export writers ask of the application for the files it ships: the path of a shipped file,
// by its name in a folder of the program's resources; nothing when it is not there. Not installed until
// the application starts (tests install their own).
struct ExportResourceHooks {
    std::function<std::optional<std::filesystem::path>(std::string_view folder, std::string_view fileName)>
        resourcePath;
};

void installExportResourceHooks(ExportResourceHooks hooks);
const ExportResourceHooks& exportResourceHooks();
