// The text area's layout and drawing: the shared layout machinery, the box, the text with its shadow,
// overlines and tab leaders, the marks of text that does not fit, bounds and sizing.

#include "text/VLDTextArea.h"
#include "text/VLDTextAreaBoxChanges.h"
#include "text/VLDTextAreaStretch.h"

#include "text/VLDTextAreaMorph.h"
#include "text/VLDTextAreaTurn.h"

#include "text/TextRunEditing.h"
#include "text/VLDAttributeRunFunctions.h"

#include "attributes/VLDDashPattern.h"
#include "attributes/VLDFlipSpec.h"
#include "attributes/VLDGradientDrawing.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDHatchDrawing.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTabLeader.h"
#include "attributes/VLDTabs.h"
#include "foundation/PathFill.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDColorModification.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDNumberStrings.h"
#include "model/GraphicController.h"
#include "model/GraphicDetailsDrawer.h"
#include "model/GraphicDocument.h"
#include "model/GraphicShadowCasting.h"
#include "model/GraphicView.h"
#include "model/VLDGraphicGradient.h"
#include "model/VLDGraphicHatch.h"
#include "model/VLDHighlightRange.h"

#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/GraphicsContext.h"
#include "platform/LayoutManager.h"
#include "platform/MutableAttributedString.h"
#include "platform/ParagraphStyle.h"
#include "platform/TextAttributes.h"
#include "platform/TextContainer.h"
#include "shapes/VLDBezier.h"
#include "text/VLDCenterText.h"
#include "text/VLDTextContainer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using platform::AffineTransform;
using platform::AttributedString;
using platform::BezierPath;
using platform::GraphicsContext;
using platform::LayoutManager;
using platform::Point;
using platform::Range;
using platform::Rect;
using platform::Ref;
using platform::Size;
using platform::TextContainer;

namespace {

// The container is this much wider than the layout rect, so that text exactly as wide still fits.
constexpr double kContainerSlack = 0.3;
// The height of the container that measures text without a height limit.
constexpr double kFitLayoutHeight = 1000000;
// fitTextBox first tries this many box widths.
constexpr double kFitWidthFactor = 1.75;
// The side of the doesn't-fit corner mark, at most.
constexpr double kCornerMarkSide = 12;
// A stretch closer than these to the identity, or scaling outside the open interval, is dropped at drawing.
constexpr double kStretchTolerance = 0.0001;
// The vertical tolerance is ten times the horizontal one: a vertical scale of 1.0005 still counts
// as no stretch, while a horizontal scale of 1.0005 is kept and drawn.
constexpr double kStretchToleranceY = 0.001;
constexpr double kSmallestDrawnStretch = 0.0005;
constexpr double kLargestDrawnStretch = 700;
// Margins of the largest box: from the view's right edge.
constexpr double kMaxSizeRightMargin = 36;
constexpr double kNoViewMaxWidth = 400;
constexpr double kNoViewMaxHeight = 800;
// Overline bars: thickness as a fraction of the point size, and the gap above the glyphs.
constexpr double kBoldOverlineFraction = 0.11;
constexpr double kOverlineFraction = 0.095;
constexpr double kOverlineGap = 0.7;
constexpr char16_t kTab = 9;
// Library cells: the share of the cell a text area fills, the thinnest stroke and the smallest cell.
constexpr double kLibraryCellShare = 0.9;
// Library cells use this floor in place of graphicMinLineWidth, in the area's own units, so the
// cell's scale shrinks it along with everything else.
constexpr double kLibraryMinLineWidth = 0.5;
constexpr double kSmallestLibraryCell = 0.005;
// The precision rect strings of the box are written with.
constexpr int kBoundsPrecision = 12;

const platform::Color& doesntFitColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(0.8, 0.1, 0.2, 0.8);
    return *color;
}

const platform::Color& emptyBackgroundColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(0.8, 0.1, 0.2, 0.4);
    return *color;
}

// Line feed and carriage return both end a paragraph for the leader code. A CR LF pair counts as
// two breaks in a row, which drawLineOfLeaders takes for an empty line.
bool isLineBreak(char16_t c) {
    return c == 10 || c == 13;
}

// The layout machinery every text area borrows for one pass: one layout manager with one container.
struct SharedLayout {
    Ref<LayoutManager> manager = platform::make<LayoutManager>();
    Ref<TextContainer> container = platform::make<TextContainer>();
    // True while a LayoutPass holds the manager and container. It is set in the pass's constructor
    // and cleared in its destructor, and a pass that finds it true builds private machinery.
    bool busy = false;
    SharedLayout() { manager->addTextContainer(container); }
};

// Built on first use and kept for the life of the program, so ordinary passes pay nothing for
// setting up a manager and container.
SharedLayout& sharedLayout() {
    static SharedLayout layout;
    return layout;
}

// A stretch transform that drawing ignores and drops: near the identity, or scaling absurdly.
bool stretchIsDropped(const AffineTransform& stretch) {
    const platform::AffineTransformStruct& m = stretch.transformStruct();
    // The matrix has to be near the identity in all six entries. A pure translation beyond the
    // tolerance is therefore no identity, although it neither scales nor skews.
    const bool identity = std::fabs(m.m12) <= kStretchTolerance && std::fabs(m.m21) <= kStretchTolerance &&
                          std::fabs(m.tX) <= kStretchTolerance && std::fabs(m.tY) <= kStretchTolerance &&
                          std::fabs(m.m11 - 1) <= kStretchTolerance &&
                          std::fabs(m.m22 - 1) <= kStretchToleranceY;
    // Works on the magnitude, so a mirroring scale of -1 is kept, while 0, 0.0004 and 1000 are
    // dropped. The test is written as a negated "inside", which makes a NaN scale count as outside
    // too.
    const auto outside = [](double v) {
        const double a = std::fabs(v);
        return !(a > kSmallestDrawnStretch && a < kLargestDrawnStretch);
    };
    return identity || outside(m.m11) || outside(m.m22);
}

} // namespace

