#include "exchange/svg/reader/VLDXMLParserDelegate.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "document/VLDLayer.h"
#include "exchange/svg/VLDSVGImageData.h"
#include "exchange/svg/reader/VLDSVGClipPath.h"
#include "exchange/svg/reader/VLDSVGCompositedPicture.h"
#include "exchange/svg/reader/VLDSVGEmbeddedFont.h"
#include "exchange/svg/reader/VLDSVGGradient.h"
#include "exchange/svg/reader/VLDSVGGraphicStyle.h"
#include "exchange/svg/reader/VLDSVGImportText.h"
#include "exchange/svg/reader/VLDSVGLinkedImage.h"
#include "exchange/svg/reader/VLDSVGMarker.h"
#include "exchange/svg/reader/VLDSVGPaintOrder.h"
#include "exchange/svg/reader/VLDSVGPaintServers.h"
#include "exchange/svg/reader/VLDSVGPattern.h"
#include "exchange/svg/reader/VLDSVGPlacedCopy.h"
#include "exchange/svg/reader/VLDSVGShapeGraphics.h"
#include "exchange/svg/reader/VLDSVGStyleStack.h"
#include "exchange/svg/reader/VLDSVGStyleText.h"
#include "exchange/svg/reader/VLDSVGValues.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDErrorCatalogue.h"
#include "foundation/VLDHexStrings.h"
#include "geometry/VLDSVGPathData.h"
#include "images/VLDImage.h"
#include "model/VLDCrop.h"
#include "model/VLDGroup.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

using platform::AffineTransform;
using platform::BezierPath;
using platform::Ref;

namespace {

// Top-level groups beyond this many are graphics of one layer, not layers.
constexpr std::size_t kMostGroupLayers = 79;
// Sizes of the drawing and the viewBox within this many points are the same.
constexpr double kSizeSlack = 1;
// A viewBox origin within this many points of zero is not shifted.
constexpr double kOriginSlack = 1;
// A viewBox side this small cannot be scaled from.
constexpr double kSmallestViewBoxSide = 0.05;
// Scales closer than this are one uniform scale.
constexpr double kUniformScaleSlack = 0.02;

// One side of a sliced viewport: the pages along it, the drawing's extent and the viewing transform.
struct SliceAxis {
    std::int64_t pages;
    double extent;
    AffineTransform transform;
};

// scale is the other side's scale, which the content takes; viewSide the viewBox's side and side the
// viewport's, in points. Whole pages of side cover the content, one more for a centred alignment that
// would split the middle page; nothing when more than maxPages are needed.
std::optional<SliceAxis> sliceAxis(double scale, double viewSide, double side, bool mid, bool max,
                                   bool horizontal, std::size_t maxPages) {
    // A viewport without extent (a side of -0 included) holds no pages.
    if (!(side > 0))
        return std::nullopt;
    const double count = scale > 1 ? std::floor(scale) : std::floor(viewSide / side);
    const double covered = scale > 1 ? scale * side : viewSide;
    if (!(count >= 0 && count < static_cast<double>(maxPages)))
        return std::nullopt;
    auto n = static_cast<std::int64_t>(count);
    if (static_cast<double>(n) * side < covered)
        ++n;
    if (mid && n % 2 == 0)
        ++n;
    n = std::max<std::int64_t>(n, 1);
    if (static_cast<std::size_t>(n) > maxPages)
        return std::nullopt;
    const double extent = static_cast<double>(n) * side;
    const auto along = [horizontal](double d) {
        return horizontal ? AffineTransform::translation(d, 0) : AffineTransform::translation(0, d);
    };
    AffineTransform v;
    if (scale > 1) {
        v = AffineTransform::scaling(scale, scale);
        if (mid)
            v.appendTransform(along(extent / 2 - static_cast<double>(n / 2) * side));
    } else {
        v = along(mid ? extent / 2 - viewSide / 2 : max ? extent - viewSide : 0);
    }
    return SliceAxis{n, extent, v};
}

} // namespace

