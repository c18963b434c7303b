/*
 * Stores a path as a flat list of elements, one appended per drawing call, and hands them back in
 * the same order through apply. A Bezier path is converted by replaying its elements through the
 * same append methods, so both ways of building give the same storage.
 */
#include "platform/ElementPath.h"

#include "platform/BezierPath.h"

namespace platform {

Ref<ElementPath> ElementPath::pathFromBezierPath(const BezierPath& source) {
    auto result = path();
    const int count = source.elementCount();
    for (int i = 0; i < count; ++i) {
        Point pts[3];
        // Each case reads only the points its kind uses: one for a move or line, three for a
        // curve, none for a close.
        switch (source.elementAt(i, pts)) {
        case PathElement::moveTo:
            result->moveTo(pts[0]);
            break;
        case PathElement::lineTo:
            result->lineTo(pts[0]);
            break;
        case PathElement::curveTo:
            result->curveTo(pts[0], pts[1], pts[2]);
            break;
        case PathElement::closePath:
            result->closePath();
            break;
        }
    }
    return result;
}

void ElementPath::moveTo(Point p) {
    elements.push_back({Kind::moveTo, {p, {}, {}}});
}

void ElementPath::lineTo(Point p) {
    elements.push_back({Kind::lineTo, {p, {}, {}}});
}

void ElementPath::quadCurveTo(Point control, Point end) {
    // The end point is in slot 1 here but in slot 2 for a cubic, so readers must check kind first.
    elements.push_back({Kind::quadCurveTo, {control, end, {}}});
}

void ElementPath::curveTo(Point control1, Point control2, Point end) {
    elements.push_back({Kind::curveTo, {control1, control2, end}});
}

void ElementPath::closePath() {
    elements.push_back({Kind::closePath, {}});
}

void ElementPath::apply(const std::function<void(const Element&)>& function) const {
    // The function must not add elements to this path: growing the vector would invalidate the
    // loop and the reference it was given.
    for (const Element& e : elements)
        function(e);
}

} // namespace platform