// One layout pass: the shared machinery while no other pass holds it, else a private one (a pass inside
// a pass, as a shadow drawn while the text lays out), so passes never see each other's text.
class VLDTextArea::LayoutPass {
public:
    // Picks one of three setups, in this order: a shaped container when the area passed as shaped
    // needs one, the shared machinery when it is free, or a private plain pair. Callers that leave
    // shaped out get a plain rectangle even for text that flows around obstacles or fills a shape.
    LayoutPass(Ref<const AttributedString> text, Size size, double padding,
               const VLDTextArea* shaped = nullptr) {
        SharedLayout& shared = sharedLayout();
        if (shaped && shaped->needsShapedLayout()) {
            // Lines inside a shape or around obstacles: a container bound to the text for this pass.
            manager = platform::make<LayoutManager>();
            const Ref<VLDTextContainer> bound = platform::make<VLDTextContainer>(size);
            // The container reads its host through a non-const pointer, hence the cast. The
            // binding lasts for this pass only and the destructor undoes it, so the container must
            // not be used after the pass ends.
            bound->loadHostText(const_cast<VLDTextArea*>(shaped));
            bound->prepareFlowAroundGraphics();
            shapedContainer = bound;
            container = bound;
            manager->addTextContainer(container);
        } else if (!shared.busy) {
            shared.busy = true;
            // Remembering the owner is what tells the destructor to release the busy flag. A
            // private pass leaves it null and so cannot free machinery that an outer pass still
            // holds.
            owner = &shared;
            manager = shared.manager;
            container = shared.container;
        } else {
            manager = platform::make<LayoutManager>();
            container = platform::make<TextContainer>();
            manager->addTextContainer(container);
        }
        // The shared container still carries the size and padding of the pass before, so both are
        // set for every pass, whichever branch supplied the container.
        container->setContainerSize(size);
        container->setLineFragmentPadding(padding);
        manager->setAttributedString(std::move(text));
    }
    // The text is replaced before the busy flag drops, so the next holder starts from an empty
    // string. Because release happens here, the scope of a LayoutPass decides how long the shared
    // machinery is taken: keep it as small as the work allows.
    ~LayoutPass() {
        // The shared manager lets go of the text it showed.
        manager->setAttributedString(platform::make<AttributedString>());
        if (owner)
            owner->busy = false;
        if (shapedContainer)
            shapedContainer->clearHostText();
    }
    // A copy would clear the busy flag a second time, possibly while another pass holds the
    // machinery, so a pass can't be copied.
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

    LayoutManager& layoutManager() { return *manager; }
    TextContainer& textContainer() { return *container; }
    Range glyphRange() { return manager->glyphRangeForTextContainer(*container); }
    Rect usedRect() { return manager->usedRectForTextContainer(*container); }
    // Every character was laid out.
    bool allFits(std::size_t length) { return manager->firstUnlaidCharacterIndex() >= length; }

private:
    SharedLayout* owner = nullptr;
    Ref<VLDTextContainer> shapedContainer;
    Ref<LayoutManager> manager;
    Ref<TextContainer> container;
};

// ---- Geometry

Rect VLDTextArea::ownBounds() const {
    // The area's stored box, even when the text lives in another graphic. Use hiddenBounds for the
    // box that is in effect.
    return box;
}

Rect VLDTextArea::hiddenBounds() const {
    // A contained text takes the box of the graphic it lives in.
    if (container)
        return container->hiddenBounds();
    return VLDGraphic::hiddenBounds();
}

// Keeps three things in step: the stored box, the base class's bounds and the valid flag.
// Assigning box alone leaves the cached bounds behind, as moveBy does on purpose.
void VLDTextArea::setHiddenBounds(const Rect& bounds) {
    box = bounds;
    VLDGraphic::setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
}

// Recomputes the cached bounds from their source, which is the container's box for a contained
// text and the stored box otherwise. The cache is filled here as well as returned.
Rect VLDTextArea::generateHiddenBounds() const {
    const Rect bounds = container ? container->hiddenBounds() : box;
    cacheHiddenBounds(bounds);
    return bounds;
}

Ref<BezierPath> VLDTextArea::textBoxPath() const {
    return BezierPath::pathWithRect(hiddenBounds());
}

Ref<BezierPath> VLDTextArea::bezPathForGradientFill() const {
    return textBoxPath();
}

Rect VLDTextArea::contentBounds() const {
    Rect r = hiddenBounds();
    r.origin.x += 5;
    return r;
}

// A text shadow may fall outside the box, so its bounds are joined in. Without that, a redraw
// limited to these bounds could cut the shadow off.
Rect VLDTextArea::exactBounds() const {
    const Rect bounds = VLDGraphic::exactBounds();
    if (!shadowIsOn())
        return bounds;
    return platform::unionRect(bounds, graphicShadow()->shadowBoundsForText(*this));
}

// A contained text has no position of its own: it reads its box from the container, so moving it
// here would only put the unused stored box out of step.
void VLDTextArea::moveBy(Point vector) {
    if (container)
        return;
    // The caches follow in didMoveWithVector.
    box = platform::offsetRect(box, vector.x, vector.y);
}

void VLDTextArea::didMoveWithVector(Point vector) {
    if (container)
        return;
    VLDGraphic::didMoveWithVector(vector);
}

namespace {

// A transform that neither scales, skews nor mirrors: every morph method would move the text alike.
bool isRigidMotion(const platform::AffineTransformStruct& m) {
    constexpr double kRigidTolerance = 1e-9;
    // The determinant tells a turn from a mirror. A quarter turn (0, 1, -1, 0) has unit rows, a
    // zero dot product and determinant 1, so it is rigid; a flip (-1, 0, 0, 1) passes the first
    // three tests but has determinant -1.
    const double det = m.m11 * m.m22 - m.m12 * m.m21;
    return std::fabs(std::hypot(m.m11, m.m12) - 1) < kRigidTolerance &&
           std::fabs(std::hypot(m.m21, m.m22) - 1) < kRigidTolerance &&
           std::fabs(m.m11 * m.m21 + m.m12 * m.m22) < kRigidTolerance && det > 0;
}

} // namespace

