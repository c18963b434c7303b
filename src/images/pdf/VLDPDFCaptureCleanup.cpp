/*
 * Tidies the graphics captured from a PDF: general paths become specific shapes, neighbours that
 * paint one thing are merged, and single characters are joined into text. promoteConvertedGraphics
 * walks the list, promoting each graphic before comparing it with the one ahead of it; the combine
 * helpers change one of the pair so that the other can be erased. Text takes a separate route:
 * checkForSingleCharTextRunsWithGraphics finds a run, promoteSingleCharTextRunsWithGraphics
 * measures its extent, and combineTextWithGraphics joins the contents. Graphics are shared by
 * reference and changed in place, so whoever else holds one sees the merged result.
 */
#include "images/pdf/VLDPDFCapture.h"

#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDImagePixels.h"
#include "attributes/VLDPattern.h"
#include "geometry/VLDShapeRecognition.h"
#include "images/VLDImage.h"
#include "model/VLDCrop.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDCircle.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDSquare.h"
#include "text/VLDTextArea.h"
#include "text/VLDTextAreaGlyphMeasures.h"

#include "platform/BezierPath.h"
#include "platform/Image.h"

#include <cmath>
#include <typeinfo>

using platform::BezierPath;
using platform::Ref;

namespace pdfcleanupdetail {

// Sides closer than this make a square or a circle.
constexpr double kEqualSides = 0.01;

// The shape starts out from the bezier, and only then is its geometry set from the rectangle, so
// the recognised rectangle has the last word over the captured path.
template <class Shape> Ref<VLDGraphic> shapeFrom(const VLDBezier& bezier, const platform::Rect& rect) {
    const Ref<Shape> shape = platform::make<Shape>();
    shape->vldinitWithVLDBez(bezier);
    shape->bezCreateWithRect(rect);
    return shape;
}

// A missing path on either side counts as different, so graphics without a path do not merge. The
// element counts come first because they are a cheap way to rule out the full comparison.
bool samePath(const VLDBezier& a, const VLDBezier& b) {
    const Ref<BezierPath>& pa = a.bezPath();
    const Ref<BezierPath>& pb = b.bezPath();
    return pa && pb && pa->elementCount() == pb->elementCount() && *pa == *pb;
}

// A, the fill, takes B's line when both paint one path.
bool combineBezier(VLDBezier& a, const VLDBezier& b) {
    const VLDGraphicStyle& sa = *a.graphicStyle();
    const VLDGraphicStyle& sb = *b.graphicStyle();
    // Past this test A draws no line, B draws one and both have the same path. Order matters: a
    // stroke followed by its fill is left as two graphics.
    if (sa.drawsLine() == sb.drawsLine() || !samePath(a, b) || sa.drawsLine())
        return false;
    const bool aPattern = a.graphicPattern() && a.graphicPattern()->patternFill();
    const bool bPattern = b.graphicPattern() && b.graphicPattern()->patternFill();
    // For example, A filled red without a line and B outlined in black without a fill pass by the
    // first half, and A ends up red with B's black line.
    if (!(sa.drawsFill() && !sb.drawsFill()) && !(aPattern && !bPattern))
        return false;
    const Ref<VLDMutableGraphicStyle> merged = VLDMutableGraphicStyle::withGraphicStyle(sa);
    merged->setDrawsLine(true);
    merged->setLineColor(sb.lineColor());
    merged->setLineWidth(sb.lineWidth());
    merged->setStrokePosition(kStrokePositionFront);
    // sa refers to the style being replaced here, so it must not be read after this call.
    a.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*merged));
    return true;
}

// A one-colour image becomes the fill of the rectangle after it.
bool combineImage(const VLDImage& image, VLDBezier& bezier) {
    // The class name has to match exactly, so a captured path qualifies only once it has been
    // promoted to a rectangle. That is why the caller promotes the second graphic before trying
    // this.
    if (bezier.className() != VLDRectangle::kClassName || !image.image())
        return false;
    const Ref<const platform::Color> color = imageIsSolidColor(*image.image());
    if (!color)
        return false;
    const Ref<VLDMutableGraphicStyle> merged =
        VLDMutableGraphicStyle::withGraphicStyle(*bezier.graphicStyle());
    merged->setDrawsFill(true);
    merged->setFillColor(color);
    merged->setStrokePosition(kStrokePositionFront);
    bezier.setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*merged));
    return true;
}

