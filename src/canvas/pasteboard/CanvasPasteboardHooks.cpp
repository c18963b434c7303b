/*
 * Gives copy and paste access to the installed providers and turns pasteboard data into file
 * paths, text lines and path graphics. Each install function shares one slot with its getter.
 * linesOnPasteboard splits a URL list into lines of the form pathOfFileURL takes one at a time,
 * while bezierFromPathPasteboardData unpacks a record and builds a graphic that the caller
 * receives only once path and style are in place.
 */
#include "canvas/pasteboard/CanvasPasteboardHooks.h"

#include "document/VLDPathPasteboardRecord.h"
#include "foundation/VLDHexStrings.h"
#include "model/VLDGraphic.h"
#include "shapes/VLDBezier.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGraphicStyle.h"
#include "foundation/HookSlot.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Pasteboard.h"

namespace {

constexpr std::string_view kFileURLPrefix = "file://";

HookSlot<CanvasCopySettings> installedCopySettings;
HookSlot<CanvasForeignContent> installedForeignContent;
HookSlot<CanvasArrangeTools> installedArrangeTools;

} // namespace

void installCanvasCopySettings(CanvasCopySettings* settings) {
    installedCopySettings.install(settings);
}

CanvasCopySettings* canvasCopySettings() {
    return installedCopySettings.installed();
}

// The default finds no equation, so a provider without equation support need not override it.
std::optional<std::vector<std::uint8_t>> CanvasForeignContent::equationPDFData(VLDGraphic&) {
    return std::nullopt;
}

std::vector<platform::Ref<VLDGraphic>>
CanvasForeignContent::makeEquationImages(const std::vector<std::uint8_t>&, platform::Point) {
    return {};
}

void installCanvasForeignContent(CanvasForeignContent* content) {
    installedForeignContent.install(content);
}

CanvasForeignContent* canvasForeignContent() {
    return installedForeignContent.installed();
}

void installCanvasArrangeTools(CanvasArrangeTools* tools) {
    installedArrangeTools.install(tools);
}

CanvasArrangeTools* canvasArrangeTools() {
    return installedArrangeTools.installed();
}

std::optional<std::string> pathOfFileURL(std::string_view url) {
    if (!url.starts_with(kFileURLPrefix))
        return std::nullopt;
    url.remove_prefix(kFileURLPrefix.size());
    // A host part ("file://localhost/...") names this machine.
    const std::size_t slash = url.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    url.remove_prefix(slash);
    // A zero byte, as it stands or escaped, would end the path early wherever the system takes it, naming
    // another file.
    if (url.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        if (url[i] != '%') {
            path += url[i];
            continue;
        }
        // An escape needs two characters after the percent sign; one cut off by the end, such as
        // "%4", counts as a bad digit and refuses the whole URL.
        const int high = i + 2 < url.size() ? hexDigitValue(url[i + 1]) : -1;
        const int low = i + 2 < url.size() ? hexDigitValue(url[i + 2]) : -1;
        if (high < 0 || low < 0 || high * 16 + low == 0)
            return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, a slash. Decoded bytes are not looked at again, so "%2541"
        // becomes "%41" and not "A".
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

std::vector<std::string> linesOnPasteboard(platform::Pasteboard& pasteboard, std::string_view type) {
    std::vector<std::string> lines;
    const std::optional<std::string> text = pasteboard.stringForType(type);
    if (!text)
        return lines;
    std::size_t start = 0;
    while (start < text->size()) {
        // Either character ends a line, so "\r\n" yields an empty piece that the length test below
        // drops: "a\r\n#b\nc" gives "a" and "c".
        std::size_t end = text->find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text->size();
        if (end > start && (*text)[start] != '#')
            lines.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The data is packed twice: a dictionary whose path entry is itself an archived object. Failure at
// either layer, or an object that is not a path, answers null before a graphic is made.
platform::Ref<VLDBezier> bezierFromPathPasteboardData(const std::vector<std::uint8_t>& data) {
    platform::PlistValue record;
    if (!platform::unarchiveValue(data, &record, nullptr) || !record.isDictionary())
        return nullptr;
    const std::vector<std::uint8_t>* pathData = record[kDraggedPathKey].asData();
    platform::Ref<platform::Object> archived;
    if (pathData == nullptr || !platform::unarchiveObject(*pathData, &archived, nullptr))
        return nullptr;
    const platform::Ref<platform::BezierPath> path = platform::refCast<platform::BezierPath>(archived);
    if (!path)
        return nullptr;
    const platform::Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    // A style given with the path wins; without one the path's own line is drawn, unfilled.
    const platform::PlistValue& style = record[kDraggedStyleKey];
    // A style that cannot be read, or an entry that is neither a dictionary nor null, leaves the
    // new graphic's own style in place.
    if (style.isDictionary()) {
        if (platform::Ref<const VLDGraphicStyle> given = VLDGraphicStyle::withImmutablePropertyList(style))
            graphic->setGraphicStyle(std::move(given));
    } else if (style.isNull() && graphic->graphicStyle()) {
        // The changes go into a mutable copy, and the graphic gets a new style made from it at the
        // end.
        const platform::Ref<VLDMutableGraphicStyle> drawn =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
        drawn->loadGraphicStyleFromBezier(*path);
        // Set after the load, so that line on and fill off hold whatever was taken from the path.
        drawn->setDrawsLine(true);
        drawn->setDrawsFill(false);
        platform::Ref<platform::Object> color;
        // A colour that is missing, unreadable or of another class is passed over, and the line
        // colour stays as it was.
        if (const std::vector<std::uint8_t>* colorData = record[kDraggedPathColorKey].asData();
            colorData && platform::unarchiveObject(*colorData, &color, nullptr))
            if (platform::Ref<const platform::Color> lineColor =
                    platform::refCast<const platform::Color>(color))
                drawn->setLineColor(std::move(lineColor));
        graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*drawn));
    }
    // The path's dashes are taken only by a graphic that already has a dash pattern to copy and
    // change.
    if (graphic->dashPattern()) {
        const platform::Ref<VLDMutableDashPattern> dashes =
            VLDMutableDashPattern::withDashPattern(*graphic->dashPattern());
        dashes->loadDashPatternFromBezier(*path);
        graphic->setDashPattern(VLDDashPattern::withDashPattern(*dashes));
    }
    graphic->setBezPath(path);
    return graphic;
}