// Rigid motions go to VLDTextAreaMorph whatever the morph method. Anything else is split into
// scales and handled by the method the transform asks for: resize the box, stretch the glyphs,
// scale the fonts or change the width alone. Contained text is left alone, since its box comes
// from the container.
void VLDTextArea::transformGraphic(const VLDAffineTrans& transform) {
    if (container)
        return;
    // Plain transforms carry no flags, so a move or turn is also known by its matrix.
    if (transform.purePivotRotation() || transform.pureRotation() || transform.pureTranslation() ||
        isRigidMotion(transform.transformStruct())) {
        VLDTextAreaMorph(*this).vldTransformGraphic(transform);
        return;
    }
    double xScale = 1;
    double yScale = 1;
    double degrees = 0;
    transformRotationAndScale(transform.affineTransform(), &xScale, &yScale, &degrees);
    const Rect r = hiddenBounds();
    switch (transform.textMorphMethod()) {
    case kTextMorphBox:
        // Only the size scales and the origin stays put. A 100 by 40 box under scales of 2 and 0.5
        // becomes 200 by 20, and the text rewraps inside it at its old font size.
        setHiddenBounds({r.origin, {r.size.width * xScale, r.size.height * yScale}});
        break;
    case kTextMorphStretch: {
        // Invalidates the view while the old bounds and stretch are still in place, so the area
        // the text is about to leave gets redrawn.
        if (graphicDocument())
            if (GraphicView* view = graphicView())
                view->invalidateGraphic(*this);
        setHiddenBounds(transform.affineTransform().transformRectBounds(r));
        // The move is already in the new bounds, so only the linear part may enter the stretch.
        // Keeping tX and tY here would shift the text a second time when drawing applies the
        // stretch about the box's origin.
        platform::AffineTransformStruct linear = transform.transformStruct();
        linear.tX = 0;
        linear.tY = 0;
        // The new transform is appended to the stretch already present, so repeated stretches add
        // up: twice 2 gives 4. An area without a stretch starts from the identity.
        AffineTransform combined = stretch.value_or(AffineTransform());
        AffineTransform added;
        added.setTransformStruct(linear);
        combined.appendTransform(added);
        setCombinedTransforms(combined);
        break;
    }
    case kTextMorphFont:
        VLDTextAreaMorph(*this).fontScaleText(transform);
        break;
    case kTextMorphWidth:
        setHiddenBounds({r.origin, {r.size.width * xScale, r.size.height}});
        break;
    default:
        break;
    }
    // Shared by the methods in the switch, including an unknown one that changed nothing: derived
    // bounds are rebuilt before the change is announced, so whoever reacts to didChange reads the
    // new values.
    invalidateBounds();
    makeBoundsValid();
    didChange();
}

// Index 1 to 4 are the middles of the sides, 5 to 8 the corners, and anything else, 0 included,
// gives the centre. The points belong to the unturned box; the rotation isn't applied here.
Point VLDTextArea::snappingPointAtIndex(std::size_t index) const {
    const Rect r = hiddenBounds();
    const double minX = platform::minX(r);
    const double midX = platform::midX(r);
    const double maxX = platform::maxX(r);
    const double minY = platform::minY(r);
    const double midY = platform::midY(r);
    const double maxY = platform::maxY(r);
    switch (index) {
    case 1:
        return {midX, minY};
    case 2:
        return {maxX, midY};
    case 3:
        return {midX, maxY};
    case 4:
        return {minX, midY};
    case 5:
        return {minX, minY};
    case 6:
        return {minX, maxY};
    case 7:
        return {maxX, minY};
    case 8:
        return {maxX, maxY};
    default:
        return {midX, midY};
    }
}

bool VLDTextArea::acceptsFlipWithFlipSpec(std::int32_t flipSpec) const {
    return flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90 || flipSpec > kFlipBoth;
}

// A quarter-turn flip becomes a change of rotation, so the text is turned and not mirrored. Other
// specs change nothing. In each case the area itself is returned, not a new graphic.
Ref<VLDGraphic> VLDTextArea::flipWithFlipSpec(std::int32_t flipSpec) {
    if (flipSpec == kFlipPlus90 || flipSpec == kFlipMinus90) {
        constexpr double kFullTurn = 2 * std::numbers::pi;
        // Brings the angle into the range from 0 up to, but not including, 2π. From 0, a turn of
        // minus 90 gives -π/2, which fmod leaves negative, and adding a full turn makes it 3π/2.
        double turned =
            std::fmod(rotation + (flipSpec == kFlipPlus90 ? 1 : -1) * std::numbers::pi / 2, kFullTurn);
        if (turned < 0)
            turned += kFullTurn;
        // A full turn that rounding left a hair short of 2π is no turn.
        if (kFullTurn - turned < 1e-12)
            turned = 0;
        setRotationRadians(turned);
        invalidateBounds();
    }
    return Ref<VLDGraphic>::retaining(this);
}

// ---- Layout and measurement

bool VLDTextArea::needsShapedLayout() const {
    if (flows)
        return true;
    // Text inside a bezier shape wraps to the outline, so it needs the bound container.
    // VLDCenterText is left out although it may sit in such a shape, and a container of another
    // type gets the plain rectangle.
    return container && !dynamic_cast<const VLDCenterText*>(this) &&
           dynamic_cast<const VLDBezier*>(container);
}

// The rectangle in which lines are broken, in unstretched units. With a box 200 wide and a
// horizontal stretch of 2, the text is laid out 100 wide and the drawing stretch brings it back to
// 200. A stretch of 0 is skipped, as it would divide by zero.
Rect VLDTextArea::layoutBounds() const {
    Rect r = container ? container->hiddenBounds() : interiorBounds();
    if (stretch) {
        const double sx = VLDTextAreaStretch(*this).xStretch();
        const double sy = VLDTextAreaStretch(*this).yStretch();
        if (sx != 0)
            r.size.width /= sx;
        if (sy != 0)
            r.size.height /= sy;
    }
    return r;
}

// The room from the box's origin to the edges of the visible part of the view, used as the upper
// limit when text is measured. Without a document or a visible rect there is no edge to measure
// from, so fixed limits stand in.
Size VLDTextArea::maxSize() const {
    const GraphicView* view = graphicView();
    const Rect shown = view ? view->graphicVisibleRect() : Rect{};
    // A view that shows no window limits nothing.
    if (!graphicDocument() || platform::isEmptyRect(shown))
        return {kNoViewMaxWidth, kNoViewMaxHeight};
    const Rect box = hiddenBounds();
    const double right = shown.origin.x + shown.size.width;
    const double bottom = shown.origin.y + shown.size.height;
    double width = right - box.origin.x - kMaxSizeRightMargin;
    // A box near or beyond the right edge would leave a tiny or negative width. With the edge at
    // 600 and the box at 590 the width is 590 short of it plus the margin, giving -26, so 600 is
    // used instead. The height falls back in the same way.
    if (width < kMinWidth)
        width = right;
    double height = bottom - box.origin.y;
    if (height < kMinHeight)
        height = bottom;
    return {width, height};
}

// Lays the text out no wider than asked and no larger than maxSize, then reports what the lines
// used, raised to the minimum sizes. Only laid-out lines count, so text taller than the limit
// yields the height of the part that fitted. Empty text has nothing to measure and keeps its
// current box size.
Size VLDTextArea::requiredSize(double width) const {
    const Rect box = hiddenBounds();
    if (contents->length() == 0)
        return box.size;
    const Size limit = maxSize();
    LayoutPass pass(contents, {std::min(width, limit.width), limit.height}, padding);
    const Rect used = pass.usedRect();
    return {std::max(kMinWidth, used.size.width + 1), std::max(kMinHeight, used.size.height)};
}