// Accepts only a group of exactly two members, the image first and its clip path second.
// combineCropImage relies on that order and does not check its casts again, so this must be called
// first.
bool checkCropImage(const VLDGraphic& graphic) {
    const auto* crop = dynamic_cast<const VLDCrop*>(&graphic);
    return crop && crop->groupArray().size() == 2 &&
           dynamic_cast<const VLDImage*>(crop->groupArray()[0].get()) &&
           dynamic_cast<const VLDBezier*>(crop->groupArray()[1].get());
}

// A clipped image whose clip the next path repeats becomes that path's pattern fill.
bool combineCropImage(const VLDCrop& crop, VLDBezier& bezier) {
    auto* image = dynamic_cast<VLDImage*>(crop.groupArray()[0].get());
    const auto& clipPath = dynamic_cast<const VLDBezier&>(*crop.groupArray()[1]);
    // A path that already has a fill keeps it, and the crop then stays as a graphic of its own.
    if (!samePath(clipPath, bezier) || bezier.graphicStyle()->drawsFill() || !image->image())
        return false;
    image->setImageNeverCached();
    const Ref<VLDMutablePattern> made = VLDMutablePattern::withPattern(*VLDPattern::sharedDefaultDefault());
    made->setImagePattern(image->image());
    made->setPatternFill(true);
    made->setPatternOverlay(false);
    bezier.setGraphicPattern(VLDPattern::withPattern(*made));
    return true;
}

// Crops of one clip become one: the members of B but its clip join A.
bool combineCrops(VLDCrop& a, const VLDCrop& b) {
    const auto* pa = dynamic_cast<const VLDBezier*>(a.cropPath());
    const auto* pb = dynamic_cast<const VLDBezier*>(b.cropPath());
    if (!pa || !pb || !samePath(*pa, *pb))
        return false;
    // The list is copied first, so adding members to A cannot disturb the loop.
    const std::vector<Ref<VLDGraphic>> members = b.groupArray();
    for (const Ref<VLDGraphic>& member : members)
        if (member->graphicTagString() != pb->graphicTagString())
            a.groupAddGraphic(member);
    return true;
}

// An index past the end is ignored, which lets callers pass i + 1 straight after an erase. A
// graphic that already has a more specific class is left alone.
void promoteAt(PDFGraphics& graphics, std::size_t index) {
    if (index >= graphics.size() || graphics[index]->className() != VLDBezier::kClassName)
        return;
    if (Ref<VLDGraphic> replacement = promoteBezier(*graphics[index]))
        graphics[index] = replacement;
}

} // namespace pdfcleanupdetail

using namespace pdfcleanupdetail;

// Returns a new graphic and leaves the given one untouched, or null when it is no bezier, has no
// path or fits no shape. The tests run from the most specific shape to the loosest, and the first
// match wins, so changing their order can change the class of the result.
Ref<VLDGraphic> promoteBezier(const VLDGraphic& graphic) {
    const auto* bezier = dynamic_cast<const VLDBezier*>(&graphic);
    if (!bezier || !bezier->bezPath())
        return nullptr;
    const BezierPath& path = *bezier->bezPath();
    platform::Point from, to;
    platform::Rect rect;
    if (checkForLine(path, &from, &to)) {
        const Ref<VLDLine> line = platform::make<VLDLine>();
        line->vldinitWithVLDBez(*bezier);
        const Ref<BezierPath> straight = BezierPath::path();
        straight->moveTo(from);
        straight->lineTo(to);
        line->setBezPath(straight);
        return line;
    }
    // Sides of 10 and 10.004 differ by 0.004 and give a square; 10 and 10.02 give a rectangle.
    if (checkForRectangle(path, &rect))
        return std::fabs(rect.size.width - rect.size.height) < kEqualSides
                   ? shapeFrom<VLDSquare>(*bezier, rect)
                   : shapeFrom<VLDRectangle>(*bezier, rect);
    if (checkForOval(path, &rect))
        return std::fabs(rect.size.width - rect.size.height) < kEqualSides
                   ? shapeFrom<VLDCircle>(*bezier, rect)
                   : shapeFrom<VLDOval>(*bezier, rect);
    if (checkForShortSegmentCircle(path, &rect))
        return shapeFrom<VLDCircle>(*bezier, rect);
    Ref<BezierPath> linear;
    if (checkForLinear(bezier->bezPath(), &linear) && linear) {
        const Ref<VLDPath> made = platform::make<VLDPath>();
        made->vldinitWithVLDBez(*bezier);
        made->setBezPath(linear);
        return made;
    }
    return nullptr;
}

