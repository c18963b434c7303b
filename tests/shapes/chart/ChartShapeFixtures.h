#pragma once

#include "shapes/PathElementText.h"
#include "shapes/chart/VLDRectGraphic.h"

#include "foundation/VLDArchiveClassRegistry.h"
#include "model/VLDGraphic.h"

#include "platform/BezierPath.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// A chart shape of the registered class name, its A parameter set, built in rect.
inline platform::Ref<VLDRectGraphic> chartShape(std::string_view className, const platform::Rect& rect,
                                                double a) {
    registerShapeGraphicClasses();
    const platform::Ref<VLDRectGraphic> shape =
        platform::refCast<VLDRectGraphic>(VLDArchiveClassRegistry::newObjectOfGraphicClass(className));
    if (!shape)
        return nullptr;
    shape->setAParameterValue(a);
    shape->bezCreateWithRect(rect);
    return shape;
}

// The outline's vertices (element ends before its close), as sorted point texts: the outline as a set.
inline std::vector<std::string> vertexSet(const platform::BezierPath& path,
                                          const platform::AffineTransform* transform = nullptr) {
    std::vector<std::string> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        platform::Point p[3];
        if (path.elementAt(i, p) == platform::PathElement::closePath)
            break;
        points.push_back(pointText(transform ? transform->transformPoint(p[0]) : p[0]));
    }
    std::sort(points.begin(), points.end());
    return points;
}

// The outline's vertices as SVG's "points" list: "x,y x,y …", in path order.
inline std::string vertexPointsText(const platform::BezierPath& path) {
    std::string text;
    for (int i = 0; i < path.elementCount(); ++i) {
        platform::Point p[3];
        if (path.elementAt(i, p) == platform::PathElement::closePath)
            break;
        text += (text.empty() ? "" : " ") + pointText(p[0]);
    }
    return text;
}

// Every class of the two families, with its A parameter's default.
struct ChartClass {
    const char* name;
    double defaultA;
};
inline constexpr ChartClass kTrapezoidClasses[] = {
    {"VLDDownTrapezoid", 0.25},   {"VLDUpTrapezoid", 0.25},    {"VLDLeftTrapezoid", 0.25},
    {"VLDRightTrapezoid", 0.25},  {"VLDBParallelogram", 0.25}, {"VLDHParallelogram", 0.25},
    {"VLDUpParallelogram", 0.25}, {"VLDVParallelogram", 0.25},
};
inline constexpr ChartClass kTriangleClasses[] = {
    {"VLDTriangleDown", 0.5}, {"VLDTriangleUp", 0.5}, {"VLDTriangleLeft", 0.5}, {"VLDTriangleRight", 0.5},
    {"VLDDownBoxArrow", 0.5}, {"VLDUpBoxArrow", 0.5}, {"VLDLeftBoxArrow", 0.5}, {"VLDRightBoxArrow", 0.5},
};
