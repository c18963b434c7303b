/*
 * Writes a path as its line settings, dash pattern and elements, and builds it again from the same
 * sequence. The order of calls in encodePath is the format itself, so a field added or moved there
 * must be added or moved in decodePath too. Numbers that are not finite are refused on both sides,
 * and the enum bytes are range-checked on reading before they are cast.
 */
#include "platform/ArchiveCodecs.h"

#include "platform/ArchiveStream.h"
#include "platform/BezierPath.h"

#include <cmath>

#include <fmt/format.h>

namespace platform::archive {
namespace {

// Writer and reader both take the number of points from here, so the stream carries no count for
// them. A curve takes 1 + 3 * 16 = 49 bytes, a closing element just its kind byte.
int pointCount(PathElement kind) {
    return kind == PathElement::curveTo ? 3 : kind == PathElement::closePath ? 0 : 1;
}

} // namespace

void encodePath(const BezierPath& path, ArchiveWriter& writer) {
    std::vector<double> numbers = {path.lineWidth(), path.miterLimit(), path.flatness(),
                                   path.lineDashPhase()};
    numbers.insert(numbers.end(), path.lineDash().begin(), path.lineDash().end());
    writer.writeDouble(path.lineWidth());
    writer.writeByte(static_cast<std::uint8_t>(path.lineCapStyle()));
    writer.writeByte(static_cast<std::uint8_t>(path.lineJoinStyle()));
    writer.writeDouble(path.miterLimit());
    writer.writeByte(static_cast<std::uint8_t>(path.windingRule()));
    writer.writeDouble(path.flatness());
    writer.writeCount(path.lineDash().size());
    for (double d : path.lineDash())
        writer.writeDouble(d);
    writer.writeDouble(path.lineDashPhase());
    writer.writeCount(static_cast<std::uint64_t>(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
        Point points[3];
        PathElement kind = path.elementAt(i, points);
        writer.writeByte(static_cast<std::uint8_t>(kind));
        for (int k = 0; k < pointCount(kind); ++k) {
            numbers.push_back(points[k].x);
            numbers.push_back(points[k].y);
            writer.writeDouble(points[k].x);
            writer.writeDouble(points[k].y);
        }
    }
    // The check comes after the bytes are written because a failure is merely recorded and finish
    // then refuses the archive.
    for (double n : numbers)
        if (!std::isfinite(n))
            return writer.fail("A path with a number that is not finite cannot be archived.");
}

Ref<Object> decodePath(ArchiveReader& reader) {
    double width = 0, miter = 0, flatness = 0, phase = 0;
    std::uint8_t cap = 0, join = 0, winding = 0;
    std::uint64_t dashCount = 0;
    if (!reader.readFiniteDouble(&width) || !reader.readByte(&cap) || !reader.readByte(&join) ||
        !reader.readFiniteDouble(&miter) || !reader.readByte(&winding) ||
        !reader.readFiniteDouble(&flatness) || !reader.readCount(&dashCount, sizeof(double)))
        return nullptr;
    // These tests rely on square, bevel and evenOdd being the highest values of their enums. A
    // value added after one of them would be refused here until the test is changed.
    if (cap > static_cast<std::uint8_t>(LineCapStyle::square) ||
        join > static_cast<std::uint8_t>(LineJoinStyle::bevel) ||
        winding > static_cast<std::uint8_t>(WindingRule::evenOdd)) {
        reader.fail("The path has an unknown line cap, line join or winding rule.");
        return nullptr;
    }
    // The count was read with eight bytes as the least size of a dash length, which keeps this
    // allocation in proportion to the input.
    std::vector<double> dash(dashCount);
    for (double& d : dash)
        if (!reader.readFiniteDouble(&d))
            return nullptr;
    std::uint64_t elementCount = 0;
    if (!reader.readFiniteDouble(&phase) || !reader.readCount(&elementCount, 1))
        return nullptr;

    Ref<BezierPath> path = BezierPath::path();
    path->setLineWidth(width);
    path->setLineCapStyle(static_cast<LineCapStyle>(cap));
    path->setLineJoinStyle(static_cast<LineJoinStyle>(join));
    path->setMiterLimit(miter);
    path->setWindingRule(static_cast<WindingRule>(winding));
    path->setFlatness(flatness);
    path->setLineDash(dash, phase);
    for (std::uint64_t i = 0; i < elementCount; ++i) {
        std::uint8_t kindByte = 0;
        if (!reader.readByte(&kindByte))
            return nullptr;
        // closePath must stay the last element kind for this test to hold. It also keeps
        // pointCount from treating an unknown kind as one with a single point.
        if (kindByte > static_cast<std::uint8_t>(PathElement::closePath)) {
            reader.fail(fmt::format("Unknown path element kind {}.", kindByte));
            return nullptr;
        }
        auto kind = static_cast<PathElement>(kindByte);
        Point p[3];
        for (int k = 0; k < pointCount(kind); ++k)
            if (!reader.readFiniteDouble(&p[k].x) || !reader.readFiniteDouble(&p[k].y))
                return nullptr;
        path->appendElement(kind, p);
    }
    return path;
}

} // namespace platform::archive
