/*
 * Turns a text area into other kinds of graphic and answers questions about its text for libraries
 * and document statistics. convertToClass is the entry: it first takes what the base class offers,
 * then builds a line, rectangle or rotated rectangle from the box, or hands the text to
 * VLDTextAreaConversion. That class lays the text out, makes a path for each visible glyph and
 * overline bar, and then either groups the paths or joins them with the box. Glyph paths are made
 * unstretched and unturned, and only the grouping step applies the text's stretch and turn
 * afterwards. An empty result means that no conversion took place.
 */
#include "text/VLDTextAreaConversion.h"

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaTurn.h"

#include "annotations/VLDAnnotation.h"
#include "attributes/VLDArrow.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "foundation/VLDAffineTrans.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGroup.h"
#include "model/VLDJoin.h"
#include "shapes/VLDBezier.h"
#include "shapes/VLDContinuousBezier.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/GlyphOutline.h"
#include "platform/LayoutManager.h"
#include "platform/SpellChecker.h"
#include "platform/TextAttributes.h"

#include <cmath>
#include <cstdio>

using platform::Ref;

namespace {

using Graphics = std::vector<Ref<VLDGraphic>>;

// A stroke width this small draws no outline.
constexpr double kNoStrokeWidth = 0.001;
// Stroke widths are a percentage of the point size.
constexpr double kStrokePercent = 100;
// A stretch factor this close to 1 (or to 0) leaves the box as it is.
constexpr double kStretchEpsilon = 0.0001;
// The even-odd rule, so the glyphs of a join show as holes in its box.
constexpr unsigned kEvenOddWindingRule = 1;

bool isPathClass(std::string_view className) {
    return className == VLDBezier::kClassName || className == VLDContinuousBezier::kClassName;
}

// A name other than the continuous class yields a plain bezier, so callers check with isPathClass
// first or pass a known class.
Ref<VLDBezier> newPathGraphic(std::string_view className) {
    if (className == VLDContinuousBezier::kClassName)
        return platform::make<VLDContinuousBezier>();
    return platform::make<VLDBezier>();
}

// Every straight segment becomes a cubic with its controls on the segment, so the outline edits as curves.
Ref<platform::BezierPath> curvedPath(const platform::BezierPath& path) {
    const Ref<platform::BezierPath> curved = platform::BezierPath::path();
    platform::Point current{};
    platform::Point start{};
    // Room for three points is needed because a curve element fills two controls and an end; moves
    // and lines fill only the first.
    platform::Point points[3];
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i, points)) {
        case platform::PathElement::moveTo:
            curved->moveTo(points[0]);
            current = start = points[0];
            break;
        case platform::PathElement::lineTo: {
            const platform::Point end = points[0];
            // The controls sit at one third and two thirds of the segment, which keeps it
            // straight. From (0,0) to (9,3) they are (3,1) and (6,2).
            curved->curveTo(
                end, {current.x + (end.x - current.x) / 3, current.y + (end.y - current.y) / 3},
                {current.x + 2 * (end.x - current.x) / 3, current.y + 2 * (end.y - current.y) / 3});
            current = end;
            break;
        }
        case platform::PathElement::curveTo:
            // The element lists its controls first and its end last, while curveTo takes the end
            // first, hence the changed order.
            curved->curveTo(points[2], points[0], points[1]);
            current = points[2];
            break;
        case platform::PathElement::closePath:
            curved->closePath();
            // Closing returns the pen to the start of the subpath, so a line that follows without
            // a move gets its controls measured from the right point. The closing edge itself
            // stays with closePath and gains no controls.
            current = start;
            break;
        }
    }
    return curved;
}

