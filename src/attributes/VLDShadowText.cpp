// Shadows of text: a text graphic's and an annotation run's text laid out again and drawn in the shadow
// colour through the shadow's offset and matrix, their bounds, and bitmap shadows of text graphics.

#include "attributes/VLDShadow.h"

#include "attributes/VLDTextShadowHooks.h"
#include "foundation/VLDColorModification.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/Shadow.h"
#include "platform/TextAttributes.h"
#include "platform/TextStorage.h"

#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::AttributedString;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// The pivot lies this many point sizes from the text's origin, before the pivot radius fraction.
constexpr double kPivotPointSizes = 5;
// Fonts this small or smaller measure their pivot from a fixed distance instead.
constexpr double kSmallestPivotFont = 3;
// This equals kPivotPointSizes times kSmallestPivotFont (5 × 3), so the pivot distance has no jump
// at the threshold and does not fall below 15. Change the three constants together.
constexpr double kSmallFontPivotDistance = 15;
// A text scaled by less than this counts as drawn at its own size.
constexpr double kUnscaledTolerance = 0.005;
// Scales smaller than this are not divided by: the offset would grow without bound.
constexpr double kSmallestDividedScale = 0.001;

AffineTransform translation(Point by) {
    return AffineTransform::translation(by.x, by.y);
}

// The offset in the text's own coordinates when it is drawn scaled by combined, so that the shadow
// lands at the shadow's distance on the page.
Point compensatedOffset(Point offset, const AffineTransform* combined) {
    // A null transform means the text is drawn without scaling, so the offset stands as it is.
    if (!combined)
        return offset;
    const platform::AffineTransformStruct& m = combined->transformStruct();
    // Once either axis is off by more than the tolerance, both are divided. At a scale of 2 an
    // offset of 10 becomes 5, which the scaling brings back to 10 on the page. A mirrored axis
    // with m11 = -1 flips the sign, so the shadow keeps its side of the page.
    if (!(std::fabs(m.m11 - 1) > kUnscaledTolerance) && !(std::fabs(m.m22 - 1) > kUnscaledTolerance))
        return offset;
    // The test is per axis: a quarter turn has m11 and m22 near 0, and its offset passes through
    // undivided.
    if (std::fabs(m.m11) > kSmallestDividedScale)
        offset.x /= m.m11;
    if (std::fabs(m.m22) > kSmallestDividedScale)
        offset.y /= m.m22;
    return offset;
}

// Gives the upright rectangle round the transformed corners, so a turned or sheared rectangle
// yields a larger box than its own area.
Rect transformedRectBounds(const Rect& rect, const AffineTransform& transform) {
    Ref<platform::BezierPath> path = platform::BezierPath::pathWithRect(rect);
    path->transformUsing(transform);
    return path->isEmpty() ? Rect{} : path->bounds();
}

// Callers dereference the result at once, so missing contents are replaced by an empty string
// instead of a null reference.
Ref<const AttributedString> contentsOrEmpty(const VLDTextShadowHooks& text) {
    Ref<const AttributedString> contents = text.vldContents();
    if (!contents)
        contents = platform::make<AttributedString>();
    return contents;
}

// Lends a text graphic the shadow's layout for one drawing call: its contents become the shadow storage
// and its bounds the storage's own, and both are given back however the call ends.
class LentLayout {
public:
    // The initialisers read the text's old contents and bounds before the body replaces them. In
    // the body, bounds is the parameter, not the member holding the old value. The lent bounds
    // start at (0, 0) because the context's transform already carries the text's position.
    LentLayout(VLDTextShadowHooks& text, const platform::TextStorage& storage, const Rect& bounds)
        : text(text), contents(text.vldContents()), bounds(text.hiddenBounds()) {
        text.setHiddenBounds(platform::makeRect(0, 0, bounds.size.width, bounds.size.height));
        text.setVLDContents(storage.contents());
    }
    // Puts back the same contents reference that was taken, null included.
    ~LentLayout() {
        text.setHiddenBounds(bounds);
        text.setVLDContents(contents);
    }
    // A copy would give the layout back a second time, at the end of its own life.
    LentLayout(const LentLayout&) = delete;
    LentLayout& operator=(const LentLayout&) = delete;

private:
    VLDTextShadowHooks& text;
    Ref<const AttributedString> contents;
    Rect bounds;
};

} // namespace

// Builds one layout manager holding one container, which drawShadowToText takes with front(). The
// container gets no size here; the caller has to set it before asking for glyphs.
Ref<platform::TextStorage> VLDShadow::shadowTextStorageWithAttributedString(const AttributedString& string) {
    Ref<platform::TextStorage> storage = platform::make<platform::TextStorage>(string);
    Ref<platform::LayoutManager> layoutManager = platform::make<platform::LayoutManager>();
    layoutManager->addTextContainer(platform::make<platform::TextContainer>());
    storage->addLayoutManager(std::move(layoutManager));
    return storage;
}

