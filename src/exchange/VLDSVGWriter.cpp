/*
 * Builds a whole SVG document as a tree of VLDXMLElement and then writes it out as text. The entry
 * points make a context and a root whose first child is the defs element, then send each graphic
 * through appendSVGGraphic. That function deals with vector shadows and leaves the graphic itself
 * to appendPaintedGraphic, which in turn calls back for the members of a group. While the tree
 * grows, style code adds gradients, patterns and filters to the shared defs, so the text may be
 * produced only after the last graphic has been appended.
 */
#include "exchange/VLDSVGWriter.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDShadow.h"
#include "document/VLDDocument.h"
#include "document/VLDLayer.h"
#include "exchange/VLDGradientSVG.h"
#include "exchange/VLDHatchSVG.h"
#include "exchange/VLDSVGImageData.h"
#include "exchange/VLDSVGStyles.h"
#include "exchange/VLDXMLElement.h"
#include "exchange/export/VLDExport.h"
#include "exchange/export/VLDExportContent.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDSVGPathData.h"
#include "images/VLDImage.h"
#include "model/VLDGraphic.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGroup.h"
#include "shapes/VLDPath.h"

#include "platform/BezierPath.h"

#include <set>

using platform::Ref;

namespace {

// A graphic outside a document may have no tag: it is written with a number of the file instead.
std::string writtenTag(const VLDGraphic& graphic, const SVGWriteContext& context) {
    if (!graphic.graphicTagString().empty())
        return graphic.graphicTagString();
    // The counter grows before it is used, so the first such graphic is "untagged_1". Each call
    // for a graphic without a tag gives a new name, so a caller that needs the same tag twice must
    // keep the result.
    return "untagged_" + std::to_string(++context.untaggedCount);
}

// A VLDPath chooses its own element name and attributes; other graphics become a "path" of their
// drawing outline. The id always comes first. Without an outline the "d" attribute is empty, but
// the element is still returned, so callers need no null check.
Ref<VLDXMLElement> shapeElement(const VLDGraphic& graphic, const std::string& tag) {
    std::vector<std::string> names{"id"}, values{tag};
    std::string name = "path";
    if (const auto* path = dynamic_cast<const VLDPath*>(&graphic)) {
        const VLDSVGElementAttributes shape = path->svgElementAttributes();
        name = shape.name;
        for (const auto& [key, value] : shape.attributes) {
            names.push_back(key);
            values.push_back(value);
        }
    } else {
        const Ref<platform::BezierPath> outline = graphic.bezPathForDrawing();
        names.push_back("d");
        values.push_back(outline ? svgPathWithPrecision(*outline, numberStringPrecision()) : std::string());
    }
    auto element = platform::make<VLDXMLElement>(std::move(name));
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    return element;
}

// Both lists are copied, extended by one and set again, which keeps names and values in step.
// Nothing checks whether the name is already there, and XML forbids repeating an attribute, so the
// caller must know that it is new.
void addAttribute(VLDXMLElement& element, const char* name, std::string value) {
    std::vector<std::string> names = element.attributeNames();
    std::vector<std::string> values = element.attributeValues();
    names.push_back(name);
    values.push_back(std::move(value));
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

// An image graphic as an "image" element over its bounds with its picture inline; nothing when it has no
// picture to write.
Ref<VLDXMLElement> imageElement(const VLDImage& image, const std::string& tag,
                                const SVGWriteContext& context) {
    const std::optional<std::string> uri =
        base64ImageDataURI(svgImageLinkedData(image), svgImageLinkedFileExtension(image));
    // Leaving before the style is built matters: the style text can add definitions to defs, and
    // these would remain there for an image that is never written.
    if (!uri)
        return nullptr;
    const platform::Rect bounds = image.hiddenBounds();
    std::vector<std::string> names, values;
    // An image without a graphic style gets no "style" attribute at all, rather than an empty one.
    if (const Ref<const VLDGraphicStyle> style = image.graphicStyle()) {
        names.push_back("style");
        values.push_back(svgStyleStringForGraphicStyle(*style, context, tag, &image));
    }
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"id", tag},
                                      {"x", svgNumber(bounds.origin.x)},
                                      {"y", svgNumber(bounds.origin.y)},
                                      {"width", svgNumber(bounds.size.width)},
                                      {"height", svgNumber(bounds.size.height)},
                                      {"xlink:href", *uri}}) {
        names.push_back(name);
        values.push_back(value);
    }
    auto element = platform::make<VLDXMLElement>("image");
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    return element;
}

} // namespace