void promoteConvertedGraphics(PDFGraphics& graphics) {
    if (graphics.empty())
        return;
    // The loop promotes only the graphic at i + 1, so the first one needs its own call.
    promoteAt(graphics, 0);
    std::size_t i = 0;
    while (graphics.size() >= 2 && i < graphics.size() - 1) {
        // This has to come before the references below are taken, since promotion can replace the
        // object held in the slot.
        promoteAt(graphics, i + 1);
        VLDGraphic& a = *graphics[i];
        VLDGraphic& b = *graphics[i + 1];
        auto* bezierA = dynamic_cast<VLDBezier*>(&a);
        auto* bezierB = dynamic_cast<VLDBezier*>(&b);
        const auto* imageA = dynamic_cast<const VLDImage*>(&a);
        if (bezierA && bezierB) {
            if (combineBezier(*bezierA, *bezierB)) {
                // A has absorbed B's line, so B goes and the next graphic moves into its slot.
                graphics.erase(graphics.begin() + static_cast<std::ptrdiff_t>(i + 1));
                promoteAt(graphics, i + 1);
            }
        } else if (bezierB && ((imageA && combineImage(*imageA, *bezierB)) ||
                               (!imageA && checkCropImage(a) &&
                                combineCropImage(dynamic_cast<const VLDCrop&>(a), *bezierB)))) {
            // Here the later graphic survives and slides down to i, which leaves a dangling; it
            // must not be used from here on.
            graphics.erase(graphics.begin() + static_cast<std::ptrdiff_t>(i));
            promoteAt(graphics, i + 1);
        } else if (a.className() == VLDCrop::kClassName && b.className() == VLDCrop::kClassName) {
            if (combineCrops(dynamic_cast<VLDCrop&>(a), dynamic_cast<const VLDCrop&>(b))) {
                graphics.erase(graphics.begin() + static_cast<std::ptrdiff_t>(i + 1));
                promoteAt(graphics, i + 1);
                // Staying at the same i lets a whole row of crops with one clip collapse into the
                // first: with four of them, three passes leave one.
                continue;
            }
        }
        ++i;
    }
}

namespace {

// The typeid test turns away subclasses of VLDTextArea, which a plain dynamic_cast would let
// through.
VLDTextArea* exactTextArea(const Ref<VLDGraphic>& graphic) {
    auto* area = dynamic_cast<VLDTextArea*>(graphic.get());
    return area && typeid(*area) == typeid(VLDTextArea) ? area : nullptr;
}

double bottomEdge(const VLDGraphic& graphic) {
    const platform::Rect bounds = graphic.hiddenBounds();
    return bounds.origin.y + bounds.size.height;
}

bool singleCharacter(const VLDTextArea* area) {
    return area && area->vldContents() && area->vldContents()->length() == 1;
}

// Sums the nominal advance of each character in its own font; characters without a font add
// nothing.
double pdfCaptureCleanupDrawnWidth(const platform::AttributedString& string) {
    double width = 0;
    for (std::size_t i = 0; i < string.length(); ++i)
        if (const Ref<const platform::Font> font = string.attributesAtIndex(i).font())
            width += font->advancementForGlyph(font->glyphForCharacter(string.string()[i])).width;
    return width;
}

} // namespace