// Grows the box only if the text does not fit, in three steps: leave it if all fits, else try a
// wider box of the same height, else keep the width and let the height run free. A box of 100 by
// 20 is tested at 100 by 20, then 175 by 20, then 100 by 1000000.
void VLDTextArea::fitTextBox() {
    if (contents->length() == 0)
        return;
    const Rect box = ownBounds();
    const std::size_t length = contents->length();
    // Holds the result outside the blocks below. Each block ends its pass before the next begins,
    // so every attempt can borrow the shared machinery and none has to build its own.
    std::optional<Size> fitted;
    {
        LayoutPass pass(contents, box.size, padding);
        if (pass.allFits(length))
            return;
    }
    {
        LayoutPass pass(contents, {kFitWidthFactor * box.size.width, box.size.height}, padding);
        if (pass.allFits(length)) {
            const Rect used = pass.usedRect();
            // The width shrinks to what the lines used, but the height never drops below the old
            // one: the box was only meant to become wider.
            fitted = Size{used.size.width, std::max(box.size.height, used.size.height)};
        }
    }
    if (!fitted) {
        LayoutPass pass(contents, {box.size.width, kFitLayoutHeight}, padding);
        // A box narrower than one glyph is left as it is.
        if (!pass.allFits(length))
            return;
        const Rect used = pass.usedRect();
        fitted = Size{used.size.width, used.size.height};
    }
    doesntFit = false;
    const Rect newBounds = platform::makeRect(box.origin.x, box.origin.y, fitted->width, fitted->height);
    // The change goes through old and new bounds written as strings, not through setHiddenBounds.
    // Both are written with the same precision, so the two values can be compared or swapped back
    // on equal terms.
    VLDTextAreaBoxChanges(*this).swapOldBounds(rectStringWithPrecision(kBoundsPrecision, box),
                                               rectStringWithPrecision(kBoundsPrecision, newBounds));
}

namespace {

constexpr std::string_view kNaturalBoundsKey = "Bounds";
constexpr std::string_view kNaturalTextTransformKey = "TextTransform";
// A box no wider than this gets its natural width from the text laid out on one line.
constexpr double kNaturalNarrowWidth = 50;
constexpr double kNaturalOneLineWidth = 1000000;

} // namespace

platform::PlistValue VLDTextArea::naturalProperties() const {
    Rect box = hiddenBounds();
    // A stretched text keeps its box: the stretch is its own size, not a box to fit.
    if (!stretch || !transformIsNotIdentity(stretch->transformStruct())) {
        // A width of 50 or less says little about how the text should wrap, so it is measured as
        // one long line; at 51 the present width is kept. requiredSize still caps the huge width
        // at maxSize, so a long paragraph wraps there.
        const double width = box.size.width > kNaturalNarrowWidth ? box.size.width : kNaturalOneLineWidth;
        box.size = requiredSize(width);
    }
    platform::PlistDictionary set;
    set.set(platform::PlistKey::constant(kNaturalBoundsKey),
            platform::PlistValue::string(rectStringWithPrecision(kBoundsPrecision, box)));
    return platform::PlistValue::dictionary(std::move(set));
}

// The counterpart of naturalProperties: the bounds and stretch as they are now, under the same
// keys that overlayProperties reads. The transform entry is left out when the area has no stretch.
platform::PlistValue VLDTextArea::currentNaturalProperties() const {
    platform::PlistDictionary set;
    if (stretch)
        set.set(platform::PlistKey::constant(kNaturalTextTransformKey),
                transformToPropertyList(stretch->transformStruct()));
    set.set(platform::PlistKey::constant(kNaturalBoundsKey),
            platform::PlistValue::string(rectStringWithPrecision(kBoundsPrecision, hiddenBounds())));
    return platform::PlistValue::dictionary(std::move(set));
}

// Applies whichever of the two entries is present and of the right type; a missing entry leaves
// that value as it was. The view is invalidated first, while the old bounds still tell which area
// needs redrawing.
void VLDTextArea::overlayProperties(const platform::PlistValue& properties) {
    if (GraphicView* view = graphicView())
        view->invalidateGraphic(*this);
    invalidateBounds();
    if (properties[kNaturalTextTransformKey].isDictionary())
        stretch = platform::AffineTransform(transformFromPropertyList(properties[kNaturalTextTransformKey]));
    if (properties[kNaturalBoundsKey].isString()) {
        setHiddenBounds(platform::rectFromString(properties[kNaturalBoundsKey].stringValue()));
        setHiddenBoundsValid(true);
    }
    didChange();
}

void VLDTextArea::cleanNegativeParagraphs() {
    // A tail indent counts as sound from 0 up to a quarter of the box's width. In a box 200 wide,
    // 50 stays, while 51 and -10 are both reset to 0.
    const double limit = ownBounds().size.width / 4;
    const Ref<platform::MutableAttributedString> edited = contents->mutableCopy();
    bool changed = false;
    editAttributeRuns(
        *edited, platform::makeRange(0, edited->length()), [&](platform::TextAttributes& attributes) {
            const platform::AttributeValue* value = attributes.find(platform::kParagraphStyleAttributeName);
            if (!value)
                return;
            const Ref<const platform::ParagraphStyle> style = value->paragraphStyle();
            if (!style || (style->tailIndent() >= 0 && style->tailIndent() <= limit))
                return;
            // The style object may be shared by other runs or texts, so a copy is changed and put
            // in its place.
            const Ref<platform::MutableParagraphStyle> cleaned = style->mutableCopy();
            cleaned->setTailIndent(0);
            attributes.set(platform::kParagraphStyleAttributeName,
                           Ref<const platform::ParagraphStyle>(cleaned));
            changed = true;
        });
    // The edits were made on a copy. Contents without a bad indent are not set again, so calling
    // this on sound text causes no change.
    if (changed)
        setVLDContentsWithMutableAttributedString(*edited);
}

// ---- Drawing

std::optional<double> VLDTextArea::zoomPercent() const {
    if (const GraphicDocument* document = graphicDocument())
        return document->zoomPercent();
    return std::nullopt;
}

