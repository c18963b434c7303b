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

// Room between neighbouring images, and between an image and its name below it.
constexpr double kGap = 24;
constexpr double kNameGap = 4;
constexpr double kNameHeight = 18;
// Names get this width at least, whatever the image's size, so the longest fits on one line.
constexpr double kNameWidth = 120;
constexpr double kNameFontSize = 10;
// A hairline outline: the area shows without covering the art drawn into it.
constexpr double kOutlineWidth = 0.25;

double columnWidth(const Image& image) {
    return std::max(image.side, kNameWidth);
}

Ref<const VLDGraphicStyle> outlineStyle() {
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*VLDGraphicStyle::sharedDefaultDefault());
    style->setDrawsFill(false);
    style->setDrawsLine(true);
    style->setLineWidth(kOutlineWidth);
    return VLDGraphicStyle::withGraphicStyle(*style);
}

Ref<VLDGroup> imageAt(const Image& image, platform::Point origin, const Ref<const VLDGraphicStyle>& style) {
    const Ref<VLDRectangle> area = platform::make<VLDRectangle>();
    area->bezCreateWithRect(platform::makeRect(origin.x, origin.y, image.side, image.side));
    area->setGraphicStyle(style);
    platform::TextAttributes attributes;
    attributes.set(platform::kFontAttributeName, platform::Font::defaultFont(kNameFontSize));
    attributes.set(platform::kParagraphStyleAttributeName, platform::ParagraphStyle::defaultParagraphStyle());
    const Ref<VLDTextArea> name = platform::make<VLDTextArea>();
    name->setVLDContents(platform::make<platform::AttributedString>(image.name, attributes));
    name->setHiddenBounds(
        platform::makeRect(origin.x, origin.y + image.side + kNameGap, columnWidth(image), kNameHeight));
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    group->groupAddGraphics({area, name});
    return group;
}

} // namespace

const std::vector<Image>& images() {
    static const std::vector<Image> all = {
        {"icon_16x16", 16},    {"icon_16x16@2x", 16},    {"icon_32x32", 32},    {"icon_32x32@2x", 32},
        {"icon_128x128", 128}, {"icon_128x128@2x", 128}, {"icon_256x256", 256}, {"icon_256x256@2x", 256},
        {"icon_512x512", 512}, {"icon_512x512@2x", 512},
    };
    return all;
}

platform::PlistValue drawing() {
    const Ref<VLDLayer> layer = platform::make<VLDLayer>();
    layer->setLayerName("iconset");
    layer->setLayerState(VLDLayer::kLayerStateOn);
    const Ref<const VLDGraphicStyle> style = outlineStyle();
    // One row per size, the image on the left and its twin beside it; rows run down the page.
    double top = kGap;
    const std::vector<Image>& all = images();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool twin = i % 2 == 1;
        const double left = twin ? kGap + columnWidth(all[i - 1]) + kGap : kGap;
        layer->addGraphic(imageAt(all[i], {left, top}, style));
        if (twin)
            top += all[i].side + kNameGap + kNameHeight + kGap;
    }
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