namespace {

Ref<VLDXMLElement> groupElement(const std::string& id) {
    auto group = platform::make<VLDXMLElement>("g");
    group->setAttributeNames({"id"});
    group->setAttributeValues({id});
    group->setUseNewlines(true);
    return group;
}

// The text of the graphic's dashes, led by ";"; empty when its line is solid.
std::string dashStyle(const VLDGraphic& graphic) {
    // The dashes can be missing at three points: no pattern, a pattern without a dash, or a dash
    // without SVG text. Each gives an empty string, which the caller can append as it is.
    const Ref<const VLDDashPattern> dash = graphic.dashPattern();
    if (!dash || !dash->dash())
        return {};
    const std::optional<std::string> text = dash->svgDashes();
    return text ? ";" + *text : std::string();
}

// A style in which everything the graphic paints takes color: a vector shadow's copy of it.
Ref<const VLDGraphicStyle> shadowCopyStyle(const VLDGraphic& graphic,
                                           const Ref<const platform::Color>& color) {
    // Works on a mutable copy, so the graphic's own style keeps its colours. A graphic without a
    // style starts from the shared default. Widths, caps and joins carry over, so the shadow's
    // line has the same shape as the original's.
    const Ref<const VLDGraphicStyle> own = graphic.graphicStyle();
    Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(own ? *own : *VLDGraphicStyle::sharedDefaultDefault());
    style->setFillColor(color);
    style->setLineColor(color);
    // A pattern or a gradient covers the area even where the style itself does not fill.
    if (graphic.patternIsOn() || graphic.gradientFillIsOn())
        style->setDrawsFill(true);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

// Appends graphic's elements to parent: its own element, or its gradient's band group holding it, then
// its hatch group. With a shadow colour, the copy of the graphic a vector shadow draws: every paint in
// that colour, ids ending in "_shadow".
void appendPaintedGraphic(VLDGraphic& graphic, const std::string& graphicTag, VLDXMLElement& parent,
                          const SVGWriteContext& context, const VLDColorModification& modification,
                          const Ref<const platform::Color>& shadowColor) {
    // With the tag "G7", a shadow copy is written as "G7_shadow" and its hatch group as
    // "G7_shadow_hatchGroup". The suffix keeps the copy's ids apart from those of the graphic, as
    // both stand in the same document.
    const std::string tag = graphicTag + (shadowColor ? "_shadow" : "");
    // Groups and images must be picked out before the general case, because shapeElement would
    // reduce them to a bare outline.
    if (auto* group = dynamic_cast<VLDGroup*>(&graphic)) {
        Ref<VLDXMLElement> element = groupElement(tag);
        // The filter sits on the "g" element, so the group casts one shadow as a whole. A shadow
        // copy skips it, or the shadow would cast a shadow of its own.
        if (!shadowColor)
            if (const std::optional<std::string> filter =
                    svgBitmapShadowFilterStyle(graphic, context, tag, graphic.visibleBounds()))
                addAttribute(*element, "style", *filter);
        // Members keep their order, so later ones paint over earlier ones. In a shadow copy they
        // come straight back here and their own shadow settings are passed over. Otherwise they go
        // through appendSVGGraphic, which lets each member cast its own vector shadow inside the
        // group.
        for (const Ref<VLDGraphic>& member : group->groupArray()) {
            if (shadowColor)
                appendPaintedGraphic(*member, writtenTag(*member, context), *element, context, modification,
                                     shadowColor);
            else
                appendSVGGraphic(*member, *element, context, modification);
        }
        parent.children().push_back(element);
        return;
    }
    if (const auto* image = dynamic_cast<const VLDImage*>(&graphic)) {
        // The shadow of a picture is its outline in the shadow colour, as the screen casts it.
        const Ref<VLDXMLElement> element =
            shadowColor ? platform::make<VLDXMLElement>("rect") : imageElement(*image, tag, context);
        if (element && shadowColor) {
            const platform::Rect bounds = image->hiddenBounds();
            element->setAttributeNames({"id", "x", "y", "width", "height", "style"});
            element->setAttributeValues({tag, svgNumber(bounds.origin.x), svgNumber(bounds.origin.y),
                                         svgNumber(bounds.size.width), svgNumber(bounds.size.height),
                                         svgFillStyleNoStrokeForColor(*shadowColor)});
        }
        // An image without picture data leaves no element behind, so parent can come back
        // unchanged.
        if (element)
            parent.children().push_back(element);
        return;
    }
    Ref<VLDXMLElement> element = shapeElement(graphic, tag);
    const Ref<const VLDGraphicStyle> style =
        shadowColor ? shadowCopyStyle(graphic, shadowColor) : graphic.graphicStyle();
    // Stays null for a shadow copy, so neither the bands nor the gradient element below can appear
    // in it.
    const Ref<const VLDGradientFill> gradient =
        !shadowColor && graphic.gradientFillIsOn() ? graphic.gradientFill() : nullptr;
    // Bands stand for the gradient only where the profile can clip them; the graphic's own fill then
    // leaves them showing.
    const bool bands = gradient && svgProfileAllowsGradientElements(context.profile) &&
                       !gradientHasSVGRepresentationForGraphic(*gradient, &graphic);
    if (style) {
        // The shadow's copy paints in its one colour: no gradient, pattern or shadow of the graphic's own.
        std::string text =
            svgStyleStringForGraphicStyle(*style, context, tag, shadowColor ? nullptr : &graphic);
        if (bands) {
            Ref<VLDMutableGraphicStyle> lineOnly = VLDMutableGraphicStyle::withGraphicStyle(*style);
            lineOnly->setDrawsFill(false);
            text = svgStyleStringForGraphicStyle(*lineOnly, context, tag, nullptr);
        }
        // The style text holds no dashes, so they are added here, and only when a line is drawn.
        // They come from the graphic and not from the style, which gives a shadow copy the same
        // dashes.
        if (style->drawsLine())
            text += dashStyle(graphic);
        addAttribute(*element, "style", std::move(text));
    }
    // Must follow the styling, as the finished element is handed over to be built into the
    // gradient's representation, and what comes back takes its place in the parent.
    if (gradient && !gradientHasSVGRepresentationForGraphic(*gradient, &graphic))
        element = svgRepresentationVectorGradientWithBuiltElement(*gradient, element, graphic, tag, context);
    parent.children().push_back(element);

    // The hatch is added after the graphic's element and so paints on top of its fill. A hatch
    // without an outline to cover is passed over.
    const Ref<const VLDHatch> hatch = graphic.hatchIsOn() ? graphic.graphicHatch() : nullptr;
    const Ref<platform::BezierPath> outline = hatch ? graphic.bezPathForGradientFill() : nullptr;
    if (!hatch || !outline)
        return;
    // The graphic's hatch is const, so a mutable copy is handed to the hatch writer.
    Ref<VLDMutableHatch> scratch = VLDMutableHatch::withHatch(*hatch);
    auto hatchElement = platform::make<VLDXMLElement>();
    svgHatch(*scratch, *hatchElement, *outline, &modification, &graphic, tag + "_hatch", context);
    // A hatch that produced no elements must not leave an empty group in the file.
    if (hatchElement->children().empty())
        return;
    Ref<VLDXMLElement> hatchGroup = groupElement(tag + "_hatchGroup");
    hatchGroup->children().push_back(hatchElement);
    parent.children().push_back(hatchGroup);
}

// Where a vector shadow puts the copy of graphic: bloomed about its centre, moved, and turned by the
// shadow's matrix about its pivot.
platform::AffineTransformStruct transformForVectorShadow(const VLDGraphic& graphic, const VLDShadow& shadow) {
    // A group works out its own transform. The centre and radius below are for single graphics.
    if (const auto* group = dynamic_cast<const VLDGroup*>(&graphic))
        return group->loadCattedTransformForVectorShadow(shadow);
    const platform::Point center = graphic.nativeCenterGraphic();
    // The radius is measured only while the shadow's matrix is active; in other cases, or without
    // an outline, it stays 0. It is the distance from the centre to the farthest point of the
    // outline: for a rectangle 6 wide and 8 high that is 5, half its diagonal.
    double radius = 0;
    if (shadow.shadowAffineMatrixActive())
        if (const Ref<platform::BezierPath> outline = graphic.bezPathForDistribute())
            radius = farthestPathDistanceFromPoint(*outline, center);
    return shadow.transformForVectorShadowWithGraphicCenter(center, radius, true);
}

// The copy of graphic that its vector shadow draws, in place under the shadow's transform; null when it
// writes nothing.
Ref<VLDXMLElement> vectorShadowElement(VLDGraphic& graphic, const VLDShadow& shadow, const std::string& tag,
                                       const SVGWriteContext& context,
                                       const VLDColorModification& modification) {
    const Ref<const platform::Color> color =
        shadow.shadowColor() ? shadow.shadowColor() : VLDShadow::defaultShadowColor();
    // The copy is collected in a holder that is never written itself. This shows whether anything
    // was painted and how many elements came out: a hatched graphic can leave two, its shape and
    // its hatch group, which must be joined under one parent to share a single transform.
    auto holder = platform::make<VLDXMLElement>();
    appendPaintedGraphic(graphic, tag, *holder, context, modification, color);
    if (holder->children().empty())
        return nullptr;
    Ref<VLDXMLElement> copy = holder->children().front();
    if (holder->children().size() > 1) {
        copy = groupElement(tag + "_shadow");
        copy->children() = holder->children();
    }
    const platform::AffineTransformStruct moved = transformForVectorShadow(graphic, shadow);
    const std::string transform = svgMatrixTransformString(&moved, numberStringPrecision());
    // The shadow moves the graphic where it stands on the page, so an element placed by a transform of
    // its own is moved from outside that transform.
    if (copy->attributeValueWithName("transform")) {
        Ref<VLDXMLElement> wrapper = groupElement(tag + "_shadowTransform");
        wrapper->children().push_back(copy);
        copy = wrapper;
    }
    // By now copy has no "transform" of its own: either it never had one, or it sits inside the
    // new wrapper. The attribute is therefore added once.
    addAttribute(*copy, "transform", transform);
    return copy;
}

} // namespace

void appendSVGGraphic(VLDGraphic& graphic, VLDXMLElement& parent, const SVGWriteContext& context,
                      const VLDColorModification& modification) {
    // Fetched once and used for the group, the shadow and the graphic, because a second call would
    // number an untagged graphic anew and their ids would no longer belong together.
    const std::string tag = writtenTag(graphic, context);
    const Ref<const VLDShadow> shadow = graphic.shadowIsOn() ? graphic.graphicShadow() : nullptr;
    // A bitmap shadow takes this path too: it needs no second copy, since the style text or the
    // group's "style" attribute brings in its filter.
    if (!shadow || shadow->shadowMethod() != kShadowMethodVector) {
        appendPaintedGraphic(graphic, tag, parent, context, modification, nullptr);
        return;
    }
    Ref<VLDXMLElement> group = groupElement(tag + "_shadowGroup");
    // The shadow paints first, under the graphic.
    if (const Ref<VLDXMLElement> copy = vectorShadowElement(graphic, *shadow, tag, context, modification))
        group->children().push_back(copy);
    // Painting the graphic itself adds no filter here, as the filter code turns away a shadow that
    // is not of the bitmap kind. The vector copy is thus the only shadow drawn.
    appendPaintedGraphic(graphic, tag, *group, context, modification, nullptr);
    parent.children().push_back(group);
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
    // Returning here also protects the lines below, where a null version would be turned into a
    // string.
    default:
        return;
    }
    names->push_back("version");
    values->push_back(version);
    if (base) {
        names->push_back("baseProfile");
        values->push_back(base);
    }
}

