// The text a path carries, in SVG: a block of positioned lines, or one character per run along the path,
// each placed and turned explicitly (no text-on-path element), with a vector shadow as a recoloured,
// shifted copy.

#include "exchange/svg/writer/VLDTextSVG.h"

#include "annotations/VLDAnnoContainer.h"
#include "annotations/VLDAnnotation.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDShadow.h"
#include "exchange/svg/VLDXMLElement.h"
#include "exchange/svg/writer/VLDSVGStyles.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDNumberStrings.h"
#include "foundation/VLDProgramFonts.h"

#include "platform/AffineTransform.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/TextStorage.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::AttributedString;
using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;

namespace {

// Blocks turned this little (degrees) are written unturned.
constexpr double kSmallestWrittenBlockTurn = 1.5;

// The job borrows the annotation and the context by reference, so it must not outlive them; it
// shares ownership of the text alone. Layout comes from the annotation's stores while colours and
// fonts come from this text, so both must number their characters alike.
struct AnnotationJob {
    const VLDAnnotation& annotation;
    // The text written: the annotation's, or its shadow-coloured copy.
    Ref<const AttributedString> text;
    const SVGWriteContext& context;
};

// Names and values are two parallel lists matched by index, so both are read, extended by one and
// written back together. An existing attribute of the same name is not looked for: a second call
// would append a duplicate rather than replace the value.
void annotationSVGAddAttribute(VLDXMLElement& element, const std::string& name, std::string value) {
    std::vector<std::string> names = element.attributeNames();
    std::vector<std::string> values = element.attributeValues();
    names.push_back(name);
    values.push_back(std::move(value));
    element.setAttributeNames(std::move(names));
    element.setAttributeValues(std::move(values));
}

Ref<VLDXMLElement> annotationSVGGroupWithID(const std::string& id) {
    auto group = platform::make<VLDXMLElement>("g");
    group->setAttributeNames({"id"});
    group->setAttributeValues({id});
    group->setUseNewlines(true);
    return group;
}

// Looks at the first layout manager's first text container and nothing further. Answers null when
// either list is empty or the container is of another class. The pointer is borrowed from the
// store, so it must not be kept longer than the store's layout.
const VLDAnnoContainer* containerOfStore(const platform::TextStorage& store) {
    if (store.layoutManagers().empty() || store.layoutManagers().front()->textContainers().empty())
        return nullptr;
    return dynamic_cast<const VLDAnnoContainer*>(
        store.layoutManagers().front()->textContainers().front().get());
}

// What the annotation writes: its text; a dimension's plain text takes the formatting its one run laid
// out with.
Ref<const AttributedString> svgAnnotateText(const VLDAnnotation& annotation) {
    const Ref<const AttributedString> text = annotation.annotateText();
    // The substitution needs a dimension, non-empty text, exactly one store and no attributes on
    // the first character; that character stands for the whole text. A null text is passed
    // through, so callers have to test for it.
    if (!annotation.isDimensionAnnotation() || !text || text->length() == 0 ||
        annotation.textStores().size() != 1 || !text->attributesAtIndex(0).empty())
        return text;
    return annotation.textStores().front()->contents();
}

std::string svgAnnotTypeForID(const VLDAnnotation& annotation) {
    return annotation.isDimensionAnnotation() ? "dimension" : "annotation";
}

// The lines of a block, each a positioned span placed as the run's container holds it unturned.
std::vector<VLDTSpan> layoutBlockSpans(const AnnotationJob& job) {
    std::vector<VLDTSpan> spans;
    const std::vector<Ref<platform::TextStorage>>& stores = job.annotation.textStores();
    if (stores.empty() || stores.front()->length() == 0 || stores.front()->layoutManagers().empty())
        return spans;
    platform::LayoutManager& layout = *stores.front()->layoutManagers().front();
    const VLDAnnoContainer* container = containerOfStore(*stores.front());
    // Without a container there is no origin to place lines by. The empty result makes
    // spansElement answer null, and no text is written.
    if (!container)
        return spans;
    // Line fragments are measured inside the container, so its origin is added to each. With the
    // container at (100, 50), a fragment at (0, 14) and the first glyph at (0, 11) in it, the line
    // starts at (100, 75).
    const Point origin = container->containerRect().origin;
    const Range glyphs = layout.glyphRangeForTextContainer(*container);
    std::size_t b = glyphs.location;
    while (b < platform::maxRange(glyphs)) {
        Range lineGlyphs;
        Rect fragment = layout.lineFragmentRectForGlyphAtIndex(b, &lineGlyphs);
        // An empty line range would give an empty span, so the loop stops there and keeps the
        // lines found so far.
        if (lineGlyphs.length == 0)
            break;
        Range actual;
        const Range characters = layout.characterRangeForGlyphRange(lineGlyphs, &actual);
        fragment.origin.x += origin.x;
        fragment.origin.y += origin.y;
        const Point p = layout.locationForGlyphAtIndex(b);
        VLDTSpan span;
        span.range = characters;
        span.rectTSpan = fragment;
        span.rawActualLayoutManagerStartPoint = {fragment.origin.x + p.x, fragment.origin.y + p.y};
        span.positionAppliesTSpan = true;
        // The glyphs are recorded from the store's own contents, not from the job's text, because
        // the character range was measured in that store.
        svgRecordTextGlyphs(*stores.front()->contents(), characters, job.context);
        spans.push_back(span);
        // Moves on to the first glyph after this line. The lower bound of b + 1 guarantees
        // progress, so the loop ends even if the actual range comes back empty or ends at or
        // before b.
        b = std::max(b + 1, platform::maxRange(actual));
    }
    return spans;
}

// One span per character run, turned with its container.
std::vector<VLDTSpan> layoutIndividualSpans(const AnnotationJob& job) {
    std::vector<VLDTSpan> spans;
    const std::vector<Ref<platform::TextStorage>>& stores = job.annotation.textStores();
    for (std::size_t i = 0; i < stores.size(); ++i) {
        VLDTSpan span;
        // Store i holds the run for character i of the text, so the span's range refers to the
        // job's text and not to the store, where the character has index 0.
        span.range = platform::makeRange(i, 1);
        span.positionAppliesTSpan = true;
        span.rotationApplies = true;
        const VLDAnnoContainer* container = containerOfStore(*stores[i]);
        if (container) {
            span.rectTSpan = container->containerRect();
            span.rotationDegrees = container->containerDegrees();
            // The box as deep as the run's baseline lies in it, so that its bottom-left corner raised by
            // the descender is where the screen puts the letter.
            platform::LayoutManager& layout = *stores[i]->layoutManagers().front();
            if (stores[i]->length() > 0 && layout.numberOfGlyphs() > 0) {
                const Rect fragment = layout.lineFragmentRectForGlyphAtIndex(0);
                const Point p = layout.locationForGlyphAtIndex(0);
                // The font is read from the job's text at the same index as the store. When that
                // text is null, too short or has no font there, the default font supplies the
                // descender.
                const platform::AttributeValue* fontValue =
                    job.text && i < job.text->length()
                        ? job.text->attributeAtIndex(platform::kFontAttributeName, i)
                        : nullptr;
                Ref<const platform::Font> font = fontValue ? fontValue->font() : nullptr;
                if (!font)
                    font = defaultFont();
                // A descender counts as negative below the baseline. With the fragment at 0, the
                // baseline at 12 and a descender of -3, the height is 15; raising the bottom by 3
                // gives the baseline at 12 again.
                span.rectTSpan.size.height = fragment.origin.y + p.y - (font ? font->descender() : 0);
                // The letter's start across its run, turned with it: the corner the letter turns about
                // moves there.
                const Point across = AffineTransform::rotationByDegrees(span.rotationDegrees)
                                         .transformPoint({fragment.origin.x + p.x, 0});
                span.rectTSpan.origin.x += across.x;
                span.rectTSpan.origin.y += across.y;
                svgRecordTextGlyphs(*stores[i]->contents(), platform::makeRange(0, 1), job.context);
            }
        }
        // A span is added even for a store without a container or glyphs, which keeps span i in
        // step with character i.
        spans.push_back(span);
    }
    return spans;
}

// One "text" element "<id>_text" of the spans: the first gives its attributes, each a child.
Ref<VLDXMLElement> contourTextWithSpans(std::vector<VLDTSpan>& spans, const std::string& id,
                                        const AnnotationJob& job) {
    if (spans.empty() || !job.text)
        return nullptr;
    const SVGWriteContext& context = job.context;
    auto element = platform::make<VLDXMLRunsElement>("text");
    std::vector<std::string> names{"id", "xml:space"}, values{id + "_text", "preserve"};
    const Ref<VLDMutableGraphicStyle> own = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
    VLDTSpan& first = spans.front();
    const bool position = first.positionAppliesTSpan;
    // The first span fills the attributes shared by the whole text element. Its position is
    // switched off meanwhile so that it does not count as shared, and is put back before the loop,
    // where the same span is written again as a child with its own place.
    first.positionAppliesTSpan = false;
    first.tSpanLoadAttributeNames(names, values, nullptr, nullptr, *own, context);
    first.positionAppliesTSpan = position;
    const VLDGraphicStyle* kept = context.svgParentStyle;
    // Children are now written against the style just loaded for the text element. The field
    // changes although the context is const, and it points to a local object, so it has to be
    // reset before this function returns.
    context.svgParentStyle = own.get();
    for (VLDTSpan& span : spans) {
        // Each span starts from a fresh style, so nothing set for one child carries over to the
        // next.
        const Ref<VLDMutableGraphicStyle> work = VLDMutableGraphicStyle::withGraphicStyle(VLDGraphicStyle());
        if (Ref<VLDXMLElement> child = tspanElementForSpan(span, names, values, *job.text, *work, context)) {
            child->setParent(element.get());
            element->children().push_back(child);
        }
    }
    context.svgParentStyle = kept;
    // With no child written there is nothing to show, so the caller gets null instead of an empty
    // text element.
    if (element->children().empty())
        return nullptr;
    element->setAttributeNames(std::move(names));
    element->setAttributeValues(std::move(values));
    element->setUseNewlines(true);
    return element;
}

const VLDAnnoContainer* blockContainer(const VLDAnnotation& annotation) {
    return annotation.textStores().size() == 1 ? containerOfStore(*annotation.textStores().front()) : nullptr;
}

// The block's turn about its container's origin; none for a small one.
std::optional<AffineTransform> blockTransform(const VLDAnnotation& annotation) {
    const VLDAnnoContainer* container = blockContainer(annotation);
    // A turn of exactly 1.5 degrees is still left out, while 1.6 and -1.6 are written. The negated
    // comparison also rejects a turn that is not a number.
    if (!container || !(std::fabs(container->containerDegrees()) > kSmallestWrittenBlockTurn))
        return std::nullopt;
    const Point o = container->containerRect().origin;
    // Each later step acts on a point before the earlier ones: it is moved by -o, turned, then
    // moved back. With o at (10, 20) and a turn of 90 degrees, (15, 20) goes to (5, 0), (0, 5) and
    // then (10, 25), while o itself stays put.
    AffineTransform turn = AffineTransform::translation(o.x, o.y);
    turn.rotateByDegrees(container->containerDegrees());
    turn.translateBy(-o.x, -o.y);
    return turn;
}

std::string transformText(const AffineTransform& transform) {
    const platform::AffineTransformStruct m = transform.transformStruct();
    return svgMatrixTransformString(&m, numberStringPrecision());
}

Ref<VLDXMLElement> spansElement(std::vector<VLDTSpan> spans, const std::string& id, const AnnotationJob& job,
                                bool block) {
    if (spans.empty() || !job.text)
        return nullptr;
    // A line whose formatting changes midway becomes several spans here, so that each has one set
    // of attributes. The job's text decides the cuts, so a recoloured copy is split by its own
    // runs.
    spans = splitTSpansByAttributeRuns(spans, *job.text);
    Ref<VLDXMLElement> result = contourTextWithSpans(spans, id, job);
    if (!result)
        return nullptr;
    bool hasShadow = false;
    // Grouping works on a copy, so the filter below still gets the first of the spans that were
    // written. The grouping call has to be evaluated first in the condition, since it is what sets
    // hasShadow.
    std::vector<VLDTSpan> grouped = spans;
    if (!groupTSpansForTextElements(grouped, &hasShadow, job.context.profile) && hasShadow &&
        svgProfileAllowsFilters(job.context.profile))
        addTSpanShadowFilter(*result, spans.front(), job.context.getSVGDefs(), id,
                             job.annotation.enclosingRect());
    // Only a block is turned as a whole; individual characters already carry their rotation in
    // their spans, and a transform here would turn them twice.
    if (block)
        if (const std::optional<AffineTransform> turn = blockTransform(job.annotation))
            annotationSVGAddAttribute(*result, "transform", transformText(*turn));
    return result;
}

Ref<VLDXMLElement> annotationSVGTextElement(const AnnotationJob& job, const std::string& id) {
    const std::size_t runs = job.annotation.textStores().size();
    if (runs == 0)
        return nullptr;
    // A single store is laid out as a block of lines; two or more mean one character each.
    if (runs == 1)
        return spansElement(layoutBlockSpans(job), id, job, true);
    return spansElement(layoutIndividualSpans(job), id, job, false);
}

// Where a vector shadow puts the block: its matrix about the container's origin, the offset, the pivot.
AffineTransform blockShadowTransform(const VLDAnnotation& annotation, const VLDShadow& shadow) {
    const VLDAnnoContainer* container = blockContainer(annotation);
    const Point o = container ? container->containerRect().origin : Point{};
    const bool matrix = shadow.shadowAffineMatrixActive();
    // Appended steps act in the order written, unlike those in blockTransform. Without a matrix
    // the two moves by o cancel and the plain shift remains. With a matrix that doubles, o at (10,
    // 20) and a shift of (3, 4), (12, 20) goes to (2, 0), (4, 0), (14, 20) and (17, 24), before
    // the pivot is added.
    AffineTransform result = AffineTransform::translation(-o.x, -o.y);
    if (matrix)
        result.appendTransform(AffineTransform(shadow.shadowTransformStruct()));
    result.appendTransform(AffineTransform::translation(o.x, o.y));
    const Point shift = shadow.shadowShift();
    result.appendTransform(AffineTransform::translation(shift.x, shift.y));
    if (matrix && !annotation.textStores().empty()) {
        const Point pivot = shadow.pivotPointWithTextStore(*annotation.textStores().front()->contents());
        result.appendTransform(AffineTransform::translation(pivot.x, pivot.y));
    }
    return result;
}

// The vector shadow's copy: the text in the shadow colour, moved where the shadow falls.
Ref<VLDXMLElement> shadowElement(const VLDAnnotation& annotation, const VLDShadow& shadow,
                                 const std::string& id, const SVGWriteContext& context) {
    const Ref<const AttributedString> text = svgAnnotateText(annotation);
    if (!text)
        return nullptr;
    // Recolouring works on a copy, because the annotation's own text is written after the shadow
    // and must keep its colours.
    const Ref<platform::MutableAttributedString> coloured = text->mutableCopy();
    recolourTextForShadow(*coloured,
                          shadow.shadowColor() ? *shadow.shadowColor() : *VLDShadow::defaultShadowColor());
    const AnnotationJob job{annotation, coloured, context};
    const std::size_t runs = annotation.textStores().size();
    if (runs == 0)
        return nullptr;
    if (runs == 1) {
        Ref<VLDXMLElement> element = spansElement(layoutBlockSpans(job), id, job, true);
        if (!element)
            return nullptr;
        // Any transform found here is the block's turn. It moves to the wrapping group, and the
        // text element takes the shadow's placement instead. SVG applies the inner transform
        // first, so in a block turned by 90 degrees a shift of (5, 0) ends up as (0, 5).
        const std::optional<std::string> former = element->attributeValueWithName("transform");
        std::vector<std::string> names = element->attributeNames();
        std::vector<std::string> values = element->attributeValues();
        const std::string placed = transformText(blockShadowTransform(annotation, shadow));
        bool replaced = false;
        for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
            if (names[i] == "transform") {
                values[i] = placed;
                replaced = true;
            }
        if (!replaced) {
            names.push_back("transform");
            values.push_back(placed);
        }
        element->setAttributeNames(std::move(names));
        element->setAttributeValues(std::move(values));
        // The offset applies inside the block's turn, which the wrapper carries.
        Ref<VLDXMLElement> group = annotationSVGGroupWithID(id + "_transform");
        if (former)
            annotationSVGAddAttribute(*group, "transform", *former);
        group->children().push_back(element);
        return group;
    }
    std::vector<VLDTSpan> spans = layoutIndividualSpans(job);
    const Point shift = shadow.shadowShift();
    // The shift is split into length and angle so that each character's rotation can be added to
    // the angle. A shift of (3, 4) has length 5; for a character turned by 90 degrees it becomes
    // (-4, 3). A zero shift has length 0 and moves nothing, whatever the angle.
    const double r = std::hypot(shift.x, shift.y);
    const double a = angleOfVector(shift.x, shift.y);
    // The offset turns with each character.
    for (VLDTSpan& span : spans) {
        const double theta = normalizedAngle(span.rotationDegrees * std::numbers::pi / 180 + a);
        span.rectTSpan.origin.x += r * std::cos(theta);
        span.rectTSpan.origin.y += r * std::sin(theta);
    }
    return spansElement(std::move(spans), id, job, false);
}

} // namespace

