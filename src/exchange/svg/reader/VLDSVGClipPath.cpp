#include "exchange/svg/reader/VLDSVGClipPath.h"

#include "attributes/VLDGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDPathMeasuring.h"
#include "geometry/VLDShapeRecognition.h"
#include "model/VLDCrop.h"
#include "model/VLDGroupEdit.h"
#include "shapes/VLDBezier.h"

#include "platform/BezierPath.h"

using platform::BezierPath;
using platform::Ref;

namespace svgclipdetail {

// An outline of this many elements or fewer clips nothing when it encloses no area (a line).
constexpr int kFewestClipElements = 3;
// Square points below which such an outline counts as enclosing nothing.
constexpr double kSmallestClipArea = 1e-6;

bool clipsSomething(const BezierPath& outline) {
    return outline.elementCount() > kFewestClipElements || flattenedPathArea(outline) > kSmallestClipArea;
}
// Bounding-box outlines thinner than this are not mapped.
constexpr double kThinnestClip = 0.0005;

// Collects the outlines; *other is set for content that is no path (text, pictures), which is not read.
void collectShapes(const std::vector<Ref<VLDGraphic>>& graphics, std::vector<Ref<VLDBezier>>& out,
                   bool* other) {
    for (const Ref<VLDGraphic>& graphic : graphics) {
        if (const auto* group = dynamic_cast<const VLDGroup*>(graphic.get()))
            collectShapes(group->groupArray(), out, other);
        else if (auto bezier = platform::refCast<VLDBezier>(graphic); !bezier)
            *other = true;
        else if (bezier->bezPath() && clipsSomething(*bezier->bezPath()))
            out.push_back(bezier);
    }
}

} // namespace svgclipdetail

using namespace svgclipdetail;

void VLDSVGClipPath::setClipVLDGraphics(const std::vector<Ref<VLDGraphic>>& graphics) {
    collectShapes(graphics, shapes, &unreadContent);
}

Ref<VLDGraphic> VLDSVGClipPath::vldCropGraphicWithGraphic(const Ref<VLDGraphic>& graphic,
                                                          const platform::AffineTransform& transform,
                                                          double pixelScale,
                                                          const TagMaker& tagGraphic) const {
    // A clip of no area hides all it clips; one of content not read leaves the graphic whole.
    if (shapes.empty())
        return unreadContent ? graphic : nullptr;
    const Ref<BezierPath> outline = shapes.front()->bezPath()->copy();
    for (std::size_t i = 1; i < shapes.size(); ++i)
        outline->appendPath(*shapes[i]->bezPath());
    const unsigned winding = shapes.front()->graphicStyle()->vldWindingRule();
    // The crop clips by its path's own rule.
    outline->setWindingRule(winding == kWindingRuleEvenOdd ? platform::WindingRule::evenOdd
                                                           : platform::WindingRule::nonZero);
    if (clipUnits == Units::boundingBox) {
        platform::AffineTransform unturn = ownTransform;
        // A clip flattened by its own transform has no area.
        if (!unturn.invert())
            return nullptr;
        outline->transformUsing(unturn);
        const platform::Rect p = outline->bounds();
        const platform::Rect b = graphic->hiddenBounds();
        if (!outline->isEmpty() && p.size.width > kThinnestClip && p.size.height > kThinnestClip) {
            platform::AffineTransform map =
                platform::AffineTransform::scaling(b.size.width / pixelScale, b.size.height / pixelScale);
            map.appendTransform(platform::AffineTransform::translation(b.origin.x, b.origin.y));
            map.appendTransform(ownTransform);
            outline->transformUsing(map);
        }
    } else {
        outline->transformUsing(transform);
    }
    platform::Rect rect;
    if (checkForRectangle(*outline, &rect)) {
        const platform::Rect content = graphic->contentBounds();
        if (rectContainsRectWithTolerance(rect, content))
            return graphic;
        if (!rectContainsRectWithTolerance(content, rect) && !platform::intersectsRect(rect, content))
            return nullptr;
    }
    const Ref<VLDBezier> cropPath = platform::make<VLDBezier>();
    cropPath->loadNullProperties();
    cropPath->setBezPath(outline);
    if (cropPath->graphicStyle()->vldWindingRule() != winding || cropPath->graphicStyle()->drawsFill()) {
        const Ref<VLDMutableGraphicStyle> style =
            VLDMutableGraphicStyle::withGraphicStyle(*cropPath->graphicStyle());
        style->setVLDWindingRule(winding);
        style->setDrawsFill(false);
        cropPath->setGraphicStyle(style);
    }
    tagGraphic(*cropPath);
    const Ref<VLDCrop> crop = platform::make<VLDCrop>();
    crop->setGroupArray({graphic, cropPath});
    crop->setCropPathID(cropPath->graphicTagString());
    crop->setGroupEdit(kGroupEditFixed);
    return crop;
}