// The result is relative to the text's origin, not a point on the page. With a 12 point font the
// distance is 60; a radius fraction of 0.5 and an angle of 90 degrees then give about (0, -30).
// Empty text has no first character to take a font from, so its pivot is zero.
Point VLDShadow::pivotPointWithTextStore(const AttributedString& text) const {
    if (text.length() == 0)
        return {};
    const Ref<const platform::Font> font = text.attributesAtIndex(0).font();
    const double size = font ? font->pointSize() : platform::Font::kDefaultPointSize;
    const double distance = size > kSmallestPivotFont ? kPivotPointSizes * size : kSmallFontPivotDistance;
    const double t = -fields.shadowPivotAngleDegrees * std::numbers::pi / 180;
    const double radius = fields.shadowPivotRadiusFraction * distance;
    return {std::cos(t) * radius, std::sin(t) * radius};
}

// Maps a layout that starts at (0, 0) onto the page. Appended steps act in order: the matrix
// first, about the layout's origin, then the offset, the pivot and the rectangle's origin as plain
// shifts. Putting the offset before the matrix would let the matrix distort it.
AffineTransform VLDShadow::directDrawTextShadowTransformWithRect(const Rect& rect,
                                                                 const AttributedString& text,
                                                                 const AffineTransform* combined) const {
    const bool matrix = shadowAffineMatrixActive();
    AffineTransform a = matrix ? AffineTransform(fields.shadowTransform) : AffineTransform();
    a.appendTransform(translation(compensatedOffset(shadowShift(), combined)));
    if (matrix)
        a.appendTransform(translation(pivotPointWithTextStore(text)));
    a.appendTransform(translation(rect.origin));
    return a;
}

// Without a combined transform the offset is not compensated, so these bounds are those of the
// text at its own scale.
AffineTransform VLDShadow::boundsTextShadowTransformWithRect(const Rect& rect,
                                                             const AttributedString& text) const {
    return directDrawTextShadowTransformWithRect(rect, text, nullptr);
}

platform::AffineTransformStruct
VLDShadow::transformForVectorShadowForText(const VLDTextShadowHooks& text) const {
    // Unlike the direct drawing transform, this one takes points already placed at the text's
    // bounds. They are moved to (0, 0) for the matrix and back again; with no matrix the two moves
    // cancel and only the shadow's offset remains.
    const Rect r = text.hiddenBounds();
    const bool matrix = shadowAffineMatrixActive();
    AffineTransform a = AffineTransform::translation(-r.origin.x, -r.origin.y);
    if (matrix)
        a.appendTransform(AffineTransform(fields.shadowTransform));
    a.appendTransform(translation(r.origin));
    a.appendTransform(translation(shadowShift()));
    if (matrix)
        a.appendTransform(translation(pivotPointWithTextStore(*contentsOrEmpty(text))));
    return a.transformStruct();
}

void VLDShadow::drawShadowToText(platform::GraphicsContext& context, VLDTextShadowHooks& text) const {
    const Ref<platform::TextStorage> storage = shadowTextStorageWithAttributedString(*contentsOrEmpty(text));
    platform::LayoutManager& layoutManager = *storage->layoutManagers().front();
    platform::TextContainer& container = *layoutManager.textContainers().front();
    const Rect r = text.hiddenBounds();
    const std::optional<AffineTransform> combined = text.combinedTransforms();
    const AffineTransform transform =
        directDrawTextShadowTransformWithRect(r, *storage->contents(), combined ? &*combined : nullptr);
    // The width decides where lines break, so the size is set before the glyph range is asked for.
    container.setContainerSize(r.size);
    const platform::Range fullRange = platform::makeRange(0, storage->length());
    const Ref<const platform::Color> color = fields.shadowColor ? fields.shadowColor : defaultShadowColor();
    // One colour over the full range: text in several colours still casts a shadow in a single
    // one.
    storage->contents()->addAttribute(platform::kForegroundColorAttributeName, color, fullRange);
    const platform::Range glyphs = layoutManager.glyphRangeForTextContainer(container);

    // A saved state rather than the inverse transform: a matrix without an inverse must not leave the
    // context distorted.
    context.saveGraphicsState();
    context.concatenate(transform);
    // Overlines are drawn before the glyphs and tab leaders after them. Each borrows the layout in
    // a block of its own, so the text has its own contents and bounds back in between.
    if (!text.overlines().empty()) {
        const LentLayout lent(text, *storage, r);
        text.drawOverlinesWithLayoutManager(context, layoutManager, fullRange, container, nullptr);
    }
    if (glyphs.length > 0)
        layoutManager.drawGlyphsForGlyphRange(glyphs, {0, 0}, context);
    if (text.anyTabLeaders()) {
        const LentLayout lent(text, *storage, r);
        text.drawLeadersWithLayoutManager(context, layoutManager, fullRange, container,
                                          VLDColorModification::noColorMod());
    }
    context.restoreGraphicsState();
}

// Covers the text's whole frame, not just its glyphs. A 200 × 20 frame at (100, 50) with an offset
// of (4, 4) and no matrix gives the same size at (104, 54).
Rect VLDShadow::shadowBoundsForText(const VLDTextShadowHooks& text) const {
    const Rect r = text.hiddenBounds();
    const AffineTransform transform = boundsTextShadowTransformWithRect(r, *contentsOrEmpty(text));
    return transformedRectBounds(platform::makeRect(0, 0, r.size.width, r.size.height), transform);
}

