/*
 * Builds an SVG document as a tree of XML elements and then turns the tree into text, either for a
 * whole drawing under export settings or for a plain list of graphics over a given area. Each path
 * fills its own SVGWriteContext, and the context carries shared state down to the graphics and
 * collects definitions on the way. The settings path works out the exported area, makes a group
 * for each visible layer that is not a guides layer and appends the graphics to it, moving them
 * for the time of writing where the area asks for it. Definitions and embedded fonts are known
 * only once the graphics are written, so they are put at the front of the root afterwards, and the
 * text is made last.
 */
#include "exchange/svg/writer/VLDSVGWriter.h"

#include "attributes/VLDGraphicStyle.h"
#include "document/DocumentHooks.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "document/VLDPagesSpec.h"
#include "exchange/VLDExportFilePath.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportContent.h"
#include "exchange/svg/VLDSVGKeywordStrings.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDGraphicSVG.h"
#include "exchange/svg/writer/VLDSVGEmbeddedFonts.h"
#include "exchange/svg/writer/VLDSVGLinkedImages.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDColorModification.h"
#include "model/VLDGraphic.h"

#include "platform/Color.h"
#include "platform/WorkProgress.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <unordered_set>

using platform::Ref;

// Writes one graphic as a child of parent. A graphic that yields no element adds nothing, so
// parent may stay without children.
void appendSVGGraphic(VLDGraphic& graphic, VLDXMLElement& parent, const SVGWriteContext& context,
                      const VLDColorModification& modification) {
    // The context holds only a pointer to the modification, so the former one is put back before
    // returning; otherwise the context would keep pointing at an object that may be gone, and a
    // nested call would change what its caller draws with.
    const VLDColorModification* kept = context.layerModification;
    context.layerModification = &modification;
    if (const Ref<VLDXMLElement> element = svgRepresentationCallTop0(graphic, context))
        parent.children().push_back(element);
    context.layerModification = kept;
}

namespace {
// The version and base profile a profile code declares; neither for a code outside the table.
void addProfileAttributes(std::int32_t profile, std::vector<std::string>* names,
                          std::vector<std::string>* values) {
    const char* version = nullptr;
    const char* base = nullptr;
    switch (profile) {
    case kSVGProfile10:
        version = "1.0";
        break;
    case kSVGProfile11:
        version = "1.1";
        break;
    case kSVGProfileTiny11:
    case kSVGProfileTiny11Plus:
        version = "1.1";
        base = "tiny";
        break;
    case kSVGProfileBasic11:
        version = "1.1";
        base = "basic";
        break;
    case kSVGProfileTiny12:
        version = "1.2";
        base = "tiny";
        break;
    default:
        // Leaves before anything is pushed, so names and values keep the same length; they are
        // matched by position.
        return;
    }
    names->push_back("version");
    values->push_back(version);
    // The full profiles 1.0 and 1.1 leave base null and so declare a version only, while Tiny 1.2
    // gives version "1.2" and baseProfile "tiny".
    if (base) {
        names->push_back("baseProfile");
        values->push_back(base);
    }
}

} // namespace

