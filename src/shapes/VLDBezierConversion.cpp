// Class conversion of path graphics. The target classes are reached through the class registry, so a
// conversion to a class that is not registered is refused rather than made as something else.

#include "shapes/VLDBezier.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "geometry/VLDBezExtensions.h"
#include "geometry/VLDBezPolar.h"
#include "geometry/VLDShapeRecognition.h"
#include "platform/BezierPath.h"
#include "shapes/PathClassNames.h"

#include <algorithm>
#include <initializer_list>

using platform::BezierPath;
using platform::Ref;

namespace {

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Conversions make path graphics only; another registered class is refused.
bool isRegisteredPathClass(std::string_view name) {
    const Ref<platform::Object> made = VLDArchiveClassRegistry::newObjectOfGraphicClass(name);
    return dynamic_cast<const VLDBezier*>(made.get()) != nullptr;
}

} // namespace

bool VLDBezier::acceptsConvertToClass(std::string_view target) const {
    if (VLDGraphic::acceptsConvertToClass(target))
        return true;
    if (target != className() && !isRegisteredPathClass(target))
        return false;
    const int count = path->elementCount();
    const std::string_view own = className();
    if (target == own)
        return own == kClassName && anyLineToElements(*path);
    if (target == pathclass::kLine)
        return true;
    if (target == pathclass::kPath)
        return own != pathclass::kLine;
    if (target == kClassName)
        return count > 1;
    if (target == pathclass::kContinuousBezier)
        return count > 2;
    if (target == pathclass::kPolygon)
        return count > 2 && !isOneOf(own, {pathclass::kPie, pathclass::kArc});
    const Ref<BezierPath> drawn = bezPathForDrawing();
    if (target == pathclass::kCircle) {
        platform::Rect found;
        return drawn && checkForShortSegmentCircle(*drawn, &found);
    }
    if (target == pathclass::kPathPath)
        return drawn && pathIsCurved(*drawn);
    if (target == pathclass::kWallFreePath)
        return drawn && !pathIsCurved(*drawn);
    return false;
}

std::vector<Ref<VLDGraphic>> VLDBezier::convertToClass(std::string_view target) const {
    if (std::vector<Ref<VLDGraphic>> image = VLDGraphic::convertToClass(target); !image.empty())
        return image;
    if (target != className() && !isRegisteredPathClass(target))
        return {};
    const int count = path->elementCount();
    const std::string_view own = className();
    // A new graphic of the target class with every attribute and a copy of the path of this one.
    auto made = [&]() {
        const Ref<VLDBezier> graphic = copyAsClass(target);
        graphic->setGraphicDocument(graphicDocument());
        return graphic;
    };
    auto answer = [](const Ref<VLDBezier>& graphic) {
        graphic->invalidateBounds();
        return std::vector<Ref<VLDGraphic>>{graphic};
    };
    if (target == own && own == kClassName) {
        const Ref<VLDBezier> graphic = made();
        if (anyLineToElements(*path))
            graphic->setBezPath(promoteToCurved(path->copy()));
        return answer(graphic);
    }
    if (target == pathclass::kLine) {
        if (std::vector<Ref<VLDGraphic>> lines = chopBezToLines(); !lines.empty())
            return lines;
    }
    if (target == pathclass::kPath && own != pathclass::kLine) {
        const Ref<VLDBezier> graphic = made();
        graphic->newPathFromOldLines();
        return answer(graphic);
    }
    if (target == kClassName && count > 1) {
        const Ref<VLDBezier> graphic = made();
        if (!isOneOf(own, {pathclass::kContinuousBezier, pathclass::kOval, pathclass::kArc, pathclass::kPie}))
            graphic->newBezFromOldLines();
        return answer(graphic);
    }
    if (target == pathclass::kContinuousBezier && count > 2) {
        const Ref<VLDBezier> graphic = made();
        if (!isOneOf(own, {kClassName, pathclass::kOval, pathclass::kPie}))
            graphic->newBezFromOldLines();
        return answer(graphic);
    }
    if (target == pathclass::kPolygon && count > 2 && !isOneOf(own, {pathclass::kPie, pathclass::kArc})) {
        const Ref<VLDBezier> graphic = made();
        if (!isOneOf(own, {pathclass::kEquilateralPolygon, pathclass::kStar, pathclass::kRectangle})) {
            graphic->newBezFromOldLines();
            graphic->closeVlBez();
        }
        return answer(graphic);
    }
    if (target == pathclass::kCircle) {
        platform::Rect found;
        const Ref<BezierPath> drawn = bezPathForDrawing();
        if (drawn && checkForShortSegmentCircle(*drawn, &found)) {
            const Ref<VLDBezier> graphic = made();
            graphic->bezCreateWithRect(found);
            return answer(graphic);
        }
    }
    return {};
}

void VLDBezier::bezCreateWithRect(const platform::Rect& rect) {
    setBezPath(BezierPath::pathWithOvalInRect(rect));
    invalidateBounds();
}