// Fill in the glyph's colour; a stroke width adds a line in the stroke colour, and a positive one drops
// the fill, as text draws it.
Ref<const VLDGraphicStyle> glyphStyle(const VLDGraphic& graphic, const platform::TextAttributes& attributes,
                                      double pointSize) {
    // Starts from the new graphic's own style, so settings not touched here keep that graphic's
    // values.
    const Ref<VLDMutableGraphicStyle> style =
        VLDMutableGraphicStyle::withGraphicStyle(*graphic.graphicStyle());
    Ref<const platform::Color> fill = attributes.color(platform::kForegroundColorAttributeName);
    if (!fill)
        fill = platform::Color::black();
    style->setFillColor(fill);
    style->setDrawsFill(true);
    const platform::AttributeValue* stroke = attributes.find(platform::kStrokeWidthAttributeName);
    const double s = stroke ? stroke->number() : 0;
    // The width is compared by size, since negative widths are meaningful; near zero, or with no
    // attribute, the glyph is only filled.
    if (std::fabs(s) < kNoStrokeWidth) {
        style->setDrawsLine(false);
    } else {
        // The sign chooses between outline only and outline with fill. At 24 points, a width of 3
        // gives a 0.72 point line without fill, and -3 gives the same line with the fill kept.
        if (s > 0)
            style->setDrawsFill(false);
        style->setLineWidth(pointSize * std::fabs(s) / kStrokePercent);
        const Ref<const platform::Color> line = attributes.color(platform::kStrokeColorAttributeName);
        // Without a stroke colour the line takes the text colour, which is black if that is
        // missing too.
        style->setLineColor(line ? line : fill);
        style->setDrawsLine(true);
    }
    return VLDGraphicStyle::withGraphicStyle(*style);
}

} // namespace

bool VLDTextArea::acceptsConvertToClass(std::string_view className) const {
    // Text under edit is refused before the base class is even asked, so no conversion starts
    // while an editor is open.
    if (isBeingEdited())
        return false;
    return VLDGraphic::acceptsConvertToClass(className) || className == VLDLine::kClassName ||
           isPathClass(className) || className == VLDJoin::kClassName;
}

// Const, so the text area itself is left alone; the caller gets new graphics and does the
// replacing. The base class goes first, and the branches below run only when it returns nothing.
std::vector<Ref<VLDGraphic>> VLDTextArea::convertToClass(std::string_view className) const {
    if (Graphics base = VLDGraphic::convertToClass(className); !base.empty())
        return base;
    const platform::Rect box = hiddenBounds();
    if (className == VLDLine::kClassName) {
        // Along the top edge of the box; the text is what shows, so the line draws no stroke.
        const Ref<VLDLine> line =
            VLDLine::defaultLine(box.origin, {box.origin.x + box.size.width, box.origin.y});
        line->setArrow(VLDArrow::sharedDefaultDefault());
        // Styles are changed by copying to a mutable one and setting a new style back, so a style
        // shared with other graphics is not altered.
        if (const Ref<const VLDGraphicStyle> style = line->graphicStyle()) {
            const Ref<VLDMutableGraphicStyle> quiet = VLDMutableGraphicStyle::withGraphicStyle(*style);
            quiet->setDrawsLine(false);
            line->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*quiet));
        }
        // The text survives as an annotation on the new shape, as it does for the two rectangles
        // below.
        line->setAnnotation(annotationEquivalent());
        return {line};
    }
    if (className == VLDRectangle::kClassName) {
        const Ref<VLDRectangle> rectangle = platform::make<VLDRectangle>();
        rectangle->setGradientFill(gradientFill());
        rectangle->setGraphicPattern(graphicPattern());
        rectangle->setGraphicStyle(graphicStyle());
        rectangle->setAnnotation(annotationEquivalent());
        rectangle->bezCreateWithRect(box);
        return {rectangle};
    }
    if (className == VLDRotatedRect::kClassName) {
        const Ref<VLDRotatedRect> rotated = platform::make<VLDRotatedRect>();
        // This shape is described by centre, size and angle instead of an origin. A box at (10,20)
        // sized 100 by 40 gets its centre at (60,40).
        rotated->setCenterRotatedRect(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        rotated->setWidthRotatedRect(box.size.width);
        rotated->setHeightRotatedRect(box.size.height);
        rotated->setAngleRotatedRect(0);
        rotated->setGradientFill(gradientFill());
        rotated->setGraphicPattern(graphicPattern());
        rotated->setGraphicStyle(graphicStyle());
        rotated->setAnnotation(annotationEquivalent());
        // The path is built last, from the centre, size and angle set above.
        rotated->bezCreate();
        return {rotated};
    }
    if (isPathClass(className)) {
        const VLDTextAreaConversion conversion(*this);
        const Graphics glyphs = conversion.convertToBezierClass(className);
        // Text that is empty or all blanks yields no paths, and the conversion then returns
        // nothing rather than an empty group.
        return glyphs.empty() ? Graphics() : conversion.groupPaths(glyphs);
    }
    if (className == VLDJoin::kClassName) {
        const VLDTextAreaConversion conversion(*this);
        // A join is built from plain beziers whatever else the text could become, because the
        // caller named only the join and not a path class.
        const Graphics glyphs = conversion.convertToBezierClass(VLDBezier::kClassName);
        return glyphs.empty() ? Graphics() : conversion.joinPaths(glyphs);
    }
    return {};
}