// Writes the text alone, without group or vector shadow copy. The answer is null when there are no
// stores, no text or no span that yields an element, so callers must test it before adding it.
Ref<VLDXMLElement> svgAnnotationTextElementRootID(const VLDAnnotation& annotation, const std::string& id,
                                                  const SVGWriteContext& context) {
    const AnnotationJob job{annotation, svgAnnotateText(annotation), context};
    return annotationSVGTextElement(job, id);
}

Ref<VLDXMLElement> svgRepresentationForPath(const VLDAnnotation& annotation, const std::string& tag,
                                            const Ref<VLDXMLElement>& hostElement,
                                            const SVGWriteContext& context) {
    const std::int32_t profile = context.profile;
    // For any other profile the host element comes back unwrapped, and the annotation's text is
    // not written. A null host comes back as null.
    if (!hostElement ||
        (profile != kSVGProfile10 && profile != kSVGProfile11 && profile != kSVGProfileBasic11))
        return hostElement;
    // The id is the stem for everything below. The tag "p1" on a dimension gives the group
    // "p1_dimension", its text "p1_dimension_text" and the shadow's text
    // "p1_dimension_shadow_text", so the shadow and the text do not share an id.
    const std::string id = tag + "_" + svgAnnotTypeForID(annotation);
    Ref<VLDXMLElement> group = annotationSVGGroupWithID(id);
    // SVG paints children in document order, so this order matters: the path lies lowest, the
    // shadow over it and the text on top.
    group->children().push_back(hostElement);
    const Ref<const VLDShadow> shadow = annotation.annotationShadow();
    if (shadow && shadow->shadowOn() && shadow->shadowMethod() == kShadowMethodVector)
        if (Ref<VLDXMLElement> copy = shadowElement(annotation, *shadow, id + "_shadow", context))
            group->children().push_back(copy);
    // Showing the shadow only drops the text but leaves the shadow copy added above. The group is
    // returned even when neither could be written.
    if (annotation.annotationShow() != VLDAnnotation::kShowShadowOnly)
        if (Ref<VLDXMLElement> text = svgAnnotationTextElementRootID(annotation, id, context))
            group->children().push_back(text);
    return group;
}