// Draws the box in two calls around the text: with front false the back stroke, fill, pattern and
// hatch; with front true the stroke alone, if the style puts it in front. A style's stroke
// position matches just one of the two, so a line is not drawn twice.
void VLDTextArea::drawBox(GraphicsContext& context, const VLDColorModification& colorModification, bool front,
                          bool libraryCell) const {
    Ref<const VLDGraphicStyle> style = graphicStyle();
    if (!libraryCell && (style->drawsFill() || style->drawsLine()))
        style = colorModification.modifyGraphicStyle(style);
    const double minLineWidth = libraryCell ? kLibraryMinLineWidth : graphicMinLineWidth(*this);
    const Ref<BezierPath> box = textBoxPath();
    const auto stroke = [&]() {
        style->applyStyleToBezier(*box, minLineWidth);
        // The dash object strokes by itself when it has segments. Otherwise the pattern on the
        // path is cleared first, so that the line comes out solid whatever applyStyleToBezier left
        // on the path.
        if (dash && dash->dash() && dash->countDash() > 0) {
            dash->strokeWithBezier(context, *box, *style);
        } else {
            box->setLineDash({}, 0);
            context.strokePath(*box, *style->applyLineColor());
        }
    };
    if (front) {
        if (style->drawsLine() && style->strokePosition() == kStrokePositionFront)
            stroke();
        return;
    }
    const Ref<const VLDPattern> pattern = graphicPattern();
    const bool patternOn = patternIsOn();
    // A non-overlay pattern hides the back stroke on the canvas; a library cell still shows it.
    if (libraryCell && patternOn && !pattern->patternOverlay() && style->drawsLine() &&
        style->strokePosition() == kStrokePositionBack)
        stroke();
    // A pattern that is not an overlay replaces stroke and fill, so both are skipped. An overlay
    // needs them beneath it. A gradient takes the place of the plain fill colour; the two are not
    // combined.
    if (!patternOn || pattern->patternOverlay()) {
        if (style->drawsLine() && style->strokePosition() == kStrokePositionBack)
            stroke();
        if (gradientFillIsOn())
            drawGradientFill(*colorModification.modifyGradientFill(gradientFill()), context,
                             gradientDrawTargetOfGraphic(this));
        else if (style->drawsFill())
            fillPathWithColor(context, box.get(), *style->applyFillColor());
    }
    if (patternOn)
        pattern->fillPatternWithPath(context, box.get(), colorModification);
    // Hatching goes on top of fill and pattern. It is left out in library cells and while colours
    // are reduced to an outline.
    if (!libraryCell && hatchIsOn() && !colorModification.outlineColorMod()) {
        const HatchDrawTarget target = hatchDrawTargetOfGraphic(this);
        applyHatchWithBezier(*graphicHatch(), context, *box, &colorModification, &target);
    }
}

void VLDTextArea::drawWithRect(GraphicsContext& context, const Rect& rect,
                               const VLDColorModification& colorModification, bool toImage) const {
    const bool turned = VLDTextAreaTurn(*this).isTurned();
    if (!container) {
        // The turn is saved and restored around the box alone, because drawTextWithRect applies
        // the turn itself. Leaving it in force would turn the text twice. The front pass below
        // therefore sets it up again.
        context.saveGraphicsState();
        if (turned)
            context.concatenate(VLDTextAreaTurn(*this).rotateTransform());
        drawBox(context, colorModification, false);
        context.restoreGraphicsState();
    }
    // While edited in place the editor shows the text.
    const bool edited = isBeingEdited();
    if (!edited)
        drawTextWithRect(context, rect, colorModification, toImage, false);
    if (!container) {
        context.saveGraphicsState();
        if (turned)
            context.concatenate(VLDTextAreaTurn(*this).rotateTransform());
        drawBox(context, colorModification, true);
        context.restoreGraphicsState();
    }
    if (edited)
        drawEditingBox(context);
}

// The order here is turn, stretch, layout, then highlights, shadow, overlines, glyphs, leaders and
// last the marks for text that doesn't fit. With leadersOnly the turn, highlights, glyphs and
// marks are skipped. As a result of the pass doesntFit is brought up to date, except for empty
// text, which returns before touching it.
void VLDTextArea::drawTextWithRect(GraphicsContext& context, const Rect& rect,
                                   const VLDColorModification& colorModification, bool toImage,
                                   bool leadersOnly) const {
    if (contents->length() == 0)
        return;
    doesntFit = false;
    context.saveGraphicsState();
    if (!leadersOnly && VLDTextAreaTurn(*this).isTurned())
        context.concatenate(VLDTextAreaTurn(*this).rotateTransform());
    // Drawing is const, yet a useless stretch is removed from the area for good here. It must
    // happen before layoutBounds is called, since that divides by the stretch and would size the
    // layout for a transform no longer applied.
    if (stretch && stretchIsDropped(*stretch))
        const_cast<VLDTextArea*>(this)->stretch.reset();
    const Rect box = hiddenBounds();
    if (stretch) {
        // The stretch applies about the box's origin.
        AffineTransform working = AffineTransform::translation(-box.origin.x, -box.origin.y);
        // Order matters: move the box's origin to zero, stretch, move back. For a box at (100, 50)
        // and a stretch of 2, the corner (100, 50) stays and a point at (110, 50) goes to (120,
        // 50).
        working.appendTransform(*stretch);
        working.appendTransform(AffineTransform::translation(box.origin.x, box.origin.y));
        context.concatenate(working);
    }
    const Rect layout = layoutBounds();
    // Colour changes for this drawing are made on a copy, so the stored contents keep their own
    // colours.
    const Ref<platform::MutableAttributedString> shown =
        colorModification.modifyTextStorage(contents->mutableCopy());
    auto* self = const_cast<VLDTextArea*>(this);
    // Kept outside the pass because the marks are drawn after the layout is released.
    std::size_t laidGlyphs = 0;
    {
        LayoutPass pass(shown, {layout.size.width + kContainerSlack, layout.size.height}, padding, this);
        const Range glyphs = pass.glyphRange();
        laidGlyphs = glyphs.length;
        const Range fullRange = platform::makeRange(0, shown->length());
        // Drawn before the glyphs and before the shadow is set, so a highlight lies under the text
        // and casts no shadow.
        if (!leadersOnly && anyHighlights())
            highlightSelectionWithLayoutManager(context, pass.layoutManager(), fullRange,
                                                pass.textContainer());
        if (glyphs.length > 0) {
            bool shadowSaved = false;
            // The shadow is set only if its bounds reach the rect being redrawn, and not in
            // outline mode. shadowSaved records that a graphics state was pushed, so exactly that
            // one is popped after the overlines, glyphs and leaders have been drawn with it.
            if (shadowIsOn() && !colorModification.outlineColorMod()) {
                const Ref<const VLDShadow> shadow = colorModification.modifyShadow(graphicShadow());
                if (shadow && platform::intersectsRect(shadow->shadowBoundsForText(*this), rect))
                    shadowSaved = shadow->applyShadowToText(context, *self, toImage);
            }
            if (overlineList && overlineList->count() > 0)
                self->drawOverlinesWithLayoutManager(context, pass.layoutManager(), fullRange,
                                                     pass.textContainer(), nullptr);
            if (!leadersOnly) {
                pass.layoutManager().drawBackgroundForGlyphRange(glyphs, layout.origin, context);
                pass.layoutManager().drawGlyphsForGlyphRange(glyphs, layout.origin, context);
            }
            if (anyTabLeaders())
                self->drawLeadersWithLayoutManager(context, pass.layoutManager(), fullRange,
                                                   pass.textContainer(), colorModification);
            // Compared against the shown copy's length, the text that was actually laid out. Any
            // character left over sets the flag.
            if (!pass.allFits(shown->length()))
                doesntFit = true;
            if (shadowSaved)
                context.restoreGraphicsState();
        }
    }
    if (!leadersOnly) {
        if (laidGlyphs == 0) {
            context.fillRect(box, emptyBackgroundColor());
        } else if (doesntFit) {
            // The mark shrinks with a small box: in a box 200 by 8 it is 8 on a side, not 12, and
            // so stays inside the lower right corner.
            const double side = std::min({kCornerMarkSide, box.size.width, box.size.height});
            context.fillRect(platform::makeRect(box.origin.x + box.size.width - side,
                                                box.origin.y + box.size.height - side, side, side),
                             doesntFitColor());
        }
    }
    // Set only now, after the marks: text of which nothing fits gets the tinted box instead of the
    // corner mark, but counts as not fitting all the same.
    if (laidGlyphs == 0)
        doesntFit = true;
    context.restoreGraphicsState();
}

