// Copy special: the selected paths as text for spreadsheets and other programs (coordinate lines, a
// table of path elements, SVG path data or a polyline along the curves), in the drawing's display units
// and with the column separator the user picked.
#include "canvas/VLDDocumentView.h"

#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/export/ExportDisplayHooks.h"
#include "foundation/VLDNumberStrings.h"
#include "model/VLDGraphic.h"
#include "preferences/VLDAppHooks.h"
#include "shapes/PathTextOutput.h"
#include "shapes/VLDBezier.h"

#include "platform/Pasteboard.h"

using platform::Ref;

namespace {

constexpr std::int32_t kComma = 1;
constexpr std::int32_t kTab = 2;
constexpr std::int32_t kSpace = 4;

PathTextCoordinates copyCoordinates(const VLDDocument& document, const VLDLayer* layer) {
    const ExportDisplayHooks& display = exportDisplayHooks();
    PathTextCoordinates coordinates;
    const VLDAppHooks* app = appHooks();
    coordinates.separator = app ? app->textTableSeparatorString() : std::string("\t");
    coordinates.across = [&document, layer, across = display.across](double x) {
        return across ? across(document, x, layer) : std::optional<std::string>();
    };
    coordinates.down = [&document, layer, down = display.down](double y) {
        return down ? down(document, y, layer) : std::optional<std::string>();
    };
    return coordinates;
}

// Flips one flag of the separator; turning off the last one picks fallback instead.
void toggleSeparator(std::int32_t flag, std::int32_t fallback) {
    VLDAppHooks* app = appHooks();
    if (app == nullptr)
        return;
    std::int32_t separator = app->textTableSeparator() ^ flag;
    if ((separator & (kComma | kTab | kSpace)) == 0)
        separator = fallback;
    app->setAndUpdateTextTableSeparator(separator);
}

} // namespace

VLDDocumentView::Graphics VLDDocumentView::loadCopeeTextGraphics() const {
    Graphics all;
    for (const Ref<VLDGraphic>& graphic : orderedSelected)
        graphic->addIndividualGraphicsToMutableArray(&all);
    // Only paths write these texts: groups, texts and images give nothing.
    Graphics kept;
    for (const Ref<VLDGraphic>& graphic : all)
        if (dynamic_cast<const VLDBezier*>(graphic.get()) && graphic->canExportText())
            kept.push_back(graphic);
    return kept;
}

std::optional<std::string> VLDDocumentView::copeeSpecialText(CopeeTextKind kind) const {
    if (document_ == nullptr)
        return std::nullopt;
    const Graphics graphics = loadCopeeTextGraphics();
    if (graphics.empty())
        return std::nullopt;
    if (const ExportDisplayHooks& display = exportDisplayHooks(); display.loadDisplayDimensions)
        display.loadDisplayDimensions(*document_);
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const auto& path = static_cast<const VLDBezier&>(*graphics[i]);
        const PathTextCoordinates coordinates =
            copyCoordinates(*document_, dynamic_cast<const VLDLayer*>(path.graphicLayer()));
        switch (kind) {
        case CopeeTextKind::text:
            textTextForGraphic(path, coordinates, &strings);
            break;
        case CopeeTextKind::table:
            tableTextForGraphic(path, coordinates, &strings);
            break;
        case CopeeTextKind::svg:
            svgTextForGraphic(path, &strings);
            break;
        case CopeeTextKind::interpolate:
            interpolateTextForGraphic(path, coordinates, &strings);
            break;
        }
        if (i + 1 < graphics.size())
            strings.emplace_back("\n");
    }
    if (strings.empty())
        return std::nullopt;
    std::string joined;
    for (const std::string& string : strings)
        joined += string;
    return joined;
}

void VLDDocumentView::copeeSpecialTextWithKind(CopeeTextKind kind) {
    const std::optional<std::string> text = copeeSpecialText(kind);
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // Nothing to write leaves the pasteboard as it was.
    if (!text || !pasteboard)
        return;
    pasteboard->clearContents();
    pasteboard->setString(*text, platform::kPasteboardTypeString);
}

void VLDDocumentView::copeeSpecialPathAsText() {
    copeeSpecialTextWithKind(CopeeTextKind::text);
}

void VLDDocumentView::copeeSpecialPathAsTable() {
    copeeSpecialTextWithKind(CopeeTextKind::table);
}

void VLDDocumentView::copeeSpecialPathAsSVG() {
    // The path data is written with the decimals the drawing shows lengths with (those of the first
    // path's layer), else at the program's number precision; the thread's precision is put back after.
    std::int32_t digits = numberStringPrecision();
    const ExportDisplayHooks& display = exportDisplayHooks();
    const Graphics graphics = loadCopeeTextGraphics();
    if (document_ && display.lengthPrecision && !graphics.empty()) {
        if (display.loadDisplayDimensions)
            display.loadDisplayDimensions(*document_);
        const auto* layer = dynamic_cast<const VLDLayer*>(graphics.front()->graphicLayer());
        if (const std::optional<std::int32_t> shown = display.lengthPrecision(*document_, layer))
            digits = *shown;
    }
    const NumberStringPrecisionScope kept(digits);
    copeeSpecialTextWithKind(CopeeTextKind::svg);
}

void VLDDocumentView::copeeSpecialInterpolate() {
    copeeSpecialTextWithKind(CopeeTextKind::interpolate);
}

void VLDDocumentView::copeeSpecialComma() {
    toggleSeparator(kComma, kTab);
}

void VLDDocumentView::copeeSpecialTab() {
    toggleSeparator(kTab, kComma);
}

void VLDDocumentView::copeeSpecialSpace() {
    toggleSeparator(kSpace, kTab);
}
