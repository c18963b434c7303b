#include "platform/GlyphOutline.h"

namespace platform {

namespace {

bool appendOutline(BezierPath& path, const Font& font, Glyph glyph, Point origin) {
    std::vector<OutlineElement> elements;
    if (!font.face().outline(glyph, &elements))
        return false;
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

} // namespace platform
