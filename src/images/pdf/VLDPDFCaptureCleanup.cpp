#include "images/pdf/VLDPDFCapture.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDImagePixels.h"
#include "attributes/VLDPattern.h"
#include "geometry/VLDShapeRecognition.h"
#include "images/VLDImage.h"
#include "model/VLDCrop.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDSquare.h"

#include "platform/BezierPath.h"
#include "platform/Image.h"

#include <cmath>

using platform::BezierPath;
using platform::Ref;

namespace pdfcleanupdetail {

// Sides closer than this make a square or a circle.
constexpr double kEqualSides = 0.01;

template <class Shape> Ref<VLDGraphic> shapeFrom(const VLDBezier& bezier, const platform::Rect& rect) {
    const Ref<Shape> shape = platform::make<Shape>();
    shape->vldinitWithVLDBez(bezier);
    shape->bezCreateWithRect(rect);
    return shape;
}

bool samePath(const VLDBezier& a, const VLDBezier& b) {
    const Ref<BezierPath>& pa = a.bezPath();
    const Ref<BezierPath>& pb = b.bezPath();
    return pa && pb && pa->elementCount() == pb->elementCount() && *pa == *pb;
}

// A, the fill, takes B's line when both paint one path.
bool combineBezier(VLDBezier& a, const VLDBezier& b) {
    const VLDGraphicStyle& sa = *a.graphicStyle();
    const VLDGraphicStyle& sb = *b.graphicStyle();
    if (sa.drawsLine() == sb.drawsLine() || !samePath(a, b) || sa.drawsLine())
        return false;
    const bool aPattern = a.graphicPattern() && a.graphicPattern()->patternFill();
    const bool bPattern = b.graphicPattern() && b.graphicPattern()->patternFill();
    if (!(sa.drawsFill() && !sb.drawsFill()) && !(aPattern && !bPattern))
        return false;
    const Ref<VLDMutableGraphicStyle> merged = VLDMutableGraphicStyle::withGraphicStyle(sa);
    merged->setDrawsLine(true);
    merged->setLineColor(sb.lineColor());
    merged->setLineWidth(sb.lineWidth());
    merged->setStrokePosition(kStrokePositionFront);
    a.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*merged));
    return true;
}

// A one-colour image becomes the fill of the rectangle after it.
bool combineImage(const VLDImage& image, VLDBezier& bezier) {
    if (bezier.className() != VLDRectangle::kClassName || !image.image())
        return false;
    const Ref<const platform::Color> color = imageIsSolidColor(*image.image());
    if (!color)
        return false;
    const Ref<VLDMutableGraphicStyle> merged =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier.graphicStyle());
    merged->setDrawsFill(true);
    merged->setFillColor(color);
    merged->setStrokePosition(kStrokePositionFront);
    bezier.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*merged));
    return true;
}

bool checkCropImage(const VLDGraphic& graphic) {
    const auto* crop = dynamic_cast<const VLDCrop*>(&graphic);
    return crop && crop->groupArray().size() == 2 &&
           dynamic_cast<const VLDImage*>(crop->groupArray()[0].get()) &&
           dynamic_cast<const VLDBezier*>(crop->groupArray()[1].get());
}

// A clipped image whose clip the next path repeats becomes that path's pattern fill.
bool combineCropImage(const VLDCrop& crop, VLDBezier& bezier) {
    auto* image = dynamic_cast<VLDImage*>(crop.groupArray()[0].get());
    const auto& clipPath = dynamic_cast<const VLDBezier&>(*crop.groupArray()[1]);
    if (!samePath(clipPath, bezier) || bezier.graphicStyle()->drawsFill() || !image->image())
        return false;
    image->setImageNeverCached();
    const Ref<VLDMutablePattern> made = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    made->setImagePattern(image->image());
    made->setPatternFill(true);
    made->setPatternOverlay(false);
    bezier.setGraphicPattern(VLDPattern::withPattern(*made));
    return true;
}