// Appends the later areas of the range to the first one and returns it. The first area's contents
// are read without a null check, so they must exist; the run search ensures this by asking for a
// single character there. A lone graphic comes back unchanged.
Ref<VLDGraphic> combineTextWithGraphics(const PDFGraphics& graphics, platform::Range range) {
    VLDTextArea* first = exactTextArea(graphics[range.location]);
    if (!first || range.location + 1 >= graphics.size())
        return graphics[range.location];
    for (std::size_t i = range.location + 1; i < platform::maxRange(range); ++i) {
        const VLDTextArea* next = exactTextArea(graphics[i]);
        if (!next)
            return graphics[range.location];
        // Measured again on each pass, because the first area has grown by the text just appended.
        const platform::Rect last = VLDTextAreaGlyphMeasures(*first).lastGlyphLineFragment();
        const double gap = VLDTextAreaGlyphMeasures(*next).lastGlyphLineFragment().origin.x -
                           (last.origin.x + last.size.width);
        const Ref<const platform::AttributedString> contents = next->vldContents();
        long spaces = 0;
        platform::TextAttributes attributes;
        if (contents && contents->length() > 0)
            attributes = contents->attributesAtIndex(0);
        if (gap > 0 && !attributes.empty()) {
            const double five = pdfCaptureCleanupDrawnWidth(platform::AttributedString(std::string_view("     "), attributes));
            if (five > 1) {
                const double space = five / 5;
                // Rounds the gap to the nearest whole number of spaces. With five spaces 15 wide,
                // one is 3: a gap of 4 gives floor(5.5 / 3) = 1, and a gap of 5 gives floor(6.5 /
                // 3) = 2.
                spaces = static_cast<long>(std::floor((gap + space / 2) / space));
            }
        }
        const Ref<platform::MutableAttributedString> joined = first->vldContents()->mutableCopy();
        // A positive count implies that contents exist, since it needs attributes read from them.
        // The cap of 1000 bounds the padding when areas lie far apart.
        if (spaces > 0)
            joined->appendAttributedString(platform::AttributedString(
                std::u16string(static_cast<std::size_t>(std::min(spaces, 1000L)), u' ') + contents->string(),
                attributes));
        else if (contents)
            joined->appendAttributedString(*contents);
        first->setVLDContentsWithMutableAttributedString(*joined);
    }
    const platform::Rect bounds = first->hiddenBounds();
    // The origin stays and the size is computed anew for the longer text; the bounds derived from
    // the old text are then marked stale.
    first->setHiddenBounds(platform::Rect{bounds.origin, first->requiredSize(1000000)});
    first->setVisibleBoundsValid(false);
    first->setSelectedBoundsValid(false);
    return graphics[range.location];
}

// Builds a new list from the graphics before the run, the combined area and the graphics after the
// run.
PDFGraphics promoteSingleCharTextRunsWithGraphics(const PDFGraphics& graphics, std::size_t runIndex) {
    PDFGraphics made(graphics.begin(), graphics.begin() + static_cast<std::ptrdiff_t>(runIndex));
    const double bottom = bottomEdge(*graphics[runIndex]);
    std::size_t end = runIndex + 1;
    // Each candidate is compared with the first area, not with its neighbour, so small shifts
    // cannot add up. With bottoms at 100, 100.5 and 101.2 the run ends before the third.
    while (end < graphics.size() && exactTextArea(graphics[end]) &&
           std::abs(bottomEdge(*graphics[end]) - bottom) < 1.0)
        ++end;
    if (const Ref<VLDGraphic> combined = combineTextWithGraphics(graphics, {runIndex, end - runIndex}))
        made.push_back(combined);
    made.insert(made.end(), graphics.begin() + static_cast<std::ptrdiff_t>(end), graphics.end());
    return made;
}

PDFGraphics checkForSingleCharTextRunsWithGraphics(PDFGraphics graphics, std::size_t begin) {
    // Iterative: each merge shortens the array, and the search goes on after the merged run.
    for (std::size_t i = begin; i + 3 < graphics.size(); ++i) {
        const VLDTextArea* a = exactTextArea(graphics[i]);
        const VLDTextArea* b = exactTextArea(graphics[i + 1]);
        const VLDTextArea* c = exactTextArea(graphics[i + 2]);
        if (!singleCharacter(a) || !singleCharacter(b) || !singleCharacter(c))
            continue;
        const double bottom = bottomEdge(*a);
        if (std::abs(bottomEdge(*b) - bottom) >= 1.0 || std::abs(bottomEdge(*c) - bottom) >= 1.0)
            continue;
        // The list is replaced here, so a, b and c must not be used afterwards. The merged area
        // sits at i, and the loop's increment steps past it.
        graphics = promoteSingleCharTextRunsWithGraphics(graphics, i);
    }
    return graphics;
}
