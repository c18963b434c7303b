#include "exchange/VLDSVGWriter.h"

#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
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
    return "untagged_" + std::to_string(++context.untaggedCount);
}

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

void addStyle(VLDXMLElement& element, std::string style) {
    std::vector<std::string> names = element.attributeNames();
    std::vector<std::string> values = element.attributeValues();
    names.push_back("style");
    values.push_back(std::move(style));
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

// An image graphic as an "image" element over its bounds with its picture inline; nothing when it has no
// picture to write.
Ref<VLDXMLElement> imageElement(const VLDImage& image, const std::string& tag,
                                const SVGWriteContext& context) {
    const std::optional<std::string> uri =
        base64ImageDataURI(svgImageLinkedData(image), svgImageLinkedFileExtension(image));
    if (!uri)
        return nullptr;
    const platform::Rect bounds = image.hiddenBounds();
    std::vector<std::string> names, values;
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

void appendSVGGraphic(VLDGraphic& graphic, VLDXMLElement& parent, const SVGWriteContext& context,
                      const VLDColorModification& modification) {
    const std::string tag = writtenTag(graphic, context);
    if (auto* group = dynamic_cast<VLDGroup*>(&graphic)) {
        auto element = platform::make<VLDXMLElement>("g");
        element->setAttributeNames({"id"});
        element->setAttributeValues({tag});
        element->setUseNewlines(true);
        for (const Ref<VLDGraphic>& member : group->groupArray())
            appendSVGGraphic(*member, *element, context, modification);
        parent.children().push_back(element);
        return;
    }
    if (const auto* image = dynamic_cast<const VLDImage*>(&graphic)) {
        if (const Ref<VLDXMLElement> element = imageElement(*image, tag, context))
            parent.children().push_back(element);
        return;
    }
    Ref<VLDXMLElement> element = shapeElement(graphic, tag);
    const Ref<const VLDGraphicStyle> style = graphic.graphicStyle();
    const Ref<const VLDGradientFill> gradient = graphic.gradientFillIsOn() ? graphic.gradientFill() : nullptr;
    // Bands stand for the gradient only where the profile can clip them; the graphic's own fill then
    // leaves them showing.
    const bool bands = gradient && svgProfileAllowsGradientElements(context.profile) &&
                       !gradientHasSVGRepresentationForGraphic(*gradient, &graphic);
    if (style) {
        std::string text = svgStyleStringForGraphicStyle(*style, context, tag, &graphic);
        if (bands) {
            Ref<VLDMutableGraphicStyle> lineOnly = VLDMutableGraphicStyle::withGraphicStyle(*style);
            lineOnly->setDrawsFill(false);
            text = svgStyleStringForGraphicStyle(*lineOnly, context, tag, nullptr);
        }
        addStyle(*element, std::move(text));
    }
    if (gradient && !gradientHasSVGRepresentationForGraphic(*gradient, &graphic))
        element = svgRepresentationVectorGradientWithBuiltElement(*gradient, element, graphic, tag, context);
    parent.children().push_back(element);

    const Ref<const VLDHatch> hatch = graphic.hatchIsOn() ? graphic.graphicHatch() : nullptr;
    const Ref<platform::BezierPath> outline = hatch ? graphic.bezPathForGradientFill() : nullptr;
    if (!hatch || !outline)
        return;
    Ref<VLDMutableHatch> scratch = VLDMutableHatch::withHatch(*hatch);
    auto hatchElement = platform::make<VLDXMLElement>();
    svgHatch(*scratch, *hatchElement, *outline, &modification, &graphic, tag + "_hatch", context);
    if (hatchElement->children().empty())
        return;
    auto hatchGroup = platform::make<VLDXMLElement>("g");
    hatchGroup->setAttributeNames({"id"});
    hatchGroup->setAttributeValues({tag + "_hatchGroup"});
    hatchGroup->setUseNewlines(true);
    hatchGroup->children().push_back(hatchElement);
    parent.children().push_back(hatchGroup);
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
    std::vector<std::string> names{"xmlns", "xmlns:xlink"};
    std::vector<std::string> values{"http://www.w3.org/2000/svg", "http://www.w3.org/1999/xlink"};
    addProfileAttributes(profile, &names, &values);
    names.insert(names.end(), {"width", "height", "viewBox"});
    values.insert(values.end(), {svgNumber(area.size.width), svgNumber(area.size.height),
                                 svgNumber(area.origin.x) + " " + svgNumber(area.origin.y) + " " +
                                     svgNumber(area.size.width) + " " + svgNumber(area.size.height)});
    root->setAttributeNames(std::move(names));
    root->setAttributeValues(std::move(values));
    root->setUseNewlines(true);
    auto defs = platform::make<VLDXMLElement>("defs");
    defs->setUseNewlines(true);
    root->children().push_back(defs);
    context->defs = defs.get();
    context->profile = profile;
    return root;
}

std::string documentText(const VLDXMLElement& root) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + root.xmlString() + "\n";
}

} // namespace

std::string svgDocumentForGraphics(const std::vector<Ref<VLDGraphic>>& graphics, const platform::Rect& area,
                                   std::int32_t profile) {
    SVGWriteContext context;
    const Ref<VLDXMLElement> root = svgRoot(area, profile, &context);
    for (const Ref<VLDGraphic>& graphic : graphics)
        appendSVGGraphic(*graphic, *root, context, VLDColorModification::noColorMod());
    return documentText(*root);
}

bool svgDataForDocument(const VLDDocument& document, platform::PlistData* data) {
    return svgDataForDocumentWithExport(document, *VLDExport::make(), data);
}

bool svgDataForDocumentWithExport(const VLDDocument& document, const VLDExport& settings,
                                  platform::PlistData* data) {
    const std::optional<std::vector<Ref<VLDGraphic>>> chosen =
        graphicsForExportContent(settings.exportContents(), document);
    if (!chosen || chosen->empty())
        return false;
    const std::set<const VLDGraphic*> written = [&chosen] {
        std::set<const VLDGraphic*> set;
        for (const Ref<VLDGraphic>& graphic : *chosen)
            set.insert(graphic.get());
        return set;
    }();
    platform::Rect area = document.drawingBoundsForGraphics(*chosen);
    if (settings.exportContents() == VLDExport::kExportFullDrawingArea)
        area = platform::Rect{{0, 0}, document.documentSize()};
    if (platform::isEmptyRect(area))
        return false;
    SVGWriteContext context;
    const Ref<VLDXMLElement> root = svgRoot(area, settings.svgProfile(), &context);
    std::vector<Ref<VLDLayer>> shown;
    document.loadVisibleLayers(&shown);
    // The first layer of the list is the topmost: it is written last, so it paints over the others.
    std::size_t index = 0;
    for (auto layer = shown.rbegin(); layer != shown.rend(); ++layer) {
        if ((*layer)->isGuidesLayer())
            continue;
        auto group = platform::make<VLDXMLElement>("g");
        group->setAttributeNames({"id"});
        group->setAttributeValues({"layer_" + std::to_string(index++)});
        group->setUseNewlines(true);
        // A hatch takes the colours its layer draws it in.
        const VLDColorModification* modification = (*layer)->layerColorModification();
        for (const Ref<VLDGraphic>& graphic : (*layer)->layerGraphics())
            if (written.count(graphic.get()))
                appendSVGGraphic(*graphic, *group, context,
                                 modification ? *modification : VLDColorModification::noColorMod());
        root->children().push_back(group);
    }
    const std::string text = documentText(*root);
    data->assign(text.begin(), text.end());
    return true;
}
