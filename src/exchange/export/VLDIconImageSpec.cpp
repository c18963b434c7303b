/*
 * Describes one candidate image of an ICO export: which graphics of the document it draws, how
 * they are fitted to the icon, and how its settings are stored. The source decides both the
 * graphics collected and the fitting: visible layers are scaled to the icon, a single layer keeps
 * its size and is cut to a window. Validation before an export replaces a layer that no longer
 * exists, so that the later steps work on a usable source. Size, depth and palette come from the
 * base class, whose validation and storage run before the icon's own.
 */
#include "exchange/export/VLDIconImageSpec.h"

#include "attributes/VLDColorList.h"
#include "document/DocumentHooks.h"
#include "document/DocumentViewHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/ExportSettingsPlists.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportController.h"
#include "foundation/VLDCodeNameTable.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDGraphicRef.h"

#include <algorithm>
#include <cstdio>

using platform::PlistDictionary;
using platform::PlistValue;
using platform::Rect;
using platform::Ref;

namespace {

constexpr VLDCodeName kSourceNames[] = {
    {VLDIconImageSpec::kSourceVisibleLayers, "Visible Layers"},
    {VLDIconImageSpec::kSourceOneLayer, "One Layer"},
};
constexpr VLDCodeNameTable kSourceTable(kSourceNames, VLDIconImageSpec::kSourceVisibleLayers);

// The layer a validated spec falls back on, and a new spec's.
constexpr std::string_view kPaperLayerName = "Paper";

// Graphics narrower or lower than this are not enlarged to fill the icon along that side.
constexpr double kMinimumFittedExtent = 2;

// Menu title formats by depth; the numbers are width and height.
struct DepthTitle {
    std::int32_t depth;
    std::string_view format;
};
constexpr DepthTitle kDepthTitles[] = {
    {VLDWinImageSpec::kColorDepthBlackWhite, "%3d x %3d: 2 Colors"},
    {VLDWinImageSpec::kColorDepth16Colors, "%3d x %3d: 16 Colors"},
    {VLDWinImageSpec::kColorDepth256Colors, "%3d x %3d: 256 Colors"},
    {VLDWinImageSpec::kColorDepth16Million, "%3d x %3d: Millions Colors"},
    {VLDWinImageSpec::kColorDepthXPAlpha, "%3d x %3d: 32 bit XP Colors"},
};

// The export content of the window's settings; "Just Graphics" for a document without a window.
std::int32_t windowExportContents(const VLDDocument& document) {
    // The cast gives null for a missing controller and for one of another type as well, so both
    // answer the same as a document without a window.
    const DocumentWindow* window = document.documentWindow();
    if (const auto* exporter =
            dynamic_cast<const VLDExportController*>(window ? window->exportController() : nullptr))
        return exporter->vldExport().exportContents();
    return VLDExport::kExportJustGraphics;
}

} // namespace

Ref<VLDIconImageSpec> VLDIconImageSpec::make() {
    Ref<VLDIconImageSpec> made = platform::make<VLDIconImageSpec>();
    made->syncColorList();
    return made;
}

Ref<VLDIconImageSpec> VLDIconImageSpec::ICOImageSpecWithZone(std::uint64_t width, std::uint64_t height,
                                                             std::int32_t colorDepth, bool include) {
    Ref<VLDIconImageSpec> made = make();
    made->setWidthWIS(width);
    made->setHeightWIS(height);
    made->setColorDepthWIS(colorDepth);
    made->setIncludeIconImage(include);
    // Only 16 colours gets the Windows list; the other depths, 24 and 32 bits among them, get the
    // web-safe one. The name is set last, so it stands whatever the earlier setters did to the
    // palette.
    made->setColorListNameWIS(std::string(colorDepth == kColorDepth16Colors
                                              ? VLDColorList::kWindows16ListName
                                              : VLDColorList::kWebSafeListName));
    return made;
}

Ref<VLDIconImageSpec> VLDIconImageSpec::copy() const {
    Ref<VLDIconImageSpec> made = platform::make<VLDIconImageSpec>();
    copyImageFieldsTo(*made);
    made->source = source;
    made->layerName = layerName;
    made->include = include;
    return made;
}

std::optional<std::string> VLDIconImageSpec::menuNameIconImageSpec() const {
    for (const DepthTitle& title : kDepthTitles) {
        if (title.depth != colorDepthWIS())
            continue;
        // A translation must keep two int conversions, width first, because snprintf reads its
        // arguments by this text. Untranslated, a 32 × 32 image at 256 colours reads " 32 x  32:
        // 256 Colors", padded to three places so that the titles line up.
        const std::string format = localizedAppString(title.format);
        // Icons are at most 256 pixels: the sizes fit an int, the title a small buffer.
        char text[96];
        std::snprintf(text, sizeof text, format.c_str(),
                      static_cast<int>(std::min<std::uint64_t>(widthWIS(), 99999)),
                      static_cast<int>(std::min<std::uint64_t>(heightWIS(), 99999)));
        return std::string(text);
    }
    return std::nullopt;
}

