#pragma once

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

enum class PathElement { moveTo = 0, lineTo = 1, curveTo = 2, closePath = 3 };
enum class WindingRule { nonZero = 0, evenOdd = 1 };
enum class LineCapStyle { butt = 0, round = 1, square = 2 };
enum class LineJoinStyle { miter = 0, round = 1, bevel = 2 };

// A path of move, line, cubic curve and close elements with its stroke settings.
// A curve element stores its points as {control1, control2, end}.
// Closing a subpath appends a close element and then a move back to the subpath's start, so a closed
// square has six elements (move, three lines, close, move). A move directly after a move replaces it,
// so that trailing move is taken over by the next subpath's move. A line or curve on an empty path
// starts from (0, 0).
class BezierPath : public Object {
public:
    BezierPath() = default;
    static Ref<BezierPath> path() { return make<BezierPath>(); }
    static Ref<BezierPath> pathWithRect(const Rect& r);
    static Ref<BezierPath> pathWithOvalInRect(const Rect& r);
    static Ref<BezierPath> pathWithRoundedRect(const Rect& r, double xRadius, double yRadius);
    // A copy with every element and every stroke setting.
    Ref<BezierPath> copy() const;

    // Process-wide default flatness for new paths; measuring code passes its own flatness instead.
    static double defaultFlatness();
    static void setDefaultFlatness(double flatness);
    // Process-wide miter limit of new paths (10 until the application sets its own at launch).
    static double defaultMiterLimit();
    static void setDefaultMiterLimit(double limit);

    // Elements
    void moveTo(Point p);
    void lineTo(Point p);
    // lineTo to each point in turn, the list grown once.
    void linesTo(std::span<const Point> points);
    // linesTo followed by closePath, the list grown once for all of them.
    void linesToAndClose(std::span<const Point> points);
    void curveTo(Point end, Point control1, Point control2);
    void relativeMoveTo(Point delta);
    void relativeLineTo(Point delta);
    void relativeCurveTo(Point end, Point control1, Point control2);
    // Nothing on an empty path or on a subpath that is already closed.
    void closePath();
    void removeAllPoints();
    // Room for this many elements in all, for a caller that knows how many it will append.
    void reserve(int elementCount);
    bool isEmpty() const { return elements.empty(); }
    int elementCount() const { return static_cast<int>(elements.size()); }
    // The kind of element index, its points copied to points (1 for move and line, 3 for curve, 0 for
    // close). An index out of range answers closePath and copies nothing.
    PathElement elementAt(int index) const;
    // The same, with the element's points in element order ({control1, control2, end} for a curve, the
    // one point of a move or line first; a close leaves them as they were). The buffer is always three
    // points long, whatever the element, so no element can write past it.
    PathElement elementAt(int index, Point (&points)[3]) const;
    PathElement elementAt(int index, std::array<Point, 3>& points) const;
    // Replaces the points of element index, keeping its kind.
    void setAssociatedPoints(int index, const Point* points);
    // The point where drawing continues; (0, 0) for an empty path.
    Point currentPoint() const;
    // The last point of element index: the end of a move, line or curve; for a close, the start of its
    // subpath.
    Point elementEndPoint(int index) const;

    void appendPath(const BezierPath& other);
    // Appends an element of the given kind from points in element order ({control1, control2, end} for
    // a curve), as elementAt hands them out.
    void appendElement(PathElement kind, const Point* points);
    void appendRect(const Rect& r);
    void appendOvalInRect(const Rect& r);
    void appendRoundedRect(const Rect& r, double xRadius, double yRadius);
    // Angles in degrees, measured from the x axis towards the y axis. When the path is not empty, a line
    // runs from the current point to the arc start; else the arc starts with a move. Arcs are split into
    // pieces of at most 90 degrees: whole quarters from the start angle, then the rest. clockwise follows
    // the path's own coordinate sense (decreasing angles). The end angle is taken modulo 360 into the
    // sweep [0, 360] in the chosen sense: equal angles give no curve (only the move or line to the
    // start), angles a nonzero multiple of 360 apart give a full circle of four quarters.
    void appendArc(Point center, double radius, double startAngle, double endAngle, bool clockwise = false);
    // The arc of the given radius tangent to the lines current point→p1 and p1→p2, preceded by a line
    // to its first tangent point; a line to p1 when the three points are collinear or the radius is
    // not positive.
    void appendArcFromPoint(Point p1, Point p2, double radius);
    void appendPoints(const std::vector<Point>& points); // a move then lines

