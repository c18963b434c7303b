/*
 * Draws small line and arrow pictures into bitmaps and hands out lists of line-weight titles. The
 * picture functions go through pictureOf, which makes the bitmap, runs a drawing callback on it
 * and wraps the result as an image; strokedLine and arrowPicture supply the callbacks for the
 * plain lines and the fixed heads. No picture is cached, so a caller gets a new one from each
 * call, while the title lists are built once and shared.
 */
#include "panels/VLDAttributeMenuImages.h"

#include "attributes/VLDDashPattern.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDDashesPanel.h"

#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "platform/BitmapImageRep.h"
#include "platform/Color.h"
#include "platform/GraphicsContext.h"
#include "platform/Image.h"

#include <algorithm>
#include <array>
#include <functional>

using platform::BezierPath;
using platform::Image;
using platform::Point;
using platform::Ref;

namespace {

// pictureOf uses these sizes both as pixel counts and as the image's size, so one unit of a
// drawing coordinate is one pixel of the bitmap.
constexpr platform::Size kLineImageSize{55, 8};
constexpr platform::Size kArrowImageSize{23, 11};
// Bigger outlines would not read in a menu; smaller ones are left at their size.
constexpr double kTinyExtent = 0.001;
constexpr double kArrowFit = 0.85;
constexpr double kArrowLineY = 5.5;

Ref<const platform::Color> lineColor() {
    return platform::Color::calibratedRGB(26.0 / 255, 26.0 / 255, 26.0 / 255);
}

Ref<const platform::Color> arrowColor() {
    return platform::Color::calibratedRGB(66.0 / 255, 66.0 / 255, 66.0 / 255);
}

// A new picture of the size, drawn by draw into a transparent bitmap.
Ref<Image> pictureOf(platform::Size size, const std::function<void(platform::GraphicsContext&)>& draw) {
    const Ref<platform::BitmapImageRep> bitmap =
        platform::BitmapImageRep::create(static_cast<int>(size.width), static_cast<int>(size.height), 8, 4,
                                         true, false, "NSDeviceRGBColorSpace");
    // Callers pass this null on, so a picture can be missing even when its arguments are good.
    if (!bitmap)
        return nullptr;
    // Without a context the image is still made, with nothing drawn in it.
    if (const Ref<platform::GraphicsContext> context =
            platform::GraphicsContext::contextWithBitmapImageRep(bitmap)) {
        draw(*context);
        // Drawing has to reach the bitmap before the image is made from it.
        context->flushGraphics();
    }
    Ref<Image> image = Image::imageWithBitmapImageRep(bitmap);
    image->setSize(size);
    return image;
}

// Makes a new empty path on each call, so a dash pattern set by one picture cannot carry over to
// another. The round caps reach 0.5 beyond each end of a line.
Ref<BezierPath> roundLine() {
    Ref<BezierPath> path = BezierPath::path();
    path->setLineWidth(1);
    path->setLineCapStyle(platform::LineCapStyle::round);
    return path;
}

Ref<Image> strokedLine(bool dashed) {
    return pictureOf(kLineImageSize, [dashed](platform::GraphicsContext& context) {
        Ref<BezierPath> path = roundLine();
        path->moveTo({0, 4});
        path->lineTo({40, 4});
        // The caps are added to each dash, so 3 on and 3 off shows as marks about 4 long with gaps
        // of about 2.
        if (dashed)
            path->setLineDash({3, 3}, 0);
        context.strokePath(*path, *lineColor());
    });
}

// The arrow pictures' line, and the heads given as triangles (tip first).
Ref<Image> arrowPicture(const std::vector<std::array<Point, 3>>& heads) {
    // Capturing heads by reference works because pictureOf runs the callback before it returns and
    // does not keep it.
    return pictureOf(kArrowImageSize, [&heads](platform::GraphicsContext& context) {
        Ref<BezierPath> line = roundLine();
        line->moveTo({0, kArrowLineY});
        line->lineTo({14, kArrowLineY});
        context.strokePath(*line, *arrowColor());
        for (const std::array<Point, 3>& head : heads) {
            Ref<BezierPath> triangle = BezierPath::path();
            triangle->moveTo(head[0]);
            triangle->lineTo(head[1]);
            triangle->lineTo(head[2]);
            triangle->closePath();
            context.fillPath(*triangle, *arrowColor());
        }
    });
}

// Both tips lie on the ends of the line, x = 0 and x = 14, and the bases 4 units further in. The
// heads are 8 high, centred on kArrowLineY.
constexpr std::array<Point, 3> kStartHead = {Point{0, 5.5}, Point{4, 1.5}, Point{4, 9.5}};
constexpr std::array<Point, 3> kEndHead = {Point{14, 5.5}, Point{10, 1.5}, Point{10, 9.5}};

} // namespace