std::vector<Ref<VLDGraphic>>
VLDTextAreaConversion::convertToBezierClass(std::string_view className,
                                            std::vector<std::size_t>* characters) const {
    // The graphics and the optional character list grow in step: each push to made has a matching
    // push to characters, so equal indexes belong together.
    Graphics made;
    if (!area.contents || area.contents->length() == 0)
        return made;
    const platform::Point origin = area.hiddenBounds().origin;
    // The glyph positions hold for this layout, so all reading of glyphs, lines and bars happens
    // inside the callback; only finished graphics leave it.
    area.withDrawingLayout(area.contents, [&](platform::LayoutManager& layout,
                                              platform::TextContainer& container) {
        const platform::Range glyphs = layout.glyphRangeForTextContainer(container);
        const std::vector<platform::LineFragment>& lines = layout.lineFragments();
        for (std::size_t g = glyphs.location; g < platform::maxRange(glyphs); ++g) {
            const platform::PlacedGlyph& placed = layout.glyphAtIndex(g);
            // Glyph 0 is passed over unless it is marked missing, in which case its outline is
            // still drawn. The line index is checked here because it is used to subscript lines
            // below.
            if ((placed.glyph == 0 && !placed.missing) || placed.lineFragmentIndex >= lines.size())
                continue;
            // Without a font there is neither an outline nor a point size for the stroke, so this
            // glyph is reported and the rest go on.
            if (!placed.font) {
                std::fputs("glyph font error\n", stderr);
                continue;
            }
            const platform::Rect& line = lines[placed.lineFragmentIndex].rect;
            // The three offsets add up: box in the drawing, line in the box, glyph in the line.
            const platform::Point at{origin.x + line.origin.x + placed.location.x,
                                     origin.y + line.origin.y + placed.location.y};
            const Ref<platform::BezierPath> outline = platform::placedGlyphOutline(placed);
            // A blank glyph has an empty outline.
            if (!outline || outline->elementCount() < 2)
                continue;
            const Ref<platform::BezierPath> path = curvedPath(*outline);
            // The font's y grows upward, the drawing's downward.
            platform::AffineTransform place = platform::AffineTransform::scaling(1, -1);
            place.appendTransform(platform::AffineTransform::translation(at.x, at.y));
            path->transformUsing(place);
            const Ref<VLDBezier> graphic = newPathGraphic(className);
            graphic->setBezPath(path);
            // Attributes are looked up by character and not by glyph index, since ligatures and
            // the like make the two differ.
            graphic->setGraphicStyle(glyphStyle(
                *graphic, area.contents->attributesAtIndex(placed.characterIndex), placed.font->pointSize()));
            finishConvertedGraphic(*graphic);
            made.push_back(graphic);
            if (characters)
                characters->push_back(placed.characterIndex);
        }
        // The overline bars come after the glyphs, as plain filled paths in their run's colour.
        for (const VLDTextArea::OverlineBar& bar : area.overlineBars(layout, container)) {
            const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
            graphic->setBezPath(platform::BezierPath::pathWithRect(bar.rect));
            const Ref<VLDMutableGraphicStyle> style =
                VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
            style->setFillColor(bar.color ? bar.color : platform::Color::black());
            style->setDrawsFill(true);
            style->setDrawsLine(false);
            graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*style));
            finishConvertedGraphic(*graphic);
            made.push_back(graphic);
            // Bars belong to a run and not to one character, so a marker fills their place and
            // keeps the two lists equally long.
            if (characters)
                characters->push_back(kNoCharacter);
        }
    });
    return made;
}