    // Settings
    double lineWidth() const { return width; }
    void setLineWidth(double w) { width = w; }
    LineCapStyle lineCapStyle() const { return cap; }
    void setLineCapStyle(LineCapStyle c) { cap = c; }
    LineJoinStyle lineJoinStyle() const { return join; }
    void setLineJoinStyle(LineJoinStyle j) { join = j; }
    double miterLimit() const { return miter; }
    void setMiterLimit(double m) { miter = m; }
    WindingRule windingRule() const { return winding; }
    void setWindingRule(WindingRule w) { winding = w; }
    double flatness() const { return flat; }
    void setFlatness(double f) { flat = f; }
    const std::vector<double>& lineDash() const { return dash; }
    double lineDashPhase() const { return dashPhase; }
    // A pattern with a negative or non-finite entry, or whose entries add up to zero, draws solid
    // (an empty pattern), since it could never advance along the path.
    void setLineDash(const std::vector<double>& pattern, double phase);

    // Geometry
    // Tight bounds, curve extrema included; the zero rect for an empty path.
    Rect bounds() const;
    Rect controlPointBounds() const;
    // Whether every point of every element is a finite number.
    bool hasOnlyFinitePoints() const;
    // Under the path's winding rule, curves followed to within kContainmentTolerance (not the drawing
    // flatness, since hit testing and boolean operations rely on it). Every subpath counts as closed.
    // A point on an edge (within the tolerance) is inside.
    bool containsPoint(Point p) const;
    // containsPoint for each point (insides as long as points), in one walk along the elements.
    void containsPoints(std::span<const Point> points, std::span<bool> insides) const;
    // containsPoint of one outline for many points asked one at a time, as a caller deciding each from
    // the answer before needs.
    class Containment;
    // Curves replaced by lines that stay within flatness of them (the path's own flatness when <= 0).
    Ref<BezierPath> flattenedPath(double flatness = 0) const;
    // flattenedPath where it meets window: the parts of curves that miss it are their control polygons,
    // which miss it too, so that a huge curve asked about a small window is not flattened whole.
    Ref<BezierPath> flattenedPathWithin(double flatness, const Rect& window) const;
    void transformUsing(const AffineTransform& t);
    // This path's elements replaced by source's, every point transformed by t, in one pass that keeps
    // this path's room: for placing one outline many times. The stroke settings stay this path's.
    void setElementsTransformed(const BezierPath& source, const AffineTransform& t);
    // Every subpath reversed in place (subpaths keep their order), closed subpaths stay closed.
    Ref<BezierPath> reversedPath() const;

    // Same elements with the same points and the same stroke settings.
    bool operator==(const BezierPath& other) const;
    // Whether both paths still read one list of elements: a copy shares its original's until either
    // changes.
    bool sharesElementsWith(const BezierPath& other) const { return elements.sharedWith(other.elements); }
    // A number unique to this list of elements as it stands: it changes with every change of the
    // elements, so a caller may keep what it derived from them beside it. Main thread only.
    std::uint64_t contentStamp() const { return elements.contentStamp(); }

    static constexpr double kContainmentTolerance = 1e-7;

private:
    // flattenedPath, or flattenedPathWithin when window is set.
    Ref<BezierPath> flattenedPathNear(double flatness, const Rect* window) const;
    // Hands the outline's edges in order to a winding count, every subpath closed.
    template <class Counts> void walkOutline(Counts& all) const;
    struct Element {
        PathElement kind;
        // A close keeps the start of its subpath in points[0].
        Point points[3];
    };
    // Shared by copies until one of them changes (copy on write): a path read once and placed many times
    // keeps one list. Reads go through the const members; every non-const one makes the list this path's
    // own first. The count of sharers, the size and the room sit in one block before the elements, so that
    // a path's list is a single allocation.
    class Elements {
    public:
        Elements() = default;
        Elements(const Elements& other) noexcept;
        Elements& operator=(const Elements& other) noexcept;
        ~Elements() { release(); }
        bool empty() const { return size() == 0; }
        std::size_t size() const { return block ? block->size : 0; }
        const Element& operator[](std::size_t i) const { return items()[i]; }
        Element& operator[](std::size_t i) { return own()[i]; }
        const Element* begin() const { return items(); }
        const Element* end() const { return items() + size(); }
        Element* begin() { return own(); }
        Element* end() { return own() + size(); }
        const Element& back() const { return items()[size() - 1]; }
        Element& back() { return own()[size() - 1]; }
        void push_back(const Element& e);
        void appendLines(std::span<const Point> points);
        // appendLines, then a close and the move that closing leaves, both at start.
        void appendLinesAndClose(std::span<const Point> points, Point start);
        void reserve(std::size_t n);
        void clear();
        bool sharedWith(const Elements& other) const { return block && block == other.block; }
        std::uint64_t contentStamp() const { return stamp != 0 ? stamp : newStamp(); }

