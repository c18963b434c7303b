#pragma once

#include "exchange/export/ExportDisplayHooks.h"

#include "platform/NumberFormatter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class VLDLayer;

// The coordinate texts of exports: a canvas position in the layer's units and scale, measured from the
// scale's origin along its axes, written in the units' number format with the locale's decimal separator.
// (The details drawer writes its numbers through the drawing's own display details.)
class VLDExportDisplayTexts final : public ExportDisplayHooks {
public:
    // Takes up the units' number formats anew (the locale or a unit's format may have changed since the
    // last texts); until then each unit's format is kept.
    void loadDisplayDimensions();
    // The texts of a canvas x across and y down; nothing without a layer.
    std::optional<std::string> across(double x, const VLDLayer* layer) const;
    std::optional<std::string> down(double y, const VLDLayer* layer) const;
    // The decimals those texts have: the most the layer's units format writes; nothing without a layer.
    std::optional<std::int32_t> lengthPrecision(const VLDLayer* layer) const;

    // As exports ask for them: the texts depend on the layer alone.
    void loadDisplayDimensions(const VLDDocument&) override { loadDisplayDimensions(); }
    std::optional<std::string> across(const VLDDocument&, double x, const VLDLayer* layer) const override {
        return across(x, layer);
    }
    std::optional<std::string> down(const VLDDocument&, double y, const VLDLayer* layer) const override {
        return down(y, layer);
    }
    std::optional<std::int32_t> lengthPrecision(const VLDDocument&, const VLDLayer* layer) const override {
        return lengthPrecision(layer);
    }

    // Gives exports these texts (installed by the application at start-up).
    static void installForExports();

private:
    std::optional<std::string> text(double value, const VLDLayer& layer) const;
    const platform::NumberFormatter* formatOf(const VLDLayer& layer) const;
    mutable std::map<std::int32_t, platform::NumberFormatter> formats;
};