// The root "svg" element over area with its "defs" as first child.
Ref<VLDXMLElement> svgRoot(const platform::Rect& area, std::int32_t profile, SVGWriteContext* context) {
    auto root = platform::make<VLDXMLElement>("svg");
    // The xlink namespace has to be declared because image elements carry their picture in
    // "xlink:href".
    std::vector<std::string> names{"xmlns", "xmlns:xlink"};
    std::vector<std::string> values{"http://www.w3.org/2000/svg", "http://www.w3.org/1999/xlink"};
    addProfileAttributes(profile, &names, &values);
    names.insert(names.end(), {"width", "height", "viewBox"});
    // Width and height repeat the size in the viewBox, so one drawing unit is one SVG user unit.
    // The viewBox also holds the origin, which brings an area starting at 50,20 to the top left
    // corner without moving any graphic.
    values.insert(values.end(), {svgNumber(area.size.width), svgNumber(area.size.height),
                                 svgNumber(area.origin.x) + " " + svgNumber(area.origin.y) + " " +
                                     svgNumber(area.size.width) + " " + svgNumber(area.size.height)});
    root->setAttributeNames(std::move(names));
    root->setAttributeValues(std::move(values));
    root->setUseNewlines(true);
    auto defs = platform::make<VLDXMLDefElement>("defs");
    defs->setUseNewlines(true);
    root->children().push_back(defs);
    // The context holds a bare pointer, while the root's child list owns the element. The root
    // must therefore stay alive for as long as graphics are being appended with this context.
    context->defs = defs.get();
    context->profile = profile;
    return root;
}

