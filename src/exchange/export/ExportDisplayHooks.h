#pragma once

#include <cstdint>
#include <optional>
#include <string>

class VLDDocument;
class VLDLayer;

// The drawing's number display details as exports write coordinates: the texts users read for a canvas
// x across and y down in a layer's units and scale. The application installs them at start-up; until
// then no coordinate has a text.
class ExportDisplayHooks {
public:
    virtual ~ExportDisplayHooks() = default;
    // Refreshes the number formats from the drawing's settings before a run of texts.
    virtual void loadDisplayDimensions(const VLDDocument& document) = 0;
    virtual std::optional<std::string> across(const VLDDocument& document, double x,
                                              const VLDLayer* layer) const = 0;
    virtual std::optional<std::string> down(const VLDDocument& document, double y,
                                            const VLDLayer* layer) const = 0;
    // The decimals lengths are shown with in a layer; nothing when the drawing has no such setting.
    virtual std::optional<std::int32_t> lengthPrecision(const VLDDocument& document,
                                                        const VLDLayer* layer) const = 0;
};

// Main thread only; null uninstalls.
void installExportDisplayHooks(ExportDisplayHooks* hooks);
// Null while none is installed.
ExportDisplayHooks* exportDisplayHooks();