// Serves glyphs and bars alike. The document is set before the tag is made, and without a document
// the graphic stays untagged.
void VLDTextAreaConversion::finishConvertedGraphic(VLDGraphic& graphic) const {
    graphic.setGraphicDocument(area.graphicDocument());
    if (GraphicDocument* document = area.graphicDocument())
        document->createTagForGraphic(graphic);
    // The text's shadow on each piece, spread fully, so the pieces together cast the text's shadow.
    if (const Ref<const VLDShadow>& shadow = area.graphicShadow()) {
        // The shadow is changed on a copy, which leaves the text's own shadow as it was.
        const Ref<VLDMutableShadow> copy = VLDMutableShadow::withShadow(*shadow);
        copy->setBloomFraction(1.0);
        copy->setEdgeFraction(1.0);
        copy->setShadowLinewidthOverlap(1.0);
        graphic.setGraphicShadow(copy);
    }
    graphic.didChange();
}

Ref<VLDRectangle> VLDTextAreaConversion::boxRectangle() const {
    const Ref<VLDRectangle> box = platform::make<VLDRectangle>();
    // Loading carries over the text's attributes but builds no path, so each caller must still
    // call bezCreateWithRect.
    box->loadWithVLDGraphic(area);
    box->setGraphicDocument(area.graphicDocument());
    if (GraphicDocument* document = area.graphicDocument())
        document->createTagForGraphic(*box);
    return box;
}

std::vector<Ref<VLDGraphic>>
VLDTextAreaConversion::groupPaths(const std::vector<Ref<VLDGraphic>>& graphics) const {
    const Ref<VLDGroup> group = platform::make<VLDGroup>();
    const Ref<const VLDGraphicStyle> style = area.graphicStyle();
    // An invisible box would only add an empty piece to the group, so it is made only when fill,
    // line, gradient or pattern shows.
    const bool drawsBox = (style && (style->drawsFill() || style->drawsLine())) || area.gradientFillIsOn() ||
                          area.patternIsOn();
    if (drawsBox) {
        const Ref<VLDRectangle> box = boxRectangle();
        // The box has just loaded the text's attributes, so its shadow is set back to the default.
        box->setGraphicShadow(VLDShadow::sharedDefaultDefault());
        platform::Rect bounds = area.hiddenBounds();
        // The group is stretched again below, so the box starts unstretched.
        if (area.stretch) {
            const platform::AffineTransformStruct& m = area.stretch->transformStruct();
            // Dividing first cancels the later stretch: a box 200 wide with a factor of 2 enters
            // the group 100 wide and leaves it 200 wide. The absolute value keeps a mirrored
            // text's width positive, and a factor near 0 is skipped because it cannot be divided
            // by.
            if (std::fabs(m.m11 - 1) > kStretchEpsilon && std::fabs(m.m11) > kStretchEpsilon)
                bounds.size.width /= std::fabs(m.m11);
            if (std::fabs(m.m22 - 1) > kStretchEpsilon && std::fabs(m.m22) > kStretchEpsilon)
                bounds.size.height /= std::fabs(m.m22);
        }
        box->bezCreateWithRect(bounds);
        group->groupAddGraphic(box);
    }
    for (const Ref<VLDGraphic>& graphic : graphics)
        group->groupAddGraphic(graphic);
    // Box and glyphs are scaled together, and only after all have been added, so they keep their
    // places relative to each other.
    if (area.stretch)
        group->scaleGroupGraphics(*area.stretch, area.visibleBounds().origin, false);
    group->setGraphicDocument(area.graphicDocument());
    group->generateAllBounds();
    group->assignGroupEdit(kGroupEditFixed);
    group->setGroupEditInEffect(kGroupEditFixed);
    group->didChange();
    // The turn comes after the bounds are generated and the stretch is applied, because the text
    // is stretched first and turned second. Swapping the two would skew the result when the
    // factors differ.
    if (VLDTextAreaTurn(area).isTurned()) {
        VLDAffineTrans pivot(VLDTextAreaTurn(area).rotateTransform());
        pivot.setPurePivotRotation(true);
        group->transformGraphicAndGradientFill(pivot, true);
        group->didChange();
    }
    return {group};
}

