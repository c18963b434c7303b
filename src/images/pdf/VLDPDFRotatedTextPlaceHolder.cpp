/*
 * Gathers text runs shown under matching transforms into one string, then turns that string into a
 * single rotated and, if needed, stretched text area. Each append is tested by typesetting the
 * text held so far and comparing where it ends with where the new run starts. The first run's
 * transforms stay the reference throughout, and the close-out takes position, angle and scale from
 * them.
 */
#include "images/pdf/VLDPDFRotatedTextPlaceHolder.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"
#include "text/VLDTextAreaTurn.h"

#include "platform/LayoutManager.h"
#include "platform/TextContainer.h"

#include <cmath>

using platform::AffineTransform;
using platform::AffineTransformStruct;
using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

bool close(double a, double b) {
    return std::abs(a - b) < 0.01;
}

// Pairs u with b and c with d. The first pair must agree in translation too, while the second may
// differ there, since that difference is how a run's position on the line is told.
bool sameTransforms(const AffineTransformStruct& u, const AffineTransformStruct& b,
                    const AffineTransformStruct& c, const AffineTransformStruct& d) {
    return close(u.m11, b.m11) && close(u.m12, b.m12) && close(u.m21, b.m21) && close(u.m22, b.m22) &&
           close(u.tX, b.tX) && close(u.tY, b.tY) && close(c.m11, d.m11) && close(c.m12, d.m12) &&
           close(c.m21, d.m21) && close(c.m22, d.m22);
}

// The new hidden bounds count as valid at once; the visible and selected bounds derived from older
// ones are marked stale.
void setBounds(VLDTextArea& area, const Rect& rect) {
    area.setHiddenBounds(rect);
    area.setHiddenBoundsValid(true);
    area.setVisibleBoundsValid(false);
    area.setSelectedBoundsValid(false);
}

void moveArea(VLDTextArea& area, Point vector) {
    area.moveBy(vector);
    area.didMoveWithVector(vector);
}

} // namespace

// Lays the string out in a fresh text system. The padding is zero because it would otherwise add
// to the width and shift the point where a following run is expected.
Size pdfTypesetSize(const AttributedString& string) {
    const Ref<platform::LayoutManager> manager = platform::make<platform::LayoutManager>();
    const Ref<platform::TextContainer> container = platform::make<platform::TextContainer>();
    container->setLineFragmentPadding(0);
    manager->addTextContainer(container);
    manager->setAttributedString(string.mutableCopy());
    return manager->usedRectForTextContainer(*container).size;
}

// Copies the string, so later appends leave the caller's own untouched.
VLDPDFRotatedTextPlaceHolder::VLDPDFRotatedTextPlaceHolder(const AffineTransform& user,
                                                           const AffineTransform& text,
                                                           const AttributedString& string)
    : userTransform(user), textTransform(text), accepted(string.mutableCopy()) {}

bool VLDPDFRotatedTextPlaceHolder::acceptAppendWithUserTransform(const AffineTransform& user,
                                                                 const AffineTransform& text,
                                                                 const AttributedString& string) {
    const AffineTransformStruct& c = textTransform.transformStruct();
    const AffineTransformStruct& d = text.transformStruct();
    if (!sameTransforms(userTransform.transformStruct(), user.transformStruct(), c, d))
        return false;
    if (!multiLine) {
        const Size size = pdfTypesetSize(*accepted);
        // With c.tX 100 and a width of 40, a run at 143 on the same baseline is 3 off and joins;
        // one at 146 is 6 off and does not.
        if (std::abs(c.tX + size.width - d.tX) < 5 && std::abs(c.tY - d.tY) < 2) {
            accepted->appendAttributedString(string);
            return true;
        }
        // A next line starts near the first run's left edge, one text height further in tY: from
        // tY 50 with height 12, a run at 63 is 1 off and is taken.
        if (std::abs(c.tX - d.tX) < 5 && std::abs(c.tY + size.height - d.tY) < 2) {
            accepted->appendAttributedString(string);
            yCurrentLine = d.tY;
            currentLine = string.mutableCopy();
            currentBaseHeight = size.height;
            longestLineSeen = std::max(size.width, pdfTypesetSize(string).width);
            multiLine = true;
            return true;
        }
        return false;
    }
    // Once there are several lines, only the last one says where text continues, so it is measured
    // apart from the whole.
    const Size line = pdfTypesetSize(*currentLine);
    if (std::abs(line.width + c.tX - d.tX) < 5 && std::abs(yCurrentLine - d.tY) < 2) {
        currentLine->appendAttributedString(string);
        accepted->appendAttributedString(string);
        longestLineSeen = std::max(longestLineSeen, line.width);
        return true;
    }
    if (std::abs(c.tX - d.tX) < 5 && std::abs(yCurrentLine + line.height - d.tY) < 2) {
        currentBaseHeight += line.height;
        accepted->appendAttributedString(string);
        // Takes the run's real position, not the predicted one, so small differences do not add up
        // over many lines.
        yCurrentLine = d.tY;
        longestLineSeen = std::max({longestLineSeen, line.width, pdfTypesetSize(string).width});
        currentLine = string.mutableCopy();
        return true;
    }
    return false;
}

