#pragma once

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class VLDGraphic;

// What the attribute panels ask of the application and of the panels built beside them: the files of
// the application support folder, the bundled seed drawings, and the annotation and hatch panels they
// keep in step. The application installs it at start-up; tests install fakes. Main thread only.
class VLDAttributePanelHooks {
public:
    virtual ~VLDAttributePanelHooks() = default;
    // The path of the named file in the application support folder; nothing for a name that is not a
    // plain file name.
    virtual std::optional<std::filesystem::path> applicationSupportFilePath(std::string_view name) const = 0;
    // Writes data as the named file of the application support folder, creating the folder; false after
    // the failure was shown.
    virtual bool writeApplicationSupportFile(std::string_view name, const platform::PlistData& data) = 0;
    // The path of a bundled resource file; nothing when the program has none of that name.
    virtual std::optional<std::filesystem::path> bundleResourcePath(std::string_view fileName) const = 0;
    // The decompressed content of a gzip file; nothing when it cannot be read or gives more than maxBytes.
    virtual std::optional<platform::PlistData> unzipDataWithContentsOfFile(const std::filesystem::path& path,
                                                                           std::size_t maxBytes) const = 0;
    // Whether the annotation panel shows, and queuing its refresh; a program without that panel shows none.
    virtual bool annotatePanelVisible() const { return false; }
    virtual void syncAnnotatePanel() {}
    // Whether the hatch panel shows, and refreshing it at once; a program without that panel shows none.
    virtual bool hatchPanelVisible() const { return false; }
    virtual void syncHatchPanel() {}
    // The burst shapes the gradient panel's users dropped, kept by the application for the run; null
    // while no application keeps them. Recording writes the graphics' property lists into the stored
    // panel states ("ReferenceGraphics") at once.
    virtual std::vector<platform::Ref<VLDGraphic>>* referenceGraphics() { return nullptr; }
    virtual void recordReferenceGraphics(const platform::PlistArray&) {}
};

// Main thread only; null uninstalls.
void installAttributePanelHooks(VLDAttributePanelHooks* hooks);
// Null while none is installed: then no named list has a file (the dash list keeps the factory patterns
// in memory, the shadow list stays empty) and no other panel is kept in step.
VLDAttributePanelHooks* attributePanelHooks();
