// Copy special: the selected paths as text for spreadsheets and other programs (coordinate lines, a
// table of path elements, SVG path data or a polyline along the curves), in the drawing's display units
// and with the column separator the user picked.
#include "canvas/commands/CopySpecialCommands.h"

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
    const ExportDisplayHooks* display = exportDisplayHooks();
    PathTextCoordinates coordinates;
    const VLDAppHooks* app = appHooks();
    coordinates.separator = app ? app->textTableSeparatorString() : std::string("\t");
    coordinates.across = [&document, layer, display](double x) {
        return display ? display->across(document, x, layer) : std::nullopt;
    };
    coordinates.down = [&document, layer, display](double y) {
        return display ? display->down(document, y, layer) : std::nullopt;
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

VLDDocumentView::Graphics CopySpecialCommands::loadCopeeTextGraphics(const VLDDocumentView& view) {
    Graphics all;
    for (const Ref<VLDGraphic>& graphic : view.orderedSelectedGraphics())
        graphic->addIndividualGraphicsToMutableArray(&all);
    // Only paths write these texts: groups, texts and images give nothing.
    Graphics kept;
    for (const Ref<VLDGraphic>& graphic : all)
        if (dynamic_cast<const VLDBezier*>(graphic.get()) && graphic->canExportText())
            kept.push_back(graphic);
    return kept;
}

std::optional<std::string> CopySpecialCommands::copeeSpecialText(const VLDDocumentView& view,
                                                                 CopeeTextKind kind) {
    if (view.document() == nullptr)
        return std::nullopt;
    const Graphics graphics = loadCopeeTextGraphics(view);
    if (graphics.empty())
        return std::nullopt;
    if (ExportDisplayHooks* display = exportDisplayHooks())
        display->loadDisplayDimensions(*view.document());
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const auto& path = static_cast<const VLDBezier&>(*graphics[i]);
        const PathTextCoordinates coordinates =
            copyCoordinates(*view.document(), dynamic_cast<const VLDLayer*>(path.graphicLayer()));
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

void CopySpecialCommands::copeeSpecialTextWithKind(CopeeTextKind kind) {
    const std::optional<std::string> text = copeeSpecialText(view, kind);
    const Ref<platform::Pasteboard> pasteboard = platform::Pasteboard::generalPasteboard();
    // Nothing to write leaves the pasteboard as it was.
    if (!text || !pasteboard)
        return;
    pasteboard->clearContents();
    pasteboard->setString(*text, platform::kPasteboardTypeString);
}

void CopySpecialCommands::copeeSpecialPathAsText() {
    copeeSpecialTextWithKind(CopeeTextKind::text);
}

void CopySpecialCommands::copeeSpecialPathAsTable() {
    copeeSpecialTextWithKind(CopeeTextKind::table);
}

void CopySpecialCommands::copeeSpecialPathAsSVG() {
    // The path data is written with the decimals the drawing shows lengths with (those of the first
    // path's layer), else at the program's number precision; the thread's precision is put back after.
    std::int32_t digits = numberStringPrecision();
    ExportDisplayHooks* display = exportDisplayHooks();
    const Graphics graphics = loadCopeeTextGraphics(view);
    if (view.document() && display && !graphics.empty()) {
        display->loadDisplayDimensions(*view.document());
        const auto* layer = dynamic_cast<const VLDLayer*>(graphics.front()->graphicLayer());
        if (const std::optional<std::int32_t> shown = display->lengthPrecision(*view.document(), layer))
            digits = *shown;
    }
    const NumberStringPrecisionScope kept(digits);
    copeeSpecialTextWithKind(CopeeTextKind::svg);
}

void CopySpecialCommands::copeeSpecialInterpolate() {
    copeeSpecialTextWithKind(CopeeTextKind::interpolate);
}

void CopySpecialCommands::copeeSpecialComma() {
    toggleSeparator(kComma, kTab);
}

void CopySpecialCommands::copeeSpecialTab() {
    toggleSeparator(kTab, kComma);
}

void CopySpecialCommands::copeeSpecialSpace() {
    toggleSeparator(kSpace, kTab);
}
