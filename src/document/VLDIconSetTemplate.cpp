#include "document/VLDIconSetTemplate.h"

#include "attributes/VLDGraphicStyle.h"
#include "document/VLDLayer.h"
#include "model/VLDGroup.h"
#include "shapes/VLDRectangle.h"
#include "text/VLDTextArea.h"

#include "platform/AttributedString.h"
#include "platform/Font.h"
#include "platform/GzipData.h"
#include "platform/ParagraphStyle.h"
#include "platform/PropertyListSerialization.h"
#include "platform/TextAttributes.h"

#include <algorithm>

using platform::Ref;

namespace icon_set_template {

namespace {

// Between an image's square and its name, and the name's box.
constexpr double kNameGap = 4;
constexpr double kNameHeight = 18;
constexpr double kNameFontSize = 9;
// Names get this width at least, whatever the image's size, so that the longest fits on one line.
constexpr double kNameWidth = 92;
// A thin outline: the area shows without covering much of the art drawn into it.
constexpr double kOutlineWidth = 0.5;

Ref<const VLDGraphicStyle> outlineStyle() {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineWidth(kOutlineWidth);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

Ref<VLDGroup> imageOf(const Image& image, const Ref<const VLDGraphicStyle>& style) {
    const platform::Point origin = image.origin;
    const Ref<VLDRectangle> area = platform::make<VLDRectangle>();
    area->bezCreateWithRect(platform::makeRect(origin.x, origin.y, image.side, image.side));
    area->setGraphicStyle(style);
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kNameFontSize));
    attributes.set(platform::kParagraphStyleAttributeName, platform::ParagraphStyle::defaultParagraphStyle());
    const Ref<VLDTextArea> name = platform::make<VLDTextArea>();
    name->setVLDContents(platform::make<platform::AttributedString>(image.name, attributes));
    name->setHiddenBounds(platform::makeRect(origin.x, origin.y + image.side + kNameGap,
                                             std::max(image.side, kNameWidth), kNameHeight));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({area, name});
    return group;
}

} // namespace

const std::vector<Image>& images() {
    // The two largest side by side across the top; below them the 256s, the 128s, and the 32s over the
    // 16s, each beside its twin, with 16 points between neighbours and round the edge.
    static const std::vector<Image> all = {
        {"icon_16x16", 16, {848, 636}},    {"icon_16x16@2x", 16, {952, 636}},
        {"icon_32x32", 32, {848, 566}},    {"icon_32x32@2x", 32, {952, 566}},
        {"icon_128x128", 128, {560, 566}}, {"icon_128x128@2x", 128, {704, 566}},
        {"icon_256x256", 256, {16, 566}},  {"icon_256x256@2x", 256, {288, 566}},
        {"icon_512x512", 512, {16, 16}},   {"icon_512x512@2x", 512, {544, 16}},
    };
    return all;
}

platform::PlistValue drawing() {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName("iconset");
    layer->setLayerState(VLDLayer::kLayerStateOn);
    const Ref<const VLDGraphicStyle> style = outlineStyle();
    for (const Image& image : images())
        layer->addGraphic(imageOf(image, style));
    return platform::PlistValue::dictionary(
        {{"VLDLayersList", platform::PlistValue::array({layer->propertyListRepresentation()})}});
}

std::optional<platform::PlistData> packedDrawing() {
    platform::PlistData xml;
    if (!platform::PropertyListSerialization::dataFromPropertyList(
            drawing(), platform::PropertyListFormat::xml, &xml, nullptr))
        return std::nullopt;
    return platform::gzipCompressData(xml);
}

} // namespace icon_set_template
