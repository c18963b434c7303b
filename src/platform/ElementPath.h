#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <functional>
#include <vector>

namespace platform {

class BezierPath;

// A drawing-context path: move, line, quadratic, cubic and close elements, read back in order through
// apply. Unlike BezierPath it keeps quadratic elements as they are and adds no move after a close, as
// the drawing context's own paths and stroked outlines come.
class ElementPath : public Object {
public:
    enum class Kind { moveTo = 0, lineTo = 1, quadCurveTo = 2, curveTo = 3, closePath = 4 };
    // Points in drawing order: a quadratic keeps {control, end}, a cubic {control1, control2, end}.
    struct Element {
        Kind kind;
        Point points[3];
    };

    static Ref<ElementPath> path() { return make<ElementPath>(); }
    // The same move, line, cubic and close elements; the trailing move that BezierPath adds after a
    // close is kept as an element.
    static Ref<ElementPath> pathFromBezierPath(const BezierPath& source);

    void moveTo(Point p);
    void lineTo(Point p);
    void quadCurveTo(Point control, Point end);
    void curveTo(Point control1, Point control2, Point end);
    void closePath();

    bool isEmpty() const { return elements.empty(); }
    int elementCount() const { return static_cast<int>(elements.size()); }
    // Calls the function once per element, in order.
    void apply(const std::function<void(const Element&)>& function) const;

private:
    std::vector<Element> elements;
};

} // namespace platform