// Gives the body the same container size, padding and shape that drawing uses, so its line breaks
// match the drawn ones. The manager and container may be the shared ones and are handed on
// afterwards, so the body must not keep references to them.
void VLDTextArea::withDrawingLayout(const Ref<const AttributedString>& text,
                                    const std::function<void(LayoutManager&, TextContainer&)>& body) const {
    if (!text)
        return;
    const Rect layout = layoutBounds();
    LayoutPass pass(text, {layout.size.width + kContainerSlack, layout.size.height}, padding, this);
    body(pass.layoutManager(), pass.textContainer());
}

// Both uses share overlineBars: with loadPaths the bars are collected as paths and nothing is
// drawn, without it they are filled. A bar with no colour of its own is drawn in black.
void VLDTextArea::drawOverlinesWithLayoutManager(GraphicsContext& context, LayoutManager& layoutManager,
                                                 Range, TextContainer& textContainer,
                                                 std::vector<Ref<BezierPath>>* loadPaths) {
    for (const OverlineBar& bar : overlineBars(layoutManager, textContainer)) {
        if (loadPaths)
            loadPaths->push_back(BezierPath::pathWithRect(bar.rect));
        else
            context.fillRect(bar.rect, bar.color ? *bar.color : *platform::Color::black());
    }
}

std::vector<VLDTextArea::OverlineBar> VLDTextArea::overlineBars(LayoutManager& layoutManager,
                                                                TextContainer& textContainer) const {
    std::vector<OverlineBar> bars;
    const Ref<const AttributedString>& text = layoutManager.attributedString();
    if (!text || !overlineList)
        return bars;
    // Characters that found no room have no line to sit on, so each range is cut to what was laid
    // out. A range wholly past the end leaves the loop below nothing to do.
    const Range laid =
        layoutManager.characterRangeForGlyphRange(layoutManager.glyphRangeForTextContainer(textContainer));
    const Point origin = hiddenBounds().origin;
    const std::vector<platform::LineFragment>& lines = layoutManager.lineFragments();
    for (std::size_t i = 0; i < overlineList->count(); ++i) {
        const Range range = overlineList->vldRangeAtIndex(i)->range();
        if (range.location == platform::kNotFound || range.length == 0)
            continue;
        const std::size_t end = std::min(platform::maxRange(range), platform::maxRange(laid));
        // One bar per line fragment the range touches.
        struct Bar {
            double left = 0, right = 0, top = 0, thickness = 0;
            bool started = false;
            Ref<const platform::Color> color;
        } bar;
        std::size_t barLine = platform::kNotFound;
        // Runs whenever the line changes and once after the range. The first call comes before any
        // bar has started and adds nothing, as does a bar with no width.
        const auto finish = [&]() {
            if (!bar.started || !(bar.right > bar.left))
                return;
            bars.push_back(
                {platform::makeRect(bar.left, bar.top, bar.right - bar.left, bar.thickness), bar.color});
        };
        for (std::size_t c = std::max(range.location, laid.location); c < end; ++c) {
            const std::size_t g = layoutManager.glyphIndexForCharacterAtIndex(c);
            const platform::PlacedGlyph& placed = layoutManager.glyphAtIndex(g);
            if (placed.lineFragmentIndex == platform::kNotFound || placed.lineFragmentIndex >= lines.size())
                continue;
            if (placed.lineFragmentIndex != barLine) {
                finish();
                bar = Bar{};
                barLine = placed.lineFragmentIndex;
            }
            const platform::LineFragment& line = lines[placed.lineFragmentIndex];
            const platform::TextAttributes& attributes = text->attributesAtIndex(c);
            const platform::AttributeValue* fontValue = attributes.find(platform::kFontAttributeName);
            const Ref<const platform::Font> font =
                fontValue ? fontValue->font() : platform::Font::defaultFont();
            const bool bold = font && (font->traits() & platform::kBoldFontMask);
            // For a 12 point font the bar is 12 × 0.095 = 1.14 thick, or 1.32 in bold. Mixed fonts
            // on one line share a single bar, which takes the greatest thickness.
            const double t = (font ? font->pointSize() : platform::Font::kDefaultPointSize) *
                             (bold ? kBoldOverlineFraction : kOverlineFraction);
            bar.thickness = std::max(bar.thickness, t);
            // The colour is overwritten by every character that has one, so a bar over differently
            // coloured text takes the last colour on that line.
            if (const platform::AttributeValue* color =
                    attributes.find(platform::kForegroundColorAttributeName))
                bar.color = color->color();
            const double x = origin.x + line.rect.origin.x + placed.location.x;
            const double baseline = origin.y + line.rect.origin.y + placed.location.y;
            // The outline gives the visible edges of a glyph. A glyph without one, such as a
            // space, falls back on its position and advance, so the bar carries on across gaps
            // between words.
            const Rect outline = placed.glyph && font ? font->boundingRectForGlyph(placed.glyph) : Rect{};
            const double right =
                outline.size.width > 0 ? x + outline.origin.x + outline.size.width : x + placed.advance;
            if (!bar.started) {
                bar.started = true;
                bar.left = outline.size.width > 0 ? x + outline.origin.x : x;
                // Y grows downward, so the bar's top lies above the baseline by the ascender, the
                // gap and the bar's own thickness. At 12 points the last two make 0.798 + 1.14 =
                // 1.938.
                bar.top = baseline - (font ? font->ascender() : 0) - kOverlineGap * t - t;
            }
            // A glyph taller than the ascender, such as an accented capital, pushes the whole bar
            // up. The minimum means the bar can rise along the line but not sink.
            if (outline.size.width > 0)
                bar.top = std::min(bar.top, baseline - (outline.origin.y + outline.size.height) -
                                                kOverlineGap * t - t);
            bar.right = std::max(bar.right, right);
        }
        finish();
    }
    return bars;
}