Ref<VLDTextArea> VLDPDFRotatedTextPlaceHolder::closeOutGraphic() const {
    Size size = pdfTypesetSize(*accepted);
    // The joined string's typeset width need not be that of any one line.
    if (multiLine)
        size.width = longestLineSeen;
    const Ref<VLDTextArea> area = platform::make<VLDTextArea>();
    area->setGraphicDocument(placeholderDocument);
    const Ref<VLDMutableGraphicStyle> style = VLDMutableGraphicStyle::withGraphicStyle(*area->graphicStyle());
    style->setDrawsLine(false);
    style->setDrawsFill(false);
    style->setLineWidth(1.0);
    area->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));

    // M: the text matrix, then the page's transform.
    AffineTransform combined = textTransform;
    combined.appendTransform(userTransform);
    const AffineTransformStruct& c = textTransform.transformStruct();
    const Point origin = userTransform.transformPoint({c.tX, c.tY});
    double xLength = 0, yLength = 0, degrees = 0;
    transformRotationAndScale(combined, &xLength, &yLength, &degrees);
    const double radians = normalizedAngle(degreesToRadians(degrees));
    AffineTransform unrotated = combined;
    unrotated.rotateByDegrees(-degrees);
    // With the rotation taken out, the diagonal holds the scales; the absolute value drops the
    // sign a mirrored axis would give.
    const double sx = std::abs(unrotated.transformStruct().m11);
    const double sy = std::abs(unrotated.transformStruct().m22);

    area->setVLDContentsWithMutableAttributedString(*accepted);
    setBounds(*area, Rect{origin, size});
    const Rect fitted = VLDTextAreaGlyphMeasures(*area).importDetermineBoundsWithPaddingMultiple(3.0);
    // Takes the larger of the typeset and fitted sizes on each axis.
    setBounds(
        *area,
        Rect{origin, {std::max(size.width, fitted.size.width), std::max(size.height, fitted.size.height)}});
    Point glyph;
    VLDTextAreaGlyphMeasures(*area).firstGlyphLocation(&glyph, nullptr, nullptr);
    // Shifts the area by the first glyph's inset, so that the glyph rather than the box corner
    // lands on the origin.
    moveArea(*area, {-glyph.x, -glyph.y});

    const Point first = {area->hiddenBounds().origin.x + glyph.x, area->hiddenBounds().origin.y + glyph.y};
    const Point centre = VLDTextAreaTurn(*area).centerTextArea();
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // Where the first glyph goes when the area turns about its centre. For centre (50, 10), glyph
    // (0, 0) and 90 degrees this is (60, -40), so the move below is (-60, 40) and brings the glyph
    // back.
    const Point rotated = {centre.x + (first.x - centre.x) * cosine - (first.y - centre.y) * sine,
                           centre.y + (first.x - centre.x) * sine + (first.y - centre.y) * cosine};
    area->setRotateRadiansText(radians);
    moveArea(*area, {first.x - rotated.x, first.y - rotated.y});

    // Equal scales on both axes set no stretch.
    if (std::abs(sx - sy) > 0.001) {
        const Rect b = area->hiddenBounds();
        setBounds(*area, Rect{b.origin, {b.size.width * sx, b.size.height * sy}});
        area->setXStretch(sx);
        area->setYStretch(sy);
        setBounds(*area, area->hiddenBounds());
        // Stretching scales the glyph's inset as well: an inset of 4 with sx 1.5 becomes 6, and
        // the move of -2 makes up for it.
        moveArea(*area, {glyph.x * (1 - sx), glyph.y * (1 - sy)});
    }
    return area;
}