// True means a graphics state was saved with the shadow set in it: the caller draws the text and
// then restores the state. False leaves nothing to restore.
bool VLDShadow::applyShadowToText(platform::GraphicsContext& context, VLDTextShadowHooks& text,
                                  bool toImage) const {
    switch (fields.shadowMethod) {
    case kShadowMethodBitmap: {
        // Only the zoom is filled in, as bitmapShadowToGraphic reads nothing else from the host.
        VLDShadowHost host;
        host.zoomPercent = text.zoomPercent();
        const Ref<platform::Shadow> shadow =
            bitmapShadowToGraphic(context, host, VLDColorModification::noColorMod(), toImage);
        context.saveGraphicsState();
        context.setShadow(shadow.get());
        return true;
    }
    case kShadowMethodVector:
        drawShadowToText(context, text);
        return false;
    default:
        return false;
    }
}

// The rotation comes after the offset and the pivot, so both turn with the run: in a container at
// 90 degrees an offset of (10, 0) becomes (0, 10). The container's origin comes last and is not
// rotated.
AffineTransform VLDShadow::aTransfWithContainer(const VLDTextShadowRunContainer& container,
                                                const AttributedString& text) const {
    const bool matrix = shadowAffineMatrixActive();
    AffineTransform a = matrix ? AffineTransform(fields.shadowTransform) : AffineTransform();
    a.appendTransform(translation(shadowShift()));
    if (matrix)
        a.appendTransform(translation(pivotPointWithTextStore(text)));
    a.appendTransform(AffineTransform::rotationByDegrees(container.containerDegrees()));
    a.appendTransform(translation(container.containerRect().origin));
    return a;
}

// The size is taken at (0, 0) because the transform adds the origin. A 100 × 20 container at 90
// degrees gives bounds of 20 × 100.
Rect VLDShadow::boundsRectForTextContainer(const VLDTextShadowRunContainer& container,
                                           const AttributedString& text) const {
    const Rect r = container.containerRect();
    return transformedRectBounds(platform::makeRect(0, 0, r.size.width, r.size.height),
                                 aTransfWithContainer(container, text));
}

// Works on the caller's own storage and layout, where drawShadowToText builds new ones, so any
// recolouring has to be undone before returning. Storage without text, a layout manager or a run
// container as its first container draws nothing.
void VLDShadow::drawShadowToTextStor(platform::GraphicsContext& context,
                                     platform::TextStorage& storage) const {
    if (storage.length() == 0 || storage.layoutManagers().empty())
        return;
    platform::LayoutManager& layoutManager = *storage.layoutManagers().front();
    if (layoutManager.textContainers().empty())
        return;
    auto* container = dynamic_cast<VLDTextShadowRunContainer*>(layoutManager.textContainers().front().get());
    if (!container)
        return;
    const platform::Range glyphs = layoutManager.glyphRangeForTextContainer(*container);
    const AffineTransform transform = aTransfWithContainer(*container, *storage.contents());
    const Ref<const platform::Color> color = fields.shadowColor ? fields.shadowColor : defaultShadowColor();

    Ref<AttributedString> kept;
    // A container that can cache keeps its storage unedited and gets the colour only as an
    // argument of the drawing call. For the others the text is copied first, then recoloured.
    if (!container->canCache()) {
        kept = storage.contents()->attributedSubstringFromRange(platform::makeRange(0, storage.length()));
        const platform::Range all = platform::makeRange(0, storage.length());
        // Read before any edit: setting attributes rebuilds the runs the value lives in.
        const platform::AttributeValue* stroke =
            storage.contents()->attributeAtIndex(platform::kStrokeWidthAttributeName, 0);
        const double strokeWidth = stroke ? stroke->number() : 0;
        // The width at the first character decides for the whole run. A width of 3 recolours the
        // stroke only, -3 both stroke and fill, and 0 or no width the fill only.
        if (strokeWidth != 0) {
            storage.contents()->addAttribute(platform::kStrokeColorAttributeName, color, all);
            // A negative width fills as well as strokes.
            if (!(strokeWidth > 0))
                storage.contents()->addAttribute(platform::kForegroundColorAttributeName, color, all);
        } else {
            storage.contents()->addAttribute(platform::kForegroundColorAttributeName, color, all);
        }
    }
    context.saveGraphicsState();
    context.concatenate(transform);
    if (glyphs.length > 0)
        container->drawGlyphsForGlyphRange(context, glyphs, {0, 0}, storage, color);
    context.restoreGraphicsState();
    // Restored only after drawing, since the glyphs are drawn from the recoloured storage.
    if (kept)
        storage.setAttributedString(*kept);
}

void VLDShadow::applyShadowToTextStorage(platform::GraphicsContext& context, platform::TextStorage& storage,
                                         bool /*toImage*/) const {
    // Bitmap shadows draw nothing here, and no graphics state is left saved for the caller.
    if (fields.shadowMethod == kShadowMethodVector)
        drawShadowToTextStor(context, storage);
}