// Walks the text and the tab sets together: finds the first tab of each paragraph that falls in a
// set with leaders, then hands its line to drawLineOfLeaders. A tab in the very last position is
// passed over.
void VLDTextArea::drawLeadersWithLayoutManager(GraphicsContext& context, LayoutManager& layoutManager,
                                               Range range, TextContainer& textContainer,
                                               const VLDColorModification& colorModification) {
    const Ref<const AttributedString>& text = layoutManager.attributedString();
    if (!text || text->length() < 2 || range.location >= text->length() || tabSets.empty())
        return;
    const std::u16string& s = text->string();
    std::size_t current = 0;
    const auto hasLeader = [&](std::size_t i) { return tabSets[i]->anyTabLeaders(); };
    // Starts at the first set that has leaders. If none has, the search stops at the last set,
    // whose tabs then draw nothing because their stops have no leader.
    if (tabSets.size() > 1 && !hasLeader(0)) {
        while (current + 1 < tabSets.size() && !hasLeader(current))
            ++current;
    }
    // Handed down by pointer and flipped after each line of leaders, so that neighbouring lines
    // are drawn with opposite values.
    bool lineAlternate = true;
    const std::size_t end = platform::maxRange(range);
    std::size_t p = range.location;
    while (p + 1 < end && p < s.size()) {
        Range set = tabSets[current]->rangeTab();
        p = std::max(p, set.location);
        // Moves on to the next set with leaders once the position is past the current one,
        // repeating because that set may already lie behind too. With sets over 0–10, 10–20 and
        // 20–30, the middle one without leaders, position 10 goes straight to 20.
        while (p >= platform::maxRange(set)) {
            std::size_t next = current + 1;
            while (next < tabSets.size() && !hasLeader(next))
                ++next;
            if (next >= tabSets.size())
                return;
            current = next;
            set = tabSets[current]->rangeTab();
            p = std::max(p, set.location);
        }
        if (p + 1 >= end || p >= s.size())
            break;
        if (s[p] == kTab) {
            const std::size_t glyph = layoutManager.glyphIndexForCharacterAtIndex(p);
            // The leaders are drawn for the line fragment that holds the tab, not for the whole
            // paragraph, so later wrapped lines of the same paragraph get none.
            Range lineGlyphs;
            layoutManager.lineFragmentRectForGlyphAtIndex(glyph, &lineGlyphs);
            const Range line = layoutManager.characterRangeForGlyphRange(lineGlyphs);
            drawLineOfLeaders(context, layoutManager, line, textContainer, p, *tabSets[current],
                              &lineAlternate, colorModification);
            lineAlternate = !lineAlternate;
            // Only the first tab of a paragraph leads its line.
            while (p < s.size() && !isLineBreak(s[p]))
                ++p;
            while (p < s.size() && isLineBreak(s[p]))
                ++p;
            continue;
        }
        ++p;
    }
}

void VLDTextArea::drawLineOfLeaders(GraphicsContext& context, LayoutManager& layoutManager, Range line,
                                    TextContainer& textContainer, std::size_t start, const VLDTabs& tabs,
                                    bool* lineAlternate,
                                    const VLDColorModification& colorModification) const {
    const Ref<const AttributedString>& text = layoutManager.attributedString();
    if (!text || text->length() == 0 || start >= platform::maxRange(line))
        return;
    const std::u16string& s = text->string();
    const Point origin = hiddenBounds().origin;
    const std::vector<Ref<VLDTabStop>>& stops = tabs.stopsTab();
    for (std::size_t c = start; c + 1 < s.size() && c < platform::maxRange(line); ++c) {
        if (isLineBreak(s[c])) {
            if (c + 1 < s.size() && isLineBreak(s[c + 1])) {
                while (c + 1 < s.size() && isLineBreak(s[c + 1]))
                    ++c;
                *lineAlternate = true;
            } else {
                *lineAlternate = !*lineAlternate;
                ++c;
            }
            continue;
        }
        if (s[c] != kTab)
            continue;
        // The stop the tab jumps to: the first right of where the tab starts.
        const std::size_t glyph = layoutManager.glyphIndexForCharacterAtIndex(c);
        const double x = layoutManager.locationForGlyphAtIndex(glyph).x;
        // Takes the first match in list order, so it relies on the stops being sorted by position.
        // With stops at 72 and 144, a tab starting at 80 goes to 144, and so does one at exactly
        // 72, since the stop must lie strictly to the right.
        const auto stop = std::find_if(stops.begin(), stops.end(),
                                       [x](const Ref<VLDTabStop>& s) { return s->positionTabStop() > x; });
        // No stop to the right, a stop without a leader or a leader switched off: the tab stays
        // blank and the search goes on to the next tab of the line.
        if (stop == stops.end() || !(*stop)->leaderTabStop() || !(*stop)->leaderTabStop()->onLeader())
            continue;
        const platform::TextAttributes& attributes = text->attributesAtIndex(c);
        const platform::AttributeValue* colorValue = attributes.find(platform::kForegroundColorAttributeName);
        const Ref<const platform::Color> textColor =
            colorValue ? colorValue->color() : platform::Color::black();
        const platform::AttributeValue* fontValue = attributes.find(platform::kFontAttributeName);
        const Ref<const platform::Font> font = fontValue ? fontValue->font() : nullptr;
        const double descent = font ? font->leading() - font->descender() : 0;
        const platform::AttributeValue* styleValue = attributes.find(platform::kParagraphStyleAttributeName);
        const double spacing =
            styleValue && styleValue->paragraphStyle() ? styleValue->paragraphStyle()->lineSpacing() : 0;
        for (Rect r : layoutManager.rectArrayForCharacterRange(platform::makeRange(c, 1), textContainer)) {
            // A tab that covers very little width has no room for a leader.
            if (!(r.size.width > VLDTabs::minTabAllowed()))
                continue;
            // The rects come in container coordinates, so the box's origin is added to place them
            // on the page.
            r.origin.x += origin.x;
            r.origin.y += origin.y;
            if (spacing > 0 && !(font && r.size.height < spacing + font->pointSize() + 1))
                r.size.height -= spacing;
            (*stop)->leaderTabStop()->drawLeaderLineInRect(context, r, textColor, descent, *lineAlternate,
                                                           colorModification);
        }
    }
}