namespace {

// One SVG pixel in points for the application's pixel-size setting: 90 pixels an inch (1) or 72 (0).
constexpr double kPointsPerPixel90 = 0.8;
constexpr double kPointsPerPixel72 = 1.0;
// At most this many "&" of a layer name are replaced in its id.
constexpr int kLayerAmpersandReplacements = 5;
// A canvas margin of this or less is not taken off the written positions.
constexpr double kSmallestShiftedMargin = 2.0;

// Puts the attributes after those the element already has, in the order given. Both lists are
// copied, extended by one entry per pair and set back together, which keeps name and value at the
// same index. Names are not compared with those present, so a caller must not pass one the element
// already carries.
void addAttributes(VLDXMLElement& element, std::vector<std::pair<std::string, std::string>> attributes) {
    std::vector<std::string> names = element.attributeNames();
    std::vector<std::string> values = element.attributeValues();
    for (auto& [name, value] : attributes) {
        names.push_back(std::move(name));
        values.push_back(std::move(value));
    }
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

// Builds the nested metadata from the inside out: work holds format, type and title, rdf holds
// work, and metadata holds rdf. Each link is made in both directions, the child's parent and the
// parent's list of children; format and title get their parent when made, the others through
// setParent.
Ref<VLDXMLElement> metadataElement() {
    auto type = platform::make<VLDXMLElement>("dc:type");
    addAttributes(*type, {{"rdf:resource", "http://purl.org/dc/dcmitype/StillImage"}});
    auto work = platform::make<VLDXMLElement>("cc:Work");
    addAttributes(*work, {{"rdf:about", ""}});
    work->setUseNewlines(true);
    auto format = platform::make<VLDXMLTextElement>("dc:format", work.get());
    format->setText("image/svg+xml");
    auto title = platform::make<VLDXMLTextElement>("dc:title", work.get());
    title->setText("");
    type->setParent(work.get());
    work->children() = {format, type, title};
    auto rdf = platform::make<VLDXMLElement>("rdf:RDF");
    work->setParent(rdf.get());
    rdf->children() = {work};
    auto metadata = platform::make<VLDXMLElement>("metadata");
    addAttributes(*metadata, {{"id", "metadata7"}});
    metadata->setUseNewlines(true);
    rdf->setParent(metadata.get());
    metadata->children() = {rdf};
    return metadata;
}

// The style every layer group carries: black fill and line, the rest as a new style has it.
Ref<const VLDGraphicStyle> layerStyle() {
    // The style is changed in a mutable copy and handed out as a constant one, so nothing can
    // alter it while a layer's graphics are compared with it.
    Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    style->setDrawsFill(true);
    style->setDrawsLine(true);
    style->setFillColor(platform::Color::black());
    style->setLineColor(platform::Color::black());
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// What one export writes: the graphics (all of the shown layers when absent) and where they are taken
// from, so that the written area starts at the origin.
struct ExportArea {
    platform::Size size{0, 0};
    std::optional<std::vector<Ref<VLDGraphic>>> graphics;
    platform::Point origin{0, 0};
};

// Chooses size, graphics and origin together. For the full drawing area the size is the
// document's, the origin stays at 0, 0 and the list stays absent, which makes appendLayerGraphics
// write the layers whole.
ExportArea exportArea(const VLDDocument& document, std::int32_t contents) {
    ExportArea area;
    if (contents == VLDExport::kExportFullDrawingArea) {
        area.size = document.documentSize();
        return area;
    }
    if (contents != VLDExport::kExportSelectedGraphics && contents != VLDExport::kExportJustGraphics)
        return area;
    area.graphics = graphicsForExportContent(contents, document);
    if (!area.graphics || area.graphics->empty())
        return area;
    // The union starts from the first graphic's own bounds, not from an empty rectangle at 0, 0,
    // which could draw the page's corner into the area. Graphics spanning x 100 to 150 and 200 to
    // 260 give a width of 160 and an origin at x 100.
    platform::Rect bounds = rectWithMinimumThickness(area.graphics->front()->visibleBounds());
    for (std::size_t i = 1; i < area.graphics->size(); ++i)
        bounds = unionRectAllowingEmpty(bounds, (*area.graphics)[i]->visibleBounds());
    area.size = bounds.size;
    area.origin = bounds.origin;
    return area;
}

void moveGraphic(VLDGraphic& graphic, platform::Point vector) {
    graphic.moveBy(vector);
    graphic.didMoveWithVector(vector);
}

// The graphics written moved by vector and put back after: all are moved before any is written, so that
// graphics glued to each other stay in step (a dimension moved alone would be pulled back to the shape it
// measures).
void writeMoved(const std::vector<Ref<VLDGraphic>>& graphics, platform::Point vector,
                const std::function<void(VLDGraphic&)>& write) {
    // The graphics are the document's own objects, not copies, so the last pass has to undo the
    // first over the same list. With an area origin of 100, 50 they move by -100, -50, are
    // written, and move by 100, 50 again.
    for (const Ref<VLDGraphic>& graphic : graphics)
        moveGraphic(*graphic, vector);
    for (const Ref<VLDGraphic>& graphic : graphics)
        write(*graphic);
    for (const Ref<VLDGraphic>& graphic : graphics)
        moveGraphic(*graphic, {-vector.x, -vector.y});
}

void appendLayerGraphics(VLDLayer& layer, const VLDDocument& document, const ExportArea& area,
                         VLDXMLElement& group, const SVGWriteContext& context) {
    // A layer without a modification of its own passes on the neutral one, so the graphics'
    // writers find one in the context either way.
    const VLDColorModification* modification = layer.layerColorModification();
    const VLDColorModification& drawn = modification ? *modification : VLDColorModification::noColorMod();
    std::size_t written = 0;
    const std::size_t count = layer.layerGraphics().size();
    const auto write = [&](VLDGraphic& graphic) {
        // The share is reported before the graphic is written and counts those already done: a
        // layer of four written whole reports 0, 1, 2 and 3 of 4.
        platform::WorkProgress::reportShare(platform::WorkProgress::shareOf(written++, count));
        appendSVGGraphic(graphic, group, context, drawn);
    };
    if (area.graphics && !area.graphics->empty()) {
        // Looked up, not searched for: a large selection exported would cost its size squared.
        const std::unordered_set<const VLDGraphic*> listed = [&] {
            std::unordered_set<const VLDGraphic*> pointers;
            for (const Ref<VLDGraphic>& graphic : *area.graphics)
                pointers.insert(graphic.get());
            return pointers;
        }();
        // Walks the layer, not the list, so the chosen graphics keep the layer's stacking order
        // whatever order they were listed in. Listed graphics of another layer are passed over
        // here and picked up when that layer is written.
        std::vector<Ref<VLDGraphic>> chosen;
        for (const Ref<VLDGraphic>& graphic : layer.layerGraphics())
            if (listed.count(graphic.get()) != 0)
                chosen.push_back(graphic);
        writeMoved(chosen, {-area.origin.x, -area.origin.y}, write);
        return;
    }
    // Without a pages specification the margin counts as 0 and nothing moves. A margin of exactly
    // 2 also leaves the graphics in place, while 2.5 moves them by -2.5 in both directions.
    const double margin = document.pagesSpec() ? document.pagesSpec()->canvasMargin() : 0;
    // A copy of the list, so the moves out and back run over the same graphics, held by reference
    // until the end.
    const std::vector<Ref<VLDGraphic>> graphics = layer.layerGraphics();
    if (margin <= kSmallestShiftedMargin) {
        for (const Ref<VLDGraphic>& graphic : graphics)
            write(*graphic);
        return;
    }
    writeMoved(graphics, {-margin, -margin}, write);
}

// Makes the "g" element of one layer with its id, its style and its graphics. A layer with no name
// gets a group without an id; the caller sets the parent.
Ref<VLDXMLElement> layerElement(VLDLayer& layer, const VLDDocument& document, const ExportArea& area,
                                const SVGWriteContext& context) {
    auto group = platform::make<VLDXMLElement>("g");
    group->setUseNewlines(true);
    if (const std::optional<std::string> id = svgLayerID(layer.layerName()))
        addAttributes(*group, {{"id", *id}});
    // Held in a local for the whole call because the context takes only a bare pointer to it while
    // the graphics are written.
    const Ref<const VLDGraphicStyle> style = layerStyle();
    // With no reference the full style text is written on the group. The graphics are then written
    // against this same style and may leave out what they would inherit, so the group's text and
    // svgParentStyle must come from one style.
    if (const std::optional<std::string> text = svgStyleStringRelativeToStyle(*style, nullptr, context))
        addAttributes(*group, {{"style", *text}});
    const VLDGraphicStyle* kept = context.svgParentStyle;
    context.svgParentStyle = style.get();
    appendLayerGraphics(layer, document, area, *group, context);
    context.svgParentStyle = kept;
    return group;
}

// Builds the root and everything below it. The finished children stand in the order definitions,
// fonts, metadata, layers, though the layers are written before the first two are added.
Ref<VLDXMLElement> svgDrawing(const VLDDocument& document, std::int32_t contents,
                              const SVGWriteContext& context, double pixelScale) {
    const ExportArea area = exportArea(document, contents);
    auto root = platform::make<VLDXMLElement>("svg");
    std::vector<std::string> names, values;
    addProfileAttributes(context.profile, &names, &values);
    root->setAttributeNames(std::move(names));
    root->setAttributeValues(std::move(values));
    // The viewBox keeps the size in points, while the width and height attributes are divided by
    // pixelScale. A drawing 400 points wide at 0.8 points a pixel gets width 500 over a viewBox
    // 400 wide, so the coordinates inside need no scaling.
    const std::string width = svgNumber(area.size.width), height = svgNumber(area.size.height);
    addAttributes(*root, {{"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
                          {"xmlns:cc", "http://creativecommons.org/ns#"},
                          {"xmlns:rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"},
                          {"xmlns:svg", "http://www.w3.org/2000/svg"},
                          {"xmlns:xlink", "http://www.w3.org/1999/xlink"},
                          {"xmlns", "http://www.w3.org/2000/svg"},
                          {"width", svgNumber(area.size.width / pixelScale)},
                          {"height", svgNumber(area.size.height / pixelScale)},
                          {"viewBox", "0, 0, " + width + ", " + height},
                          {"preserveAspectRatio", "none"},
                          {"id", "svg2"}});
    root->setUseNewlines(true);
    Ref<VLDXMLElement> metadata = metadataElement();
    metadata->setParent(root.get());
    root->children().push_back(metadata);
    std::vector<Ref<VLDLayer>> shown;
    document.loadVisibleLayers(&shown);
    // The first layer of the list is the topmost: it is written last, so it paints over the others. An
    // export shown as long work tells how far it is, layer by layer.
    std::size_t total = 0;
    for (const Ref<VLDLayer>& layer : shown)
        total += layer->layerGraphics().size();
    std::size_t before = 0;
    for (auto layer = shown.rbegin(); layer != shown.rend(); ++layer)
        if (!(*layer)->isGuidesLayer()) {
            // The portion lives until the end of the loop body, so what appendLayerGraphics
            // reports falls within this layer's part. With 10 graphics in the bottom layer and 30
            // above it, the first portion runs from 0 to 10 of 40 and the second from 10 to 40.
            const std::size_t count = (*layer)->layerGraphics().size();
            const platform::WorkProgress::Portion layerPortion(
                platform::WorkProgress::shareOf(before, total),
                platform::WorkProgress::shareOf(before + count, total));
            before += count;
            Ref<VLDXMLElement> group = layerElement(**layer, document, area, context);
            group->setParent(root.get());
            root->children().push_back(group);
        }
    // Has to follow the layers, since the collection is filled while their text is written. Fonts
    // are added only when text is written as text and the glyph setting is not the one for system
    // fonts.
    if (context.embeddedFonts && context.svgFont == VLDExport::kSVGFontText &&
        context.svgGlyphs != VLDExport::kSVGGlyphsSystemFont)
        if (const std::optional<std::vector<Ref<VLDXMLElement>>> fonts =
                context.embeddedFonts->embeddedFontElementsForGlyphMode(context.svgGlyphs))
            root->children().insert(root->children().begin(), fonts->begin(), fonts->end());
    // Asked after the layers because a graphic may have had the element made on demand; a drawing
    // that needs no definitions gets no such element. Inserted last at the front, it comes before
    // the fonts, and the root takes a reference of its own.
    if (context.hasSVGDefs()) {
        context.defs->setParent(root.get());
        root->children().insert(root->children().begin(), Ref<VLDXMLElement>::retaining(context.defs));
    }
    return root;
}

// A new tag for the definitions element, from the application's generator when there is one.
std::string freshDefsTag() {
    // The generator wants a place for the numeric tag, but only the string it returns is used.
    // Without a generator the result equals the context's default stem.
    std::uint32_t tag = 0;
    if (DocumentAppHooks* hooks = documentAppHooks())
        return hooks->buildGraphicTagStringSettingTag(&tag);
    return "00000000";
}

// Everything is appended to one string, so the order of the calls is the order in the document:
// the XML declaration, the header comment, then the tree. The tree must be complete by now.
std::string documentText(const VLDXMLElement& root, const SVGWriteContext& context) {
    std::string text;
    VLDXMLProcessingElement::processingInstructionVersion1_UTF8()->writeToData(text, {}, context);
    text += svgKeywordStrings().headerComment;
    root.writeToData(text, {}, context);
    return text;
}

} // namespace

// Makes a group id from a layer name, or nothing for an absent or empty name. "A&B" becomes "AaB"
// and then "layer_AaB", while "Layer&1" becomes "Layera1" and gets no prefix because it already
// contains the word.
std::optional<std::string> svgLayerID(const std::optional<std::string>& layerName) {
    if (!layerName || layerName->empty())
        return std::nullopt;
    std::string id = *layerName;
    std::size_t at = 0;
    for (int replaced = 0; replaced < kLayerAmpersandReplacements && (at = id.find('&')) != std::string::npos;
         ++replaced)
        id[at] = 'a';
    // The lower-case copy serves only the search, so the id keeps the name's own capitals. The
    // characters go through unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::string lower = id;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("layer") == std::string::npos)
        id = "layer_" + id;
    return id;
}

// Writes the graphics straight under the root, without layer groups, metadata or colour
// modification. No parent style is set, so there is no layer style for their styles to be compared
// with, and with no linked images in the context pictures are embedded.
std::string svgDocumentForGraphics(const std::vector<Ref<VLDGraphic>>& graphics, const platform::Rect& area,
                                   std::int32_t profile) {
    SVGWriteContext context;
    context.profile = profile;
    auto root = platform::make<VLDXMLElement>("svg");
    std::vector<std::string> names{"xmlns", "xmlns:xlink"};
    std::vector<std::string> values{"http://www.w3.org/2000/svg", "http://www.w3.org/1999/xlink"};
    addProfileAttributes(profile, &names, &values);
    root->setAttributeNames(std::move(names));
    root->setAttributeValues(std::move(values));
    // The graphics are not moved here; the viewBox starts at the area's origin instead. An area at
    // 10, 20 of 100 by 50 shows exactly that part of the page, at one unit a pixel.
    addAttributes(*root, {{"width", svgNumber(area.size.width)},
                          {"height", svgNumber(area.size.height)},
                          {"viewBox", svgNumber(area.origin.x) + " " + svgNumber(area.origin.y) + " " +
                                          svgNumber(area.size.width) + " " + svgNumber(area.size.height)}});
    root->setUseNewlines(true);
    for (const Ref<VLDGraphic>& graphic : graphics)
        appendSVGGraphic(*graphic, *root, context, VLDColorModification::noColorMod());
    if (context.hasSVGDefs())
        root->children().insert(root->children().begin(), Ref<VLDXMLElement>::retaining(context.defs));
    return documentText(*root, context);
}

bool svgDataForDocument(const VLDDocument& document, platform::PlistData* data) {
    return svgDataForDocumentWithExport(document, *VLDExport::make(), data);
}

bool svgDataForDocumentWithExport(const VLDDocument& document, const VLDExport& settings,
                                  platform::PlistData* data, Ref<const platform::ErrorInfo>* error) {
    // A missing destination is refused before any work is done, and error is left unset.
    if (!data)
        return false;
    SVGWriteContext context;
    // Pictures go into files beside the export only when there is an export file to put them beside;
    // otherwise they stay inline rather than be lost.
    std::optional<VLDSVGLinkedImages> linkedImages;
    // The optional is declared outside this condition because the context points into it until the
    // text is written. It stays empty, and the pointer null, when there is no export path or the
    // settings ask for embedded pictures.
    if (const std::optional<std::string> exportPath = exportFilePath();
        exportPath && !settings.svgEmbedImages())
        context.linkedImages =
            &linkedImages.emplace(*exportPath, settings.svgOverwriteImages(), settings.pngInterlace());
    context.tidyFormatting = settings.tidyFormatting();
    context.svgDOMIds = settings.svgDOMIds();
    context.profile = settings.svgProfile();
    context.defsTag = freshDefsTag();
    context.svgFont = settings.svgFont();
    context.svgGlyphs = settings.svgGlyphs();
    // Starts empty for each export and must outlive the drawing, as the context only points to it.
    VLDSVGEmbeddedFontCollection fonts;
    context.embeddedFonts = &fonts;
    // Without application hooks the setting counts as 0, which gives one point a pixel.
    DocumentAppHooks* hooks = documentAppHooks();
    const std::int32_t pixelSize = hooks ? hooks->svgPixelSizeSetting() : 0;
    const double pixelScale = pixelSize == 1 ? kPointsPerPixel90 : kPointsPerPixel72;
    const Ref<VLDXMLElement> root = svgDrawing(document, settings.exportContents(), context, pixelScale);
    // A picture file that could not be written fails the whole export: an SVG missing its pictures is
    // not written.
    if (linkedImages && linkedImages->failure()) {
        // Checked after the tree is built, since picture files are written along with their
        // graphics. The files this export made are removed, and data keeps its former content
        // because it is assigned only further down.
        linkedImages->removeCreatedFiles();
        return platform::setError(error, linkedImages->failure());
    }
    const std::string text = documentText(*root, context);
    // Replaces whatever data held with the bytes of the text.
    data->assign(text.begin(), text.end());
    return true;
}
