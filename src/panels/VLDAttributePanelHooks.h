#pragma once

#include "platform/PlistValue.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

// What the attribute panels ask of the application and of the panels built beside them: the files of
// the application support folder, the bundled seed drawings, and the annotation and hatch panels they
// keep in step. The application installs it at start-up; tests install fakes. Main thread only.
struct VLDAttributePanelHooks {
    // The path of the named file in the application support folder; nothing for a name that is not a
    // plain file name.
    std::function<std::optional<std::filesystem::path>(std::string_view name)> applicationSupportFilePath;
    // Writes data as the named file of the application support folder, creating the folder; false after
    // the failure was shown.
    std::function<bool(std::string_view name, const platform::PlistData& data)> writeApplicationSupportFile;
    // The path of a bundled resource file; nothing when the program has none of that name.
    std::function<std::optional<std::filesystem::path>(std::string_view fileName)> bundleResourcePath;
    // The decompressed content of a gzip file; nothing when it cannot be read or gives more than maxBytes.
    std::function<std::optional<platform::PlistData>(const std::filesystem::path& path, std::size_t maxBytes)>
        unzipDataWithContentsOfFile;
    // Whether the annotation panel shows, and queuing its refresh.
    std::function<bool()> annotatePanelVisible;
    std::function<void()> syncAnnotatePanel;
    // Whether the hatch panel shows, and refreshing it at once.
    std::function<bool()> hatchPanelVisible;
    std::function<void()> syncHatchPanel;
};

// Replaces the installed hooks; default hooks uninstall.
void installAttributePanelHooks(VLDAttributePanelHooks hooks);
// Every entry empty while none is installed: then no named list has a file (the dash list keeps the
// factory patterns in memory, the shadow list stays empty) and no other panel is kept in step.
const VLDAttributePanelHooks& attributePanelHooks();