// ---- Highlights

void VLDTextArea::highlightSelectionWithLayoutManager(GraphicsContext& context, LayoutManager& layoutManager,
                                                      Range fullRange, TextContainer& textContainer) const {
    const Ref<const AttributedString>& text = layoutManager.attributedString();
    if (!text || text->length() == 0)
        return;
    // One value for all highlights of this drawing; it is handed to each highlight along with its
    // rect.
    const double fraction = adjustCompositeFractionForMainWindow();
    // The highlight rects follow the glyphs, drawn at the layout origin.
    const Point origin = layoutBounds().origin;
    const auto draw = [&](const VLDHighlightRange& highlight) {
        // Highlight ranges are kept apart from the text and may reach past its end. They are cut
        // to it, and an empty result stops here, before the attributes at its first character are
        // read.
        const Range range = platform::intersectionRange(highlight.range(), fullRange);
        if (range.length == 0)
            return;
        // Line spacing below the line is not highlighted, unless the line is no taller than its text.
        const platform::TextAttributes& attributes = text->attributesAtIndex(range.location);
        const platform::AttributeValue* styleValue = attributes.find(platform::kParagraphStyleAttributeName);
        const double spacing =
            styleValue && styleValue->paragraphStyle() ? styleValue->paragraphStyle()->lineSpacing() : 0;
        const platform::AttributeValue* fontValue = attributes.find(platform::kFontAttributeName);
        const Ref<const platform::Font> font = fontValue ? fontValue->font() : nullptr;
        for (Rect r : layoutManager.rectArrayForCharacterRange(range, textContainer)) {
            r.origin.x += origin.x;
            r.origin.y += origin.y;
            // With a 12 point font and a spacing of 6 the limit is 19. A line rect 24 high
            // includes the spacing and is cut to 18; one 15 high doesn't, and is left alone.
            // Without a font the spacing is always taken off. Font and spacing come from the
            // range's first character and serve all its lines.
            if (spacing > 0 && !(font && r.size.height < spacing + font->pointSize() + 1))
                r.size.height -= spacing;
            highlight.highlightWithRect(context, r, fraction);
        }
    };
    // The list can hold ranges of other types; those that are not highlights are skipped.
    if (highlightList)
        for (const Ref<VLDRange>& range : highlightList->rangeArray())
            if (const auto* highlight = dynamic_cast<const VLDHighlightRange*>(range.get()))
                draw(*highlight);
    // The drawer's inspected range shows only while the drawer is open on this text alone.
    const GraphicController* controller = graphicController();
    const GraphicDetailsDrawer* drawer = controller ? controller->graphicDetailsDrawer() : nullptr;
    if (anyInspectingHighlights() && graphicView() && selected() && drawer &&
        drawer->vldDrawerState() == kDrawerStateOpen)
        draw(*inspectingHighlightRange());
}

// ---- Layout for measures

void VLDTextArea::withLayoutOfSize(Size size,
                                   const std::function<void(LayoutManager&, TextContainer&)>& body) const {
    // Measures in a plain rectangle of the caller's size, without the slack, stretch or shape that
    // drawing uses, so its line breaks can differ from those on the page. The body must not hold
    // on to the manager or container once it returns.
    LayoutPass pass(contents, size, padding);
    body(pass.layoutManager(), pass.textContainer());
}

// ---- Library cell

void VLDTextArea::drawLibRecordInRect(GraphicsContext& context, const Rect& rect) const {
    if (rect.size.width <= kSmallestLibraryCell || rect.size.height <= kSmallestLibraryCell)
        return;
    const Rect visible = visibleBounds();
    // A text area with no extent has no scale: its cell stays empty.
    if (!(visible.size.width > 0) || !(visible.size.height > 0))
        return;
    // The smaller ratio keeps both sides inside the cell. An area of 200 by 50 in a cell of 100 by
    // 50 has ratios 0.5 and 1, so the scale is 0.9 × 0.5 = 0.45 and it fills 90 by 22.5.
    const double scale = kLibraryCellShare * std::min(rect.size.width / visible.size.width,
                                                      rect.size.height / visible.size.height);
    // Steps apply in the order they are appended: centre on zero, turn, scale, then move to the
    // middle of the cell. Centring must come first, so that turn and scale work about the area's
    // middle and leave it in place.
    AffineTransform fit = AffineTransform::translation(-(visible.origin.x + visible.size.width / 2),
                                                       -(visible.origin.y + visible.size.height / 2));
    fit.appendTransform(AffineTransform::rotationByRadians(rotation));
    fit.appendTransform(AffineTransform::scaling(scale, scale));
    fit.appendTransform(AffineTransform::translation(rect.origin.x + rect.size.width / 2,
                                                     rect.origin.y + rect.size.height / 2));
    context.saveGraphicsState();
    context.concatenate(fit);
    const VLDColorModification& neutral = VLDColorModification::noColorMod();
    // The back and front of the box are drawn one after the other, ahead of the text, so here a
    // front stroke lies under the glyphs, unlike in drawWithRect.
    drawBox(context, neutral, false, true);
    drawBox(context, neutral, true, true);
    if (contents->length() > 0) {
        const Rect layout = layoutBounds();
        LayoutPass pass(contents, {layout.size.width + kContainerSlack, layout.size.height}, padding);
        const Range glyphs = pass.glyphRange();
        pass.layoutManager().drawBackgroundForGlyphRange(glyphs, layout.origin, context);
        pass.layoutManager().drawGlyphsForGlyphRange(glyphs, layout.origin, context);
    }
    context.restoreGraphicsState();
}