bool VLDXMLParserDelegate::startSVGDrawing(const Attributes& attributes) {
    const double k = readSettings.pixelScale;
    const std::string* width = svgAttribute(attributes, "width");
    const std::string* height = svgAttribute(attributes, "height");
    const std::string* viewBox = svgAttribute(attributes, "viewBox");
    platform::Size viewBoxSize;
    if (!viewBox) {
        if (!parseSVGLength(width, drawingSize.width, &drawingSize.width, &error, k) ||
            !parseSVGLength(height, drawingSize.height, &drawingSize.height, &error, k))
            return false;
    } else {
        platform::Rect box;
        if (!parseSVGViewBox(viewBox, &box, &error, k))
            return false;
        drawingSize = box.size;
        viewBoxSize = box.size;
        // A file has no window to take a percentage of: such a side is left to the viewBox's proportions,
        // as where the file is an image in a page.
        const auto given = [](const std::string* side) {
            return side &&
                   !std::string_view(*side).substr(0, side->find_last_not_of(" \t\r\n") + 1).ends_with('%');
        };
        if (!viewingTransform(attributes, box, given(width), given(height)))
            return false;
    }
    if (!(drawingSize.width > 0 && drawingSize.height > 0 && std::isfinite(drawingSize.width) &&
          std::isfinite(drawingSize.height)))
        return svgGeometryError(&error);
    if (readSettings.embeddingPlacement) {
        AffineTransform placed = viewingBoxTransform.value_or(AffineTransform());
        placed.appendTransform(readSettings.embeddingPlacement(drawingSize));
        viewingBoxTransform = placed;
    }
    if (viewingBoxTransform)
        transformStack.push_back(*viewingBoxTransform);
    drawingGraphics.emplace();
    // Percentages of user space refer to the viewBox, which the viewing transform then fits to the page.
    referenceSize = viewBox ? viewBoxSize : drawingSize;
    return true;
}

bool VLDXMLParserDelegate::viewingTransform(const Attributes& attributes, const platform::Rect& box,
                                            bool hasWidth, bool hasHeight) {
    const double k = readSettings.pixelScale;
    const double vx = box.origin.x, vy = box.origin.y, vw = box.size.width, vh = box.size.height;
    const bool shifted = std::fabs(vx) > kOriginSlack || std::fabs(vy) > kOriginSlack;
    // Without a size of its own the drawing is the viewBox, shifted to its origin.
    if (!hasWidth && !hasHeight) {
        if (shifted)
            viewingBoxTransform = AffineTransform::translation(-vx, -vy);
        return true;
    }
    double width = vw, height = vh;
    if (!parseSVGLength(svgAttribute(attributes, "width"), vw, &width, &error, k) ||
        !parseSVGLength(svgAttribute(attributes, "height"), vh, &height, &error, k))
        return false;
    // One side alone keeps the viewBox's proportions.
    if (!hasHeight && vw > 0)
        height = vh * width / vw;
    if (!hasWidth && vh > 0)
        width = vw * height / vh;
    drawingSize = {width, height};
    // A viewport without area shows nothing: no page can be made of it.
    if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
        return svgGeometryError(&error);
    if (std::fabs(width - vw) <= kSizeSlack && std::fabs(height - vh) <= kSizeSlack && !shifted)
        return true;

    const std::uint32_t flags = aspectFlags(attributes);
    AffineTransform v;
    if (vw > kSmallestViewBoxSide && vh > kSmallestViewBoxSide) {
        const double sx = width / vw, sy = height / vh;
        if (std::fabs(sx - sy) < kUniformScaleSlack) {
            v = AffineTransform::scaling(sx, sx);
        } else if (flags & kSVGAspectNone) {
            v = AffineTransform::scaling(sx, sy);
        } else if (flags & kSVGAspectMeet) {
            const double s = std::min(sx, sy);
            double tx = 0, ty = 0;
            if (s == sy)
                tx = flags & kSVGAlignXMid   ? width / 2 - vw * s / 2
                     : flags & kSVGAlignXMax ? width - vw * s
                                             : 0;
            else
                ty = flags & kSVGAlignYMid   ? height / 2 - vh * s / 2
                     : flags & kSVGAlignYMax ? height - vh * s
                                             : 0;
            v = AffineTransform::scaling(s, s);
            v.appendTransform(AffineTransform::translation(tx, ty));
        } else if (flags & kSVGAspectSlice) {
            // Slicing extends the drawing over more pages instead of cropping it.
            const bool across = sx < sy;
            const std::optional<SliceAxis> slice =
                across ? sliceAxis(sy, vw, width, flags & kSVGAlignXMid, flags & kSVGAlignXMax, true,
                                   readSettings.maxPagesPerSide)
                       : sliceAxis(sx, vh, height, flags & kSVGAlignYMid, flags & kSVGAlignYMax, false,
                                   readSettings.maxPagesPerSide);
            if (!slice)
                return svgGeometryError(&error);
            (across ? pagesAcross : pagesDown) = slice->pages;
            (across ? drawingSize.width : drawingSize.height) = slice->extent;
            v = slice->transform;
        }
    }
    if (shifted)
        v.prependTransform(AffineTransform::translation(-vx, -vy));
    viewingBoxTransform = v;
    return true;
}