Ref<Image> solidLineMenuImage() {
    return strokedLine(false);
}

Ref<Image> dottedLineMenuImage() {
    return strokedLine(true);
}

Ref<Image> dashPatternMenuImage(const VLDDashPattern& pattern, double longestLength) {
    // One walk along the pattern, shared with the dashes panel's own menu pictures.
    const Ref<BezierPath> dashes = VLDDashesPanel::menuPathWithDash(pattern, longestLength);
    // The null is settled before any bitmap is made; the lambda below uses the path unchecked.
    if (!dashes)
        return nullptr;
    return pictureOf({VLDDashesPanel::kMenuPictureWidth, VLDDashesPanel::kMenuPictureHeight},
                     [&dashes](platform::GraphicsContext& context) {
                         dashes->setLineWidth(1);
                         dashes->setLineCapStyle(platform::LineCapStyle::round);
                         context.strokePath(*dashes, *lineColor());
                     });
}

const std::vector<std::string>& lineWeightTitlesForFineScale(const VLDFineScale* fineScale) {
    static const std::vector<std::string> inches = {".005", ".010", ".015", ".020", ".025", ".050",
                                                    ".075", ".100", ".125", ".140", ".200"};
    static const std::vector<std::string> millimetres = {"0.10", "0.20", "0.35", "0.50", "0.75", "1.00",
                                                         "1.25", "1.50", "1.75", "2.00", "3.00", "5.00"};
    static const std::vector<std::string> points = {"0.25", "0.50", "1.0", "1.25", "1.50", "2.0",
                                                    "3.0",  "4.0",  "5.0", "7.5",  "10.0"};
    // The units are matched by their units() value, not by object, so a different VLDUnits object
    // with the same value selects the same list.
    const VLDUnits* units = fineScale ? fineScale->unitsFineScale().get() : nullptr;
    if (units && units->units() == VLDUnits::inches()->units())
        return inches;
    if (units && units->units() == VLDUnits::mm()->units())
        return millimetres;
    return points;
}

Ref<Image> noStrokeMenuImage() {
    return pictureOf(kLineImageSize, [](platform::GraphicsContext& context) {
        Ref<BezierPath> path = roundLine();
        // The moveTo in each round starts a separate stroke, so the two uprights are not joined.
        // With their caps they span y 0.3 to 7.7, which stays inside the 8-unit height.
        for (const double x : {1.0, 37.85}) {
            path->moveTo({x, 0.8});
            path->lineTo({x, 7.2});
        }
        context.strokePath(*path, *lineColor());
    });
}

Ref<Image> noArrowMenuImage() {
    return arrowPicture({});
}

Ref<Image> startArrowMenuImage() {
    return arrowPicture({kStartHead});
}

Ref<Image> endArrowMenuImage() {
    return arrowPicture({kEndHead});
}

Ref<Image> bothArrowMenuImage() {
    return arrowPicture({kStartHead, kEndHead});
}

Ref<Image> genericArrowMenuImage() {
    // This head is 6 long and 10 high, against 4 and 8 for the other heads, with its tip at the
    // same x = 14.
    return arrowPicture({{Point{14, 5.5}, Point{8, 0.5}, Point{8, 10.5}}});
}

Ref<Image> menuImageWithArrowPath(const Ref<BezierPath>& path) {
    if (!path || path->elementCount() == 0)
        return nullptr;
    const platform::Rect before = path->bounds();
    // One factor serves both directions, so the head keeps its proportions. An outline 30 × 10
    // gives sx 0.5 and sy 1.1; the smaller, times 0.85, is 0.425, and the head becomes 12.75 ×
    // 4.25. An extent of almost nothing takes factor 1 instead of being divided by.
    const double sx = before.size.width > kTinyExtent ? 15 / before.size.width : 1;
    const double sy = before.size.height > kTinyExtent ? kArrowImageSize.height / before.size.height : 1;
    const double scale = std::min(sx, sy) * kArrowFit;
    path->transformUsing(platform::AffineTransform::scaling(scale, scale));
    // Scaling works about the origin and so also moves an outline that lies away from it; the
    // shift must come from the bounds measured afterwards. The 12.75-wide head ends up between x =
    // 2.25 and 15.
    const platform::Rect after = path->bounds();
    path->transformUsing(platform::AffineTransform::translation(15 - platform::maxX(after),
                                                                kArrowLineY - platform::midY(after)));
    return pictureOf(kArrowImageSize, [&path](platform::GraphicsContext& context) {
        context.fillPath(*path, *arrowColor());
        context.strokePath(*path, *arrowColor());
        Ref<BezierPath> line = roundLine();
        line->moveTo({0, kArrowLineY});
        // The line ends short of the head's right edge at 15, so its round cap does not blunt the
        // tip.
        line->lineTo({12, kArrowLineY});
        context.strokePath(*line, *arrowColor());
    });
}