std::optional<std::vector<Ref<VLDGraphic>>>
VLDIconImageSpec::iconImageGraphicsWithDocument(const VLDDocument& document) const {
    const std::int32_t contents = windowExportContents(document);
    if (source == kSourceOneLayer) {
        if (!layerName)
            return std::nullopt;
        // A name the document does not know falls back to the visible layers, the same source
        // validation would switch to. Only a missing name answers nothing. The window's export
        // content plays no part for a single layer.
        if (const VLDLayer* layer = document.layerWithName(layerName))
            return layer->layerGraphics();
        return document.layerGraphics().graphicsForVisibleLayersIncludeGuides(false);
    }
    if (source != kSourceVisibleLayers)
        return std::nullopt;
    // The selection needs a graphic view; without one the answer is an empty list, not nothing, so
    // callers can tell "no graphics" from an unusable source. Other export contents use the
    // visible layers, without guides.
    if (contents == VLDExport::kExportSelectedGraphics) {
        if (const auto* view = dynamic_cast<const DocumentViewHooks*>(document.graphicView()))
            return view->orderedSelectedGraphics();
        return std::vector<Ref<VLDGraphic>>();
    }
    return document.layerGraphics().graphicsForVisibleLayersIncludeGuides(false);
}

// Answers the scale and may move the bounds. For one layer on a 32 × 32 icon, graphics at 10, 10
// of size 20 × 20 end at 30 and get the window 0, 0. At 20, 20 they end at 40, so the window
// starts at 20 + 10 - 16 = 14. Running over along one side is enough to centre both.
double VLDIconImageSpec::adjustSourceBounds(Rect* bounds) const {
    const double width = static_cast<double>(widthWIS());
    const double height = static_cast<double>(heightWIS());
    if (source == kSourceOneLayer) {
        // The layer is drawn at its own size: graphics within the icon's size from the drawing's origin
        // keep their place, others are cut around their centre.
        if (bounds->origin.x + bounds->size.width <= width &&
            bounds->origin.y + bounds->size.height <= height)
            bounds->origin = {0, 0};
        else
            bounds->origin = {bounds->origin.x + bounds->size.width / 2 - width / 2,
                              bounds->origin.y + bounds->size.height / 2 - height / 2};
        bounds->size = {width, height};
        return 1;
    }
    if (source != kSourceVisibleLayers)
        return 1;
    // The smaller factor wins, so the graphics fit both ways and keep their proportions: 64 × 32
    // on a 32 × 32 icon gives 0.5 and 1, so 0.5. A side of 2 or less counts as factor 1, which
    // also avoids dividing by zero for a straight line: 100 × 0 gives 0.32.
    const double across = bounds->size.width <= kMinimumFittedExtent ? 1 : width / bounds->size.width;
    const double down = bounds->size.height <= kMinimumFittedExtent ? 1 : height / bounds->size.height;
    return std::min(across, down);
}

void VLDIconImageSpec::validateImageSpecWithDocument(const VLDDocument& document) {
    VLDWinImageSpec::validateImageSpecWithDocument(document);
    if (source != kSourceOneLayer)
        return;
    if (layerName && document.layerWithName(layerName))
        return;
    // Both fields change together: the source no longer needs a layer, and the name is ready
    // should One Layer be chosen again.
    source = kSourceVisibleLayers;
    layerName = std::string(kPaperLayerName);
}

std::optional<std::string> VLDIconImageSpec::nameFromSourceIconImage(std::int32_t code, bool localize) {
    return kSourceTable.name(code, localize);
}

std::int32_t VLDIconImageSpec::sourceIconImageFromName(std::string_view name, bool localize) {
    return static_cast<std::int32_t>(kSourceTable.fromString(name, localize));
}

std::vector<std::string> VLDIconImageSpec::sourceIconImageNames() {
    return kSourceTable.localizedNames();
}

std::span<const VLDStoredField<VLDIconImageSpec>> VLDIconImageSpec::storedIconFields() {
    using Field = VLDStoredField<VLDIconImageSpec>;
    static constexpr Field fields[] = {
        Field::optionalText<&VLDIconImageSpec::layerName>("LayerNameIconImage"),
        Field::code<&VLDIconImageSpec::source>("SourceIconImage", kSourceTable),
        Field::flag("IncludeIconImage", &VLDIconImageSpec::include),
    };
    return fields;
}

PlistDictionary VLDIconImageSpec::propertyListRepresentation() const {
    // The icon's entries join the base class's in one dictionary, so their keys must differ from
    // the base's.
    PlistDictionary list = VLDWinImageSpec::propertyListRepresentation();
    writeStoredFields(storedIconFields(), *this, list);
    return list;
}

void VLDIconImageSpec::loadPropertyListRepresentation(const PlistValue& list) {
    VLDWinImageSpec::loadPropertyListRepresentation(list);
    readStoredFields(storedIconFields(), exportSettingsEntries(list), *this);
}