// The XML declaration goes first, since XML allows nothing in front of it. The defs element is
// written ahead of the graphics although they fill it, which is why this runs last.
std::string documentText(const VLDXMLElement& root, const SVGWriteContext& context) {
    std::string text;
    VLDXMLProcessingElement::processingInstructionVersion1_UTF8()->writeToData(text, {}, context);
    root.writeToData(text, {}, context);
    return text;
}

} // namespace

std::string svgDocumentForGraphics(const std::vector<Ref<VLDGraphic>>& graphics, const platform::Rect& area,
                                   std::int32_t profile) {
    SVGWriteContext context;
    const Ref<VLDXMLElement> root = svgRoot(area, profile, &context);
    // Graphics are written straight under the root in the order given, so the last one paints on
    // top. There are no layers here, and hence no layer colours to apply.
    for (const Ref<VLDGraphic>& graphic : graphics)
        appendSVGGraphic(*graphic, *root, context, VLDColorModification::noColorMod());
    return documentText(*root, context);
}

bool svgDataForDocument(const VLDDocument& document, platform::PlistData* data) {
    // The settings object is a temporary that lives until the call returns.
    return svgDataForDocumentWithExport(document, *VLDExport::make(), data);
}

bool svgDataForDocumentWithExport(const VLDDocument& document, const VLDExport& settings,
                                  platform::PlistData* data) {
    const std::optional<std::vector<Ref<VLDGraphic>>> chosen =
        graphicsForExportContent(settings.exportContents(), document);
    // Both early exits come before data is touched, so a false result leaves the caller's old
    // contents in place.
    if (!chosen || chosen->empty())
        return false;
    // Gives a quick test of whether a layer's graphic was chosen. The bare pointers stay valid
    // because chosen holds a reference to each graphic.
    const std::set<const VLDGraphic*> written = [&chosen] {
        std::set<const VLDGraphic*> set;
        for (const Ref<VLDGraphic>& graphic : *chosen)
            set.insert(graphic.get());
        return set;
    }();
    // By default the area fits the chosen graphics. Only the full drawing area setting replaces it
    // with the page, starting at 0,0.
    platform::Rect area = document.drawingBoundsForGraphics(*chosen);
    if (settings.exportContents() == VLDExport::kExportFullDrawingArea)
        area = platform::Rect{{0, 0}, document.documentSize()};
    if (platform::isEmptyRect(area))
        return false;
    SVGWriteContext context;
    context.tidyFormatting = settings.tidyFormatting();
    context.svgDOMIds = settings.svgDOMIds();
    const Ref<VLDXMLElement> root = svgRoot(area, settings.svgProfile(), &context);
    std::vector<Ref<VLDLayer>> shown;
    document.loadVisibleLayers(&shown);
    // The first layer of the list is the topmost: it is written last, so it paints over the others.
    std::size_t index = 0;
    for (auto layer = shown.rbegin(); layer != shown.rend(); ++layer) {
        // Skipped before the index is raised, so guides layers leave no gap in the ids. With a top
        // layer, a guides layer and a bottom layer, the bottom one becomes "layer_0" and the top
        // one "layer_1".
        if ((*layer)->isGuidesLayer())
            continue;
        auto group = platform::make<VLDXMLElement>("g");
        group->setAttributeNames({"id"});
        group->setAttributeValues({"layer_" + std::to_string(index++)});
        group->setUseNewlines(true);
        // A hatch takes the colours its layer draws it in.
        const VLDColorModification* modification = (*layer)->layerColorModification();
        // Walking the layers instead of the chosen list gives the stacking order of the document,
        // whatever order the list has. A chosen graphic that is on none of the shown layers is not
        // written.
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics())
            if (written.count(graphic.get()))
                appendSVGGraphic(*graphic, *group, context,
                                 modification ? *modification : VLDColorModification::noColorMod());
        // The group is added even when none of its graphics were chosen, so each shown layer other
        // than a guides layer has its element in the file.
        root->children().push_back(group);
    }
    const std::string text = documentText(*root, context);
    data->assign(text.begin(), text.end());
    return true;
}