// Crops of one clip become one: the members of B but its clip join A.
bool combineCrops(VLDCrop& a, const VLDCrop& b) {
    const auto* pa = dynamic_cast<const VLDBezier*>(a.cropPath());
    const auto* pb = dynamic_cast<const VLDBezier*>(b.cropPath());
    if (!pa || !pb || !samePath(*pa, *pb))
        return false;
    const std::vector<Ref<VLDGraphic>> members = b.groupArray();
    for (const Ref<VLDGraphic>& member : members)
        if (member->graphicTagString() != pb->graphicTagString())
            a.groupAddGraphic(member);
    return true;
}

void promoteAt(PDFGraphics& graphics, std::size_t index) {
    if (index >= graphics.size() || graphics[index]->className() != VLDBezier::kClassName)
        return;
    if (Ref<VLDGraphic> replacement = promoteBezier(*graphics[index]))
        graphics[index] = replacement;
}

} // namespace pdfcleanupdetail

using namespace pdfcleanupdetail;

Ref<VLDGraphic> promoteBezier(const VLDGraphic& graphic) {
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    if (!bezier || !bezier->bezPath())
        return nullptr;
    const BezierPath& path = *bezier->bezPath();
    platform::Point from, to;
    platform::Rect rect;
    if (checkForLine(path, &from, &to)) {
        const Ref<VLDLine> line = platform::make<VLDLine>();
        line->vldinitWithVLDBez(*bezier);
        const Ref<BezierPath> straight = BezierPath::path();
        straight->moveTo(from);
        straight->lineTo(to);
        line->setBezPath(straight);
        return line;
    }
    if (checkForRectangle(path, &rect))
        return std::fabs(rect.size.width - rect.size.height) < kEqualSides
                   ? shapeFrom<VLDSquare>(*bezier, rect)
                   : shapeFrom<VLDRectangle>(*bezier, rect);
    if (checkForOval(path, &rect))
        return std::fabs(rect.size.width - rect.size.height) < kEqualSides
                   ? shapeFrom<VLDCircle>(*bezier, rect)
                   : shapeFrom<VLDOval>(*bezier, rect);
    if (checkForShortSegmentCircle(path, &rect))
        return shapeFrom<VLDCircle>(*bezier, rect);
    Ref<BezierPath> linear;
    if (checkForLinear(bezier->bezPath(), &linear) && linear) {
        const Ref<VLDPath> made = platform::make<VLDPath>();
        made->vldinitWithVLDBez(*bezier);
        made->setBezPath(linear);
        return made;
    }
    return nullptr;
}

void promoteConvertedGraphics(PDFGraphics& graphics) {
    if (graphics.empty())
        return;
    promoteAt(graphics, 0);
    std::size_t i = 0;
    while (graphics.size() >= 2 && i < graphics.size() - 1) {
        promoteAt(graphics, i + 1);
        VLDGraphic& a = *graphics[i];
        VLDGraphic& b = *graphics[i + 1];
        auto* bezierA = dynamic_cast<VLDBezier*>(&a);
        auto* bezierB = dynamic_cast<VLDBezier*>(&b);
        const auto* imageA = dynamic_cast<const VLDImage*>(&a);
        if (bezierA && bezierB) {
            if (combineBezier(*bezierA, *bezierB)) {
                graphics.erase(graphics.begin() + static_cast<std::ptrdiff_t>(i + 1));
                promoteAt(graphics, i + 1);
            }
        } else if (bezierB && ((imageA && combineImage(*imageA, *bezierB)) ||
                               (!imageA && checkCropImage(a) &&
                                combineCropImage(dynamic_cast<const VLDCrop&>(a), *bezierB)))) {
            graphics.erase(graphics.begin() + static_cast<std::ptrdiff_t>(i));
            promoteAt(graphics, i + 1);
        } else if (a.className() == VLDCrop::kClassName && b.className() == VLDCrop::kClassName) {
            if (combineCrops(dynamic_cast<VLDCrop&>(a), dynamic_cast<const VLDCrop&>(b))) {
                graphics.erase(graphics.begin() + static_cast<std::ptrdiff_t>(i + 1));
                promoteAt(graphics, i + 1);
                continue;
            }
        }
        ++i;
    }
}