    private:
        // The head of the one allocation; the elements follow it. The sharers are counted atomically.
        struct Block {
            std::uint32_t sharers = 1;
            std::uint32_t size = 0;
            std::size_t room = 0;
        };
        const Element* items() const { return block ? reinterpret_cast<const Element*>(block + 1) : nullptr; }
        static Element* itemsOf(Block* of) { return reinterpret_cast<Element*>(of + 1); }
        static Block* makeBlock(std::size_t room);
        static Block* copyOfBlock(const Block& from, std::size_t room);
        bool shared() const;
        // The elements, made this list's own; null while there is no block.
        Element* own();
        // Makes the list its own with room for at least room elements.
        Element* ownWithRoom(std::size_t room);
        // Makes the list its own with room for count more elements, grown as push_back grows it so that
        // many short runs still take amortized time.
        Element* ownWithRoomFor(std::size_t count);
        void release();
        std::uint64_t newStamp() const;
        Block* block = nullptr;
        // Zero until asked for after a change; a copy shares it with the list.
        mutable std::uint64_t stamp = 0;
    };
    void append(PathElement kind, Point a, Point b = {}, Point c = {});
    Point subpathStart() const;
    // elementAt's work, into a buffer its callers guarantee holds three points.
    PathElement elementInto(int index, Point* points) const;
    Elements elements;
    // The last move or close, where the open subpath starts: a close finds its start without a walk back
    // along a long subpath. Every element is added through append.
    std::size_t subpathFirst = 0;
    double width = 1.0;
    LineCapStyle cap = LineCapStyle::butt;
    LineJoinStyle join = LineJoinStyle::miter;
    double miter = defaultMiterLimit();
    WindingRule winding = WindingRule::nonZero;
    double flat = defaultFlatness();
    std::vector<double> dash;
    double dashPhase = 0;
};

// The outline's edges are placed in slabs once, so that each point meets only those level with it, where
// containsPoint walks every edge each time: the same answers, for the outline as it stood when this was
// made (later changes to the path are not seen). For one thread at a time.
class BezierPath::Containment {
public:
    explicit Containment(const BezierPath& path);
    ~Containment();
    Containment(const Containment&) = delete;
    Containment& operator=(const Containment&) = delete;

    bool contains(Point p) const;

private:
    struct Placed;
    // The outline as it stood, which a small outline, or one with a point that is not a number, walks.
    Ref<BezierPath> outline;
    std::unique_ptr<Placed> placed;
};

// Inline: the walks along a path read every element through it, a call costing more than the copy.
inline PathElement BezierPath::elementAt(int index) const {
    if (index < 0 || index >= elementCount())
        return PathElement::closePath;
    return elements[static_cast<std::size_t>(index)].kind;
}

inline PathElement BezierPath::elementAt(int index, Point (&points)[3]) const {
    return elementInto(index, points);
}

inline PathElement BezierPath::elementAt(int index, std::array<Point, 3>& points) const {
    return elementInto(index, points.data());
}

inline PathElement BezierPath::elementInto(int index, Point* points) const {
    if (index < 0 || index >= elementCount())
        return PathElement::closePath;
    const Element& e = elements[static_cast<std::size_t>(index)];
    // Point by point: a library copy of at most three points costs more than the copy.
    switch (e.kind) {
    case PathElement::curveTo:
        points[2] = e.points[2];
        points[1] = e.points[1];
        [[fallthrough]];
    case PathElement::moveTo:
    case PathElement::lineTo:
        points[0] = e.points[0];
        break;
    case PathElement::closePath:
        break;
    }
    return e.kind;
}

} // namespace platform