std::vector<Ref<VLDGraphic>>
VLDTextAreaConversion::joinPaths(const std::vector<Ref<VLDGraphic>>& graphics) const {
    const Ref<VLDJoin> join = platform::make<VLDJoin>();
    const Ref<VLDRectangle> box = boxRectangle();
    box->bezCreateWithRect(area.hiddenBounds());
    join->groupAddGraphic(box);
    // This changes the graphics passed in: each loses its fill and is then held by the join, so
    // they should not be reused elsewhere.
    for (const Ref<VLDGraphic>& graphic : graphics) {
        const Ref<VLDMutableGraphicStyle> unfilled =
            VLDMutableGraphicStyle::withGraphicStyle(*graphic->graphicStyle());
        unfilled->setDrawsFill(false);
        graphic->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*unfilled));
        join->groupAddGraphic(graphic);
    }
    // Loading gives the join the text's own look, so it must come before the gradient, pattern and
    // style changes below, which it would otherwise overwrite.
    join->loadWithVLDGraphic(area);
    // The join needs a plain colour fill, so a gradient or pattern taken over from the text is
    // replaced.
    if (join->gradientFillIsOn())
        join->setGradientFill(platform::make<VLDGradientFill>());
    if (join->patternIsOn())
        join->setGraphicPattern(VLDPattern::sharedDefaultDefault());
    const Ref<VLDMutableGraphicStyle> holes = VLDMutableGraphicStyle::withGraphicStyle(*join->graphicStyle());
    holes->setDrawsLine(false);
    // Fill is forced on even when the text's box draws none, since holes can only show in a filled
    // shape. Under even-odd, a point in the box but outside the glyphs is enclosed once and
    // filled; inside a glyph it is enclosed twice and left open.
    holes->setDrawsFill(true);
    holes->setVLDWindingRule(kEvenOddWindingRule);
    join->setGraphicStyle(VLDGraphicStyle::withGraphicStyle(*holes));
    join->setGraphicDocument(area.graphicDocument());
    join->generateAllBounds();
    join->assignGroupEdit(kGroupEditFixed);
    join->setGroupEditInEffect(kGroupEditFixed);
    join->didChange();
    return {join};
}

// ---- Libraries and document statistics

namespace {

// Texts shorter than this go into libraries as outlines.
constexpr std::size_t kLibraryTextLength = 6;
// Texts up to this length are counted in characters whatever their words.
constexpr std::size_t kCharacterMetricLength = 20;
// A longer text is counted in words once it has more than this many.
constexpr std::int64_t kWordMetricWords = 10;

} // namespace

bool VLDTextArea::requiresLibraryConversion() const {
    // Five characters ask for conversion and six do not. An empty text also answers yes, although
    // convertForLibrary then finds no outlines.
    return contents && contents->length() < kLibraryTextLength;
}

Ref<VLDGraphic> VLDTextArea::convertForLibrary() const {
    // The glyph paths come grouped (with the box when it draws), so a text of several glyphs is one
    // graphic.
    const Graphics made = convertToClass(VLDBezier::kClassName);
    // Null tells the caller that no single graphic could be made, as happens for a text of blanks
    // only.
    return made.size() == 1 ? made.front() : nullptr;
}

bool VLDTextArea::hasContent(std::int32_t kind) const {
    return kind == kContentMetricChars || kind == kContentMetricWords;
}

std::int32_t VLDTextArea::primaryContentMetric() const {
    const std::size_t length = contents ? contents->length() : 0;
    // The word count is worked out only for texts longer than this, which spares short texts the
    // spell checker; no contents counts as length 0.
    if (length <= kCharacterMetricLength)
        return kContentMetricChars;
    // The limit itself still counts in characters: 30 characters in 10 words give characters, and
    // in 11 words give words.
    return platform::SpellChecker::countWordsInString(contents->string()) > kWordMetricWords
               ? kContentMetricWords
               : kContentMetricChars;
}

double VLDTextArea::metricForContent(std::int32_t kind) const {
    if (!contents)
        return 0;
    // The figure is counted afresh on each call. A kind other than words or characters gives 0, in
    // line with hasContent, which refuses it.
    if (kind == kContentMetricWords)
        return static_cast<double>(platform::SpellChecker::countWordsInString(contents->string()));
    if (kind == kContentMetricChars)
        return static_cast<double>(contents->length());
    return 0;
}