bool VLDXMLParserDelegate::endSVGDrawing() {
    std::vector<Ref<VLDGraphic>> graphics = std::move(*drawingGraphics);
    drawingGraphics->clear();
    if (!secondPass && unresolvedUse)
        firstPassGraphics = graphics;
    // Graphics that wait for definitions further down appear when the drawing is read again.
    if (graphics.empty() && !secondPass && secondPassNeeded())
        return true;
    if (graphics.empty())
        return svgNoGraphicsError(&error);
    const auto groupName = [](const VLDGraphic& g) -> std::string {
        if (g.nameGraphic())
            return *g.nameGraphic();
        return g.graphicTagString();
    };
    bool allGroups = graphics.size() <= kMostGroupLayers;
    bool allNamed = true;
    bool someLayer = false;
    for (const Ref<VLDGraphic>& g : graphics) {
        if (!dynamic_cast<const VLDGroup*>(g.get())) {
            allGroups = false;
            break;
        }
        const std::string name = groupName(*g);
        allNamed = allNamed && name.size() >= 2;
        someLayer = someLayer || svgLowercased(name).find("layer") != std::string::npos;
    }
    // A text that lives in a shape comes into the layer with its shape, directly above it.
    const auto addToLayer = [](VLDLayer& layer, const Ref<VLDGraphic>& graphic) {
        if (!graphic->isTextArea() || !graphic->containingGraphic())
            layer.addGraphic(graphic);
    };
    // A lone group is a layer unless it crops; a crop group is then a layer only when named.
    const bool loneGroup = graphics.size() == 1 && graphics[0]->isPlainGroup();
    resultLayers.clear();
    if (allGroups && (loneGroup || someLayer || allNamed)) {
        for (const Ref<VLDGraphic>& g : graphics) {
            const auto* group = static_cast<const VLDGroup*>(g.get());
            const Ref<VLDLayer> layer = platform::make<VLDLayer>();
            std::string name = groupName(*group);
            layer->setLayerName(name.empty() ? "Layer " + std::to_string(resultLayers.size() + 1) : name);
            layer->setLayerLoaded(true);
            // Groups of a kind of their own (a free transform) stay whole, so they keep what they carry.
            if (group->isPlainGroup())
                for (const Ref<VLDGraphic>& member : group->groupArray())
                    addToLayer(*layer, member);
            else
                layer->addGraphic(g);
            resultLayers.insert(resultLayers.begin(), layer);
        }
        const auto named = [&](auto&& test) {
            return std::find_if(resultLayers.begin(), resultLayers.end(),
                                [&](const Ref<VLDLayer>& l) { return test(l->layerName().value_or("")); });
        };
        if (named([](const std::string& n) { return n == "Paper"; }) == resultLayers.end()) {
            auto paper = named([](const std::string& n) { return n == "layer_Paper"; });
            if (paper == resultLayers.end())
                paper = named(
                    [](const std::string& n) { return svgLowercased(n).find("paper") != std::string::npos; });
            if (paper != resultLayers.end())
                (*paper)->setLayerName("Paper");
            else if (resultLayers.size() == 1)
                resultLayers[0]->setLayerName("Paper");
            else
                resultLayers.push_back(VLDLayer::paperLayer());
        }
    } else {
        const Ref<VLDLayer> layer = platform::make<VLDLayer>();
        layer->setLayerName("Paper");
        layer->setLayerLoaded(true);
        for (const Ref<VLDGraphic>& g : graphics)
            addToLayer(*layer, g);
        resultLayers.push_back(layer);
    }
    return true;
}
