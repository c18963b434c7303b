/*
 * Builds vector outlines for glyphs, either from the font's face or as a hollow box when no font
 * has the character. Face outlines are scaled from font units to points and shifted to an origin.
 * placedGlyphOutline picks between the two kinds for a laid-out glyph, and the box's geometry
 * comes from one function, so its stroked and filled forms agree.
 */
#include "platform/GlyphOutline.h"

#include "platform/LayoutManager.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The face is asked for the elements before path is touched, so a missing glyph returns false and
// leaves path as it was.
bool appendOutline(BezierPath& path, const Font& font, Glyph glyph, Point origin) {
    std::vector<OutlineElement> elements;
    if (!font.face().outline(glyph, &elements))
        return false;
    // With 1000 units per em at 12 points, 500 font units become 6 points.
    const double scale = font.pointSize() / font.face().metrics().unitsPerEm;
    auto place = [&](Point p) { return origin + p * scale; };
    for (const OutlineElement& e : elements) {
        switch (e.kind) {
        case OutlineElement::Kind::moveTo:
            path.moveTo(place(e.points[0]));
            break;
        case OutlineElement::Kind::lineTo:
            path.lineTo(place(e.points[0]));
            break;
        case OutlineElement::Kind::curveTo:
            path.curveTo(place(e.points[2]), place(e.points[0]), place(e.points[1]));
            break;
        case OutlineElement::Kind::closePath:
            path.closePath();
            break;
        }
    }
    return true;
}

} // namespace

Ref<BezierPath> glyphOutline(const Font& font, Glyph glyph) {
    Ref<BezierPath> path = BezierPath::path();
    if (!appendOutline(*path, font, glyph, {0, 0}))
        return nullptr;
    return path;
}

bool appendBezierPathWithGlyph(BezierPath& path, Glyph glyph, const Font& font) {
    return appendOutline(path, font, glyph, path.currentPoint());
}

Rect missingGlyphBox(const Font& font, double advance, double* lineWidth) {
    const double size = font.pointSize();
    // The box is inset by half this width, so the stroke's outer edges land on the baseline and
    // cap height. Size 20, advance 10 and cap height 14 give a line of 1 and a box of x 1.5 to
    // 8.5, y -13.5 to -0.5.
    const double width = std::max(0.05 * size, 0.25);
    if (lineWidth)
        *lineWidth = width;
    double tall = font.capHeight();
    if (!std::isfinite(tall) || tall <= 0)
        tall = 0.7 * size;
    // Two line widths at least keep the box's width positive, at 0.6 of a line, even for a zero
    // advance.
    const double wide = std::max(std::fabs(advance), 2 * width);
    return makeRect(0.1 * wide + width / 2, -tall + width / 2, 0.8 * wide - width, tall - width);
}

Ref<BezierPath> missingGlyphOutline(const Font& font, double advance) {
    double lineWidth = 0;
    const Rect box = missingGlyphBox(font, advance, &lineWidth);
    const double half = lineWidth / 2;
    // Flipped to y up: the outer edge one way round, the inner the other, so the middle stays open.
    const Rect outer =
        makeRect(minX(box) - half, -maxY(box) - half, width(box) + lineWidth, height(box) + lineWidth);
    const Ref<BezierPath> path = BezierPath::pathWithRect(outer);
    // A box no wider or taller than its line has no middle left and stays a solid bar.
    if (width(box) > lineWidth && height(box) > lineWidth) {
        const Rect inner =
            makeRect(minX(box) + half, -maxY(box) + half, width(box) - lineWidth, height(box) - lineWidth);
        path->appendPath(*BezierPath::pathWithRect(inner)->reversedPath());
    }
    return path;
}

Ref<BezierPath> placedGlyphOutline(const PlacedGlyph& placed) {
    if (!placed.font)
        return nullptr;
    return placed.missing ? missingGlyphOutline(*placed.font, placed.advance)
                          : glyphOutline(*placed.font, placed.glyph);
}

} // namespace platform
