/*
 * Holds the free path graphic: an outline with an arrow, a dash pattern and an optional brush,
 * crossover, annotation and recorded trail, together with how all of these are copied, saved and
 * loaded. Arrow, dash and brush are shared constant values, replaced whole, while the path,
 * crossover and annotation are changeable objects that a copy must duplicate. Saving and loading
 * run the base class first and then one table of stored fields, whose path entry picks among
 * several encodings on writing and tries each on reading. Entries that cannot be interpreted are
 * carried along and written back. The end of the code registers the shape classes by stored name,
 * so that a drawing can make them again.
 */
#include "shapes/VLDBezier.h"
#include "shapes/VLDRemadeStoredPaths.h"

#include "annotations/VLDDimension.h"
#include "effects/VLDCrossOver.h"
#include "foundation/VLDColorModification.h"

// Smooth and freehand path classes, registered below.
#include "shapes/VLDBrushBez.h"
#include "shapes/VLDContinuousBezier.h"
#include "shapes/VLDPencilBez.h"
#include "shapes/VLDSilhouette.h"
// Open paths and polygons, registered below.
#include "shapes/VLDGuideLine.h"
#include "shapes/VLDLine.h"
#include "shapes/VLDPath.h"
#include "shapes/VLDPolygon.h"
// Rectangles
#include "geometry/WallHooks.h"
#include "shapes/VLDBezWall.h"
#include "shapes/VLDBiOctagonRect.h"
#include "shapes/VLDDiamond.h"
#include "shapes/VLDEquilateralPolygon.h"
#include "shapes/VLDPathPath.h"
#include "shapes/VLDRadiusRectangle.h"
#include "shapes/VLDRectangle.h"
#include "shapes/VLDRotatedRect.h"
#include "shapes/VLDRoundedRectangle.h"
#include "shapes/VLDSmoothWall.h"
#include "shapes/VLDSquare.h"
#include "shapes/VLDWallLine.h"
#include "shapes/VLDWallOpenings.h"
#include "shapes/chart/ChartShapeClasses.h"
#include "shapes/parametric/MathCurveClasses.h"
#include "shapes/parametric/ModifiedCircleClasses.h"
#include "shapes/parametric/StellateClasses.h"
// Ovals
#include "shapes/VLDCircle.h"
#include "shapes/VLDOval.h"
#include "shapes/VLDPie.h"
#include "shapes/VLDRotatedOval.h"
#include "shapes/VLDSpiral.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDArrowShape.h"
#include "attributes/VLDAttributePlists.h"
#include "attributes/VLDAttributeValueTemplates.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDShadow.h"
#include "foundation/NoValue.h"
#include "foundation/ReverseCompatibleSetting.h"
#include "foundation/StoredRepairs.h"
#include "foundation/VLDArchiveClassRegistry.h"
#include "foundation/VLDBezPathArchive.h"
#include "foundation/VLDGeometryPlists.h"
#include "foundation/VLDStoredFields.h"
#include "geometry/VLDBezSegment.h"
#include "geometry/VLDBrushTrail.h"
#include "geometry/VLDSVGPathData.h"
#include "model/GraphicCreationCursors.h"
#include "model/GraphicStoredFields.h"
#include "model/PathGraphicHooks.h"
#include "shapes/PathBrushReadHooks.h"

#include "platform/HookSlot.h"

#include <mutex>
#include <string>

using platform::BezierPath;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

constexpr std::string_view kReversedPathKey = "ReversedPath";
constexpr std::string_view kPathArchiveKey = "PathArchive";
constexpr std::string_view kSVGPathKey = "SVGPath";
constexpr std::string_view kElementsPathKey = "VlBezierPath";
constexpr std::string_view kArrowKey = "VlBezArrow";
constexpr std::string_view kDashPatternKey = "VlBezDashPattern";
constexpr std::string_view kBrushKey = "VlBezBrush";
constexpr std::string_view kCrossOverKey = "VlBezCrossOver";
constexpr std::string_view kTrailKey = "RecordedMouseTrail";
constexpr std::string_view kBezierBoundsKey = "Bounds";
// Entries of attributes this program does not build yet: kept as read, so that saving loses nothing. The
// brush entry is one of them while no brush reader is installed.
constexpr std::string_view kAnnotationKey = "VlBezAnnotate";
constexpr std::string_view kKeptKeys[] = {"VlBezBrush", "VLDDimensionStandoff", "VLDDimensionSize",
                                          "VLDReportStandoff"};

// Paths of up to this many elements are smaller as SVG text than as a shared archive entry.
constexpr int kMaxElementsForSVG = 9;
constexpr int kSVGPrecision = 12;
// The arrow offset, in line widths, that keeps a round or square cap inside the arrowhead.
constexpr double kArrowCapOffset = 0.51;

// Until a reader is installed here, loadNullProperties leaves the graphic without a brush, and
// loading keeps the brush entry as raw data instead of turning it into a brush.
HookSlot<PathBrushReadHooks> brushReadHooksSlot;

} // namespace

void installPathBrushReadHooks(PathBrushReadHooks* hooks) {
    brushReadHooksSlot.install(hooks);
}

VLDBezier::VLDBezier()
    : path(BezierPath::path()), arrowValue(defaultArrow()), dashValue(defaultDashPattern()) {}

// Delegates first, so each argument passed as null keeps the default the plain constructor has
// set, and neither arrowValue nor dashValue can end up null through a missing argument.
VLDBezier::VLDBezier(Ref<const VLDGraphicStyle> style, Ref<const VLDDashPattern> dashPattern,
                     Ref<const VLDArrow> arrow)
    : VLDBezier() {
    if (style)
        setGraphicStyle(std::move(style));
    if (dashPattern)
        dashValue = std::move(dashPattern);
    if (arrow)
        arrowValue = std::move(arrow);
}

VLDBezier::~VLDBezier() = default;

Ref<VLDGraphic> VLDBezier::makeGraphicOfSameClass() const {
    return platform::make<VLDBezier>();
}

// Makes this graphic a duplicate of the other in place. The path is copied before the base load
// runs and goes in through setBezPath, so the cached tape reach is dropped with the old outline.
// Arrow, brush and dash are constant and can be shared; crossover and annotation are changed in
// place by later loads, so each graphic needs its own.
void VLDBezier::vldinitWithVLDBez(const VLDBezier& other) {
    const Ref<BezierPath> pathCopy = other.path->copy();
    loadWithVLDGraphic(other);
    setBezPath(pathCopy);
    arrowValue = other.arrowValue;
    brushValue = other.brushValue;
    crossOverValue = other.crossOverValue ? other.crossOverValue->copy() : nullptr;
    reversed = other.reversed;
    dashValue = other.dashValue;
    copyKeptEntriesFrom(other);
    lastTickled = other.lastTickled;
    annotationValue = other.annotationValue ? other.annotationValue->copyAnnotation() : nullptr;
}

// The holder is made on first use, so a path without such values pays only for an empty pointer.
// Code that only reads should go through keptEntries, which does not create it.
VLDBezier::SeldomHeldPathValues& VLDBezier::seldomHeldPathValues() {
    if (!seldomPathValues)
        seldomPathValues = std::make_unique<SeldomHeldPathValues>();
    return *seldomPathValues;
}

const platform::PlistDictionary& VLDBezier::keptEntries() const {
    return seldomPathValues ? seldomPathValues->keptEntries : noValue<platform::PlistDictionary>();
}

// Nothing is allocated when neither graphic holds kept entries. When only this one does, the
// other's empty dictionary is copied over them, so entries from the earlier state do not linger.
void VLDBezier::copyKeptEntriesFrom(const VLDBezier& other) {
    if (other.seldomPathValues || seldomPathValues)
        seldomHeldPathValues().keptEntries = other.keptEntries();
}

// The base makes the new object and this adds the path's own state. The cast guards against a base
// copy that is not a path, which is then returned as the base made it.
Ref<VLDGraphic> VLDBezier::copy() const {
    const Ref<VLDGraphic> copied = VLDGraphic::copy();
    if (auto* bezier = dynamic_cast<VLDBezier*>(copied.get())) {
        bezier->reversed = reversed;
        bezier->path = path->copy();
        bezier->arrowValue = arrowValue;
        bezier->brushValue = brushValue;
        bezier->crossOverValue = crossOverValue ? crossOverValue->copy() : nullptr;
        bezier->dashValue = dashValue;
        bezier->copyKeptEntriesFrom(*this);
        bezier->lastTickled = lastTickled;
        if (annotationValue) {
            bezier->annotationValue = annotationValue->copyAnnotation();
            // The annotation is built for the copy last, because it is handed the copy itself and
            // has to find the new path, arrow and dash already in place. copyAnnotation may answer
            // null, hence the second test.
            if (bezier->annotationValue)
                bezier->annotationValue->buildAnnotationForPath(*bezier, VLDColorModification::noColorMod());
        }
    }
    return copied;
}

// Draws a pointed arch of two curves that meet at the middle of the box's y edge. With a box at
// the origin, 140 by 75, and no line, it starts at (0, 75), has its node at (70, 0) and ends at
// (140, 75); the controls beside the node are (58.8, 25) and (81.2, 25).
Ref<VLDGraphic> VLDBezier::defaultGraphicWithBounds(const Rect& bounds) {
    const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
    Rect rect = bounds;
    // Only the width is tested: a zero width replaces the height as well, while a zero height with
    // a real width is kept and gives a flat curve.
    if (rect.size.width == 0)
        rect.size = {140, 75};
    const Ref<const VLDGraphicStyle> style = graphic->graphicStyle();
    if (style && style->drawsLine()) {
        const double half = style->lineWidth() / 2;
        rect = platform::insetRect(rect, half, half);
    }
    const double x = rect.origin.x;
    const double y = rect.origin.y;
    const double w = rect.size.width;
    const double h = rect.size.height;
    BezierPath& curve = *graphic->path;
    curve.moveTo({x, y + h});
    curve.curveTo({x + w / 2, y}, {x + w / 6, y + h}, {x + 0.42 * w, y + h / 3});
    curve.curveTo({x + w, y + h}, {x + 0.58 * w, y + h / 3}, {x + 5 * w / 6, y + h});
    return graphic;
}

// Uses the shared factory values, not the defaultArrow() and defaultDashPattern() the constructor
// starts from. The reader gets a null entry and no store, which gives the same brush as a drawing
// that lacks the entry.
void VLDBezier::loadNullProperties() {
    VLDGraphic::loadNullProperties();
    arrowValue = VLDArrow::sharedDefaultDefault();
    if (PathBrushReadHooks* reader = brushReadHooksSlot.installed())
        brushValue = reader->readPathBrush(PlistValue(), nullptr);
    else
        brushValue = nullptr;
    dashValue = VLDDashPattern::sharedDefaultDefault();
}

// Takes over the look but not the shape: the path, the reversed flag and the last touched vertex
// stay. A source that is not a path gives only what the base class transfers.
void VLDBezier::transferAttributesFromGraphic(const VLDGraphic& other) {
    VLDGraphic::transferAttributesFromGraphic(other);
    const auto* source = dynamic_cast<const VLDBezier*>(&other);
    if (!source)
        return;
    arrowValue = source->arrowValue;
    brushValue = source->brushValue;
    crossOverValue = source->crossOverValue ? source->crossOverValue->copy() : nullptr;
    dashValue = source->dashValue;
    copyKeptEntriesFrom(*source);
    annotationValue = source->annotationValue ? source->annotationValue->copyAnnotation() : nullptr;
    setGradientFill(source->gradientFill());
    setGraphicShadow(source->graphicShadow());
}

// The graphic holds the very path it is given, not a copy. A caller that goes on editing that
// object edits this graphic too, without the tape reach being dropped, so a path that belongs to
// another graphic has to be copied first.
void VLDBezier::setBezPath(Ref<BezierPath> value) {
    // The path is never absent: a null path stands for an empty one.
    path = value ? std::move(value) : BezierPath::path();
    // Every change of the outline comes through here or through the bounds being dropped.
    dropTapeReach();
}

Ref<const VLDArrow> VLDBezier::arrow() const {
    return arrowValue;
}

Ref<const VLDDashPattern> VLDBezier::dashPattern() const {
    return dashValue;
}

// A null is ignored instead of clearing the arrow, because the style and shape accessors use
// arrowValue without testing it. The dash setter keeps the same rule.
void VLDBezier::setArrow(Ref<const VLDArrow> value) {
    if (value)
        arrowValue = std::move(value);
}

void VLDBezier::setDashPattern(Ref<const VLDDashPattern> value) {
    if (value)
        dashValue = std::move(value);
}

void VLDBezier::setRecordedTrail(Ref<VLDBrushTrail> value) {
    trail = std::move(value);
}

Ref<const VLDGraphicStyle> VLDBezier::arrowGraphicStyle() const {
    return arrowValue->arrowGraphicStyle();
}

// The held arrow may be shared with other graphics, so it is not changed itself: the change is
// made on a mutable arrow, which is turned back into a constant one and set. The start and end
// shape setters work the same way.
void VLDBezier::setArrowGraphicStyle(Ref<const VLDGraphicStyle> style) {
    const Ref<VLDMutableArrow> changed = VLDMutableArrow::withArrow(*arrowValue);
    changed->setArrowGraphicStyle(std::move(style));
    setArrow(VLDArrow::withArrow(*changed));
}

Ref<const VLDArrowShape> VLDBezier::arrowStartShape() const {
    return arrowValue->startArrowShape();
}

void VLDBezier::setArrowStartShape(Ref<const VLDArrowShape> shape) {
    const Ref<VLDMutableArrow> changed = VLDMutableArrow::withArrow(*arrowValue);
    changed->setStartArrowShape(std::move(shape));
    setArrow(VLDArrow::withArrow(*changed));
}

Ref<const VLDArrowShape> VLDBezier::arrowEndShape() const {
    return arrowValue->endArrowShape();
}

void VLDBezier::setArrowEndShape(Ref<const VLDArrowShape> shape) {
    const Ref<VLDMutableArrow> changed = VLDMutableArrow::withArrow(*arrowValue);
    changed->setEndArrowShape(std::move(shape));
    setArrow(VLDArrow::withArrow(*changed));
}

Ref<const VLDArrow> VLDBezier::adjustArrowForLineEnd(const Ref<const VLDArrow>& given) const {
    const Ref<const VLDGraphicStyle> style = graphicStyle();
    if (!given || !style || style->lineCapStyle() == 0)
        return given;
    const double capOffset = kArrowCapOffset * style->lineWidth();
    // A negative offset is passed through untouched; it is not treated as merely too small.
    if (given->arrowOffset() < 0 || given->arrowOffset() >= capOffset)
        return given;
    const Ref<VLDMutableArrow> changed = VLDMutableArrow::withArrow(*given);
    changed->setArrowOffset(capOffset);
    return VLDArrow::withArrow(*changed);
}

// The flag is optional: a caller that wants only the path may pass null.
Ref<BezierPath> VLDBezier::flowAroundPathFilled(bool* filled) const {
    if (filled)
        *filled = graphicIsOpaque();
    return bezPath();
}

// Works out the bounds and also stores them in the cache, so it is called for that effect alone
// after a load. An empty path is tested first and gives a zero rectangle, without asking the brush
// or the path for bounds. Drawn artwork can reach beyond the outline, so then the brush decides.
Rect VLDBezier::generateHiddenBounds() const {
    const Rect rect = path->isEmpty()       ? Rect{}
                      : brushArtworkDrawn() ? brushValue->brushBoundsWithBezier(*path)
                                            : path->bounds();
    cacheHiddenBounds(rect);
    return rect;
}

// Judged on the path as drawn, which may differ from the stored one.
bool VLDBezier::acceptsCombine() const {
    const Ref<BezierPath> drawn = bezPathForDrawing();
    return VLDBezSegment::pathEffectivelyClosed(drawn.get());
}

// Writing

void VLDBezier::writeStoredPath(PlistDictionary& list, VLDArchiveStore* store) const {
    // Shapes built from their parameters store those instead.
    if (buildsPathFromParameters())
        return;
    // The compact forms keep a long path as a shared archive entry and a short one as SVG text; either
    // stands in for the bounds.
    const bool compact = reverseCompatible() != kReverseCompatibleDefault;
    // A path of 9 elements goes on to the text form, one of 10 is tried as an archive entry first.
    // If the path cannot be normalized or the archive yields nothing, control falls through to the
    // text form and, should that be empty too, to the plain element list.
    if (compact && path->elementCount() > kMaxElementsForSVG) {
        const Ref<VLDBezPathArchive> archive = makeArchiveTarget<VLDBezPathArchive>(*path);
        if (archive->normalizeBezierPath()) {
            // The store is lent to the archive just for this call and taken back at once, so the
            // archive does not keep a pointer to it after the pass.
            archive->setArchiveStoreRef(store);
            PlistValue archived = archive->propertyListRepresentation();
            archive->setArchiveStoreRef(nullptr);
            list.remove(kBezierBoundsKey);
            if (!archived.isNull()) {
                list.set(platform::PlistKey::constant(kPathArchiveKey), std::move(archived));
                return;
            }
        }
    }
    if (compact) {
        list.remove(kBezierBoundsKey);
        // While graphics are remade directly, the path object itself can stand in for the text,
        // which saves printing and parsing it. A null answer means that real text has to be
        // written.
        if (PlistValue kept = VLDRemadeStoredPaths::keepAsSVG(path, kSVGPrecision); !kept.isNull()) {
            list.set(platform::PlistKey::constant(kSVGPathKey), std::move(kept));
            return;
        }
        std::string text = svgPathWithPrecision(*path, kSVGPrecision);
        if (!text.empty()) {
            list.set(platform::PlistKey::constant(kSVGPathKey), PlistValue::string(text));
            return;
        }
    }
    PlistValue kept = VLDRemadeStoredPaths::keep(path);
    list.set(platform::PlistKey::constant(kElementsPathKey),
             kept.isNull() ? bezierPathToPropertyList(*path) : std::move(kept));
}

// Kept entries go in first, so that a brush that is on replaces a kept entry under the same key.
void VLDBezier::writeBrushAndKeptEntries(PlistDictionary& list, VLDArchiveStore* store) const {
    for (const auto& [key, value] : keptEntries())
        list.set(key, value);
    if (brushIsOn())
        graphic_fields::setReference(list, kBrushKey, brushValue, store);
}

namespace {

bool bezierArrowDraws(const VLDArrow& arrow) {
    return arrow.arrowWillDraw();
}

bool bezierDashes(const VLDDashPattern& dash) {
    return dash.dash() && dash.countDash() > 0;
}

} // namespace

// One table drives both directions, so a new stored value needs one row with its writer and
// reader. The path row stands before the brush row, whose reader works out the bounds again once
// the artwork is known. The table is static, so the returned span stays valid.
std::span<const VLDStoredField<VLDBezier>> VLDBezier::storedFields() {
    using Field = VLDStoredField<VLDBezier>;
    using Context = VLDStoredContext;
    static constexpr Field table[] = {
        graphic_fields::flagOnInOlderForms<VLDBezier, &VLDBezier::reversed, &VLDBezier::reversed>(
            kReversedPathKey),
        // One of three encodings, each read whatever the form.
        Field::withContext(
            kElementsPathKey,
            [](const VLDBezier& bezier, PlistDictionary& list, std::string_view, Context& context) {
                // The row's key goes unused here because the encoding chosen decides which key is
                // written; the reader likewise gets the whole list and looks for each key itself.
                bezier.writeStoredPath(list, context.store);
            },
            [](VLDBezier& bezier, const PlistValue& list, std::string_view, Context& context) {
                bezier.readStoredPath(list, context.store);
            }),
        // Written only while they draw, so a missing one is the factory value.
        graphic_fields::sharedValue<VLDBezier, VLDArrow, &VLDBezier::arrowValue, &VLDBezier::arrowValue,
                                    &bezierArrowDraws, &VLDArrow::sharedDefaultDefault>(kArrowKey),
        graphic_fields::sharedValue<VLDBezier, VLDDashPattern, &VLDBezier::dashValue, &VLDBezier::dashValue,
                                    &bezierDashes, &VLDDashPattern::sharedDefaultDefault>(kDashPatternKey),
        Field::withContext(
            kAnnotationKey,
            [](const VLDBezier& bezier, PlistDictionary& list, std::string_view key, Context& context) {
                const auto* annotated = dynamic_cast<const VLDAnnotation*>(bezier.annotationValue.get());
                // A hidden annotation writes no entry, which readAnnotation in turn takes as the
                // sign to hide the one it has.
                if (!annotated || !annotated->hasAnnotation())
                    return;
                graphic_fields::setHeldList(list, key, *bezier.annotationValue, context.store);
            },
            [](VLDBezier& bezier, const PlistValue& list, std::string_view, Context& context) {
                bezier.readAnnotation(list, context.store);
            }),
        Field::withContext(
            kCrossOverKey,
            [](const VLDBezier& bezier, PlistDictionary& list, std::string_view key, Context& context) {
                const Ref<VLDCrossOver>& crossOver = bezier.crossOverValue;
                if (!crossOver || !crossOver->activeCrossOver())
                    return;
                graphic_fields::setHeldList(list, key, *crossOver, context.store);
            },
            [](VLDBezier& bezier, const PlistValue& list, std::string_view, Context& context) {
                bezier.readCrossOver(list, context.store);
            }),
        Field::withContext(
            kBrushKey,
            [](const VLDBezier& bezier, PlistDictionary& list, std::string_view, Context& context) {
                bezier.writeBrushAndKeptEntries(list, context.store);
            },
            [](VLDBezier& bezier, const PlistValue& list, std::string_view, Context& context) {
                bezier.readBrushAndKeptEntries(list, context.store);
            }),
        Field::custom(
            kTrailKey,
            [](const VLDBezier& bezier, PlistDictionary& list, std::string_view key) {
                if (bezier.trail)
                    list.set(std::string(key), bezier.trail->propertyListRepresentation());
            },
            [](VLDBezier& bezier, const PlistValue& list, std::string_view key) {
                // A missing or malformed entry leaves the present trail alone.
                if (!list[key].isDictionary())
                    return;
                // Loads into a new trail, since the old one came in by reference through
                // setRecordedTrail and may still be held elsewhere.
                bezier.trail = platform::make<VLDBrushTrail>();
                bezier.trail->loadPropertyListRepresentation(list[key]);
            }),
    };
    return table;
}

PlistValue VLDBezier::propertyListRepresentation() const {
    // The base has to write first: writeStoredPath removes the bounds entry from this same
    // dictionary when a compact form replaces it, and would find nothing to remove if the order
    // were turned round.
    PlistValue written = VLDGraphic::propertyListRepresentation();
    VLDStoredContext context{archiveStoreRef()};
    writeStoredFields(storedFields(), *this, *written.mutableDictionary(), &context);
    return written;
}

// Reading

void VLDBezier::readAnnotation(const PlistValue& list, VLDArchiveStore* store) {
    const PlistValue stored = list[kAnnotationKey];
    if (stored.isNull()) {
        // A drawing without the entry hides the annotation the graphic had; its settings stay.
        if (annotationValue)
            annotationValue->hideAnnotation();
        return;
    }
    // An annotation already present is loaded in place and keeps its identity; otherwise one is
    // made from the entry, and if that fails the graphic stays without.
    if (annotationValue) {
        annotationValue->setArchiveStoreRef(store);
        annotationValue->loadPropertyListRepresentation(stored);
        annotationValue->setArchiveStoreRef(nullptr);
    } else if (Ref<VLDAnnotation> read = VLDAnnotation::annotationFromStoredReference(stored, store)) {
        annotationValue = std::move(read);
    }
    if (auto* dimension = dynamic_cast<VLDDimension*>(annotationValue.get())) {
        // The graphic's own witness lengths win over those its dimension entry shares with others.
        const auto apply = [&](std::string_view key, void (VLDDimension::*set)(double)) {
            // Only strings and numbers count, and a value that is not finite is skipped, which
            // leaves the length the dimension entry has just loaded.
            const PlistValue value = list[key];
            if (value.isString() || value.isNumber())
                if (const double number = value.doubleValue(); std::isfinite(number))
                    (dimension->*set)(number);
        };
        // These three keys are also among the kept ones, so a length stored as a number is applied
        // here and, besides that, retained for writing back.
        apply("VLDDimensionStandoff", &VLDDimension::setDimensionStandoff);
        apply("VLDDimensionSize", &VLDDimension::setDimensionSize);
        apply("VLDReportStandoff", &VLDDimension::setReportStandoff);
    }
}

void VLDBezier::readCrossOver(const PlistValue& list, VLDArchiveStore* store) {
    const PlistValue stored = list[kCrossOverKey];
    if (stored.isNull()) {
        // Only an active crossover is written: a drawing without one switches the path's off.
        if (crossOverValue)
            crossOverValue->setActiveCrossOver(false);
        return;
    }
    if (!crossOverValue)
        crossOverValue = VLDCrossOver::init();
    // The store is set just around the load, so that the entry can resolve references through it,
    // and cleared afterwards because the crossover outlives the pass.
    crossOverValue->setArchiveStoreRef(store);
    crossOverValue->loadPropertyListRepresentation(stored);
    crossOverValue->setArchiveStoreRef(nullptr);
}

void VLDBezier::setCrossOver(Ref<VLDCrossOver> value) {
    crossOverValue = std::move(value);
}

bool VLDBezier::hasCrossOverWithActiveBounds() const {
    return acceptsCrossOver() && crossOverValue && crossOverValue->crossOverHasActiveBounds();
}

// Answers null for a missing or inactive crossover. The store is cleared first so that the copied
// list does not depend on one store's indexes, which would mean nothing where it is pasted.
PlistValue VLDBezier::crossOverPropertyListForCopy() const {
    if (!crossOverValue || !crossOverValue->activeCrossOver())
        return {};
    crossOverValue->setArchiveStoreRef(nullptr);
    return crossOverValue->propertyListRepresentation();
}

// Tries the encodings in a fixed order: SVG text, a path kept in place of that text, the archive
// entry, the element list, and last a path kept in place of that list. The first one present wins,
// whatever form the graphic itself would write.
void VLDBezier::readStoredPath(const PlistValue& list, VLDArchiveStore* store) {
    const PlistValue svgText = list[kSVGPathKey];
    const std::string* text = svgText.asString();
    // A graphic remade at once holds its own path in place of that text.
    Ref<BezierPath> keptForText = text ? nullptr : VLDRemadeStoredPaths::readKeptSVG(svgText);
    // Has to be noted before keptForText is moved into the path below, since the moved-from
    // reference can no longer tell which form was read.
    const bool svgForm = text || keptForText;
    if (text) {
        const Ref<BezierPath> read = BezierPath::path();
        std::uint64_t kinds = 0;
        // Bad text keeps the segments read before it: a damaged drawing shows what can be shown.
        appendSVGPathData(*text, *read, kinds, nullptr, 1);
        path = read;
    } else if (keptForText) {
        path = std::move(keptForText);
    } else if (list[kPathArchiveKey].isString() || list[kPathArchiveKey].isDictionary()) {
        const Ref<VLDBezPathArchive> archive = makeArchiveTarget<VLDBezPathArchive>();
        archive->setArchiveStoreRef(store);
        archive->loadPropertyListRepresentation(list[kPathArchiveKey]);
        archive->setArchiveStoreRef(nullptr);
        if (archive->bezierPath())
            path = archive->bezierPath();
    } else if (const PlistValue elements = list[kElementsPathKey]; elements.isArray()) {
        // The variable declared in this condition is still in scope in the next branch, where the
        // same entry is tried as a kept path instead of an array.
        bezierPathFromPropertyList(elements, path);
    } else if (!VLDRemadeStoredPaths::readKept(elements, path)) {
        // A path of a form none reads is lost: counted, so the user hears of it.
        if (!list[kElementsPathKey].isNull() || !list[kSVGPathKey].isNull() ||
            !list[kPathArchiveKey].isNull())
            vld_stored::noteRepair();
        // The path stays as it was. When none of the entries is present nothing is counted, as is
        // normal for shapes that store their parameters instead.
        return;
    }
    // Repair comes before the bounds, so that these are measured on the repaired points. The SVG
    // form is written without a bounds entry, which is why its bounds are worked out here.
    vld_stored::repairPathPoints(*path);
    if (svgForm)
        generateHiddenBounds();
}

void VLDBezier::readBrushAndKeptEntries(const PlistValue& list, VLDArchiveStore* store) {
    // Entries from an earlier load are dropped, but the holder is not created just to be emptied.
    if (seldomPathValues)
        seldomPathValues->keptEntries.clear();
    if (PathBrushReadHooks* reader = brushReadHooksSlot.installed()) {
        // A missing entry gives the factory brush; one the reader cannot make leaves the brush.
        if (Ref<const PathBrush> read = reader->readPathBrush(list[kBrushKey], store)) {
            brushValue = std::move(read);
            // Bounds worked out while the path was read knew nothing of its artwork.
            if (brushArtworkDrawn())
                generateHiddenBounds();
        }
    }
    for (std::string_view key : kKeptKeys) {
        // With a reader installed the brush entry has already been turned into a brush above;
        // keeping the raw entry as well would write it back even after the brush is switched off.
        if (key == kBrushKey && brushReadHooksSlot.installed())
            continue;
        // A store index means something only to the store of the pass that wrote it.
        const PlistValue kept = list[key];
        if (!kept.isNull() && !kept.isString())
            seldomHeldPathValues().keptEntries.set(std::string(key), kept);
    }
}

// The store has to be set on the graphic before this call, because the context that resolves
// shared entries takes it from there. The base loads first, so bounds worked out from the path
// replace those it read.
void VLDBezier::loadPropertyListRepresentation(const PlistValue& list) {
    VLDGraphic::loadPropertyListRepresentation(list);
    VLDStoredContext context{archiveStoreRef()};
    readStoredFields(storedFields(), list, *this, &context);
}

namespace {

// A shape class is made by its stored name and shows its own creation cursor, inherited or overridden.
template <typename Shape> void registerShapeClass() {
    // The shape needs its own kClassName: an inherited one would compile, yet the cursor would be
    // registered under the parent's name.
    VLDArchiveClassRegistry::registerGraphicClassOf<Shape>();
    registerCreationCursor(Shape::kClassName, &Shape::creationCursorWithModifierFlags);
}

} // namespace

// May be called repeatedly and from several threads: the first call does the work and the others
// wait for it to finish. The group functions called inside must not call this again, since
// entering the same once flag recursively can deadlock.
void registerShapeGraphicClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        registerShapeClass<VLDBezier>();
        // Smooth and freehand paths.
        registerShapeClass<VLDContinuousBezier>();
        registerShapeClass<VLDPencilBez>();
        registerShapeClass<VLDBrushBez>();
        registerShapeClass<VLDSilhouette>();
        // Open paths and polygons
        registerShapeClass<VLDPath>();
        registerShapeClass<VLDPolygon>();
        // Lines and guides
        registerShapeClass<VLDLine>();
        registerShapeClass<VLDGuideLine>();
        registerShapeClass<VLDVerticalGuide>();
        registerShapeClass<VLDHorizontalGuide>();
        // Rectangles
        registerShapeClass<VLDRectangle>();
        registerShapeClass<VLDRotatedRect>();
        registerShapeClass<VLDSquare>();
        registerShapeClass<VLDDiamond>();
        registerShapeClass<VLDRadiusRectangle>();
        registerShapeClass<VLDRoundedRectangle>();
        registerShapeClass<VLDBiOctagonRect>();
        registerShapeClass<VLDEquilateralPolygon>();
        // Chart shapes
        registerChartShapeClasses();
        registerStellateGraphicClasses();
        registerMathCurveGraphicClasses();
        registerModifiedCircleGraphicClasses();
        // Ovals
        registerShapeClass<VLDOval>();
        registerShapeClass<VLDCircle>();
        registerShapeClass<VLDRotatedOval>();
        // Arcs
        registerShapeClass<VLDArc>();
        registerShapeClass<VLDPie>();
        registerShapeClass<VLDSpiral>();
        // Walls
        registerShapeClass<VLDWallLine>();
        registerShapeClass<VLDWallFreePath>();
        registerShapeClass<VLDFreeWindow>();
        registerShapeClass<VLDWindow>();
        registerShapeClass<VLDFreeBayWindow>();
        registerShapeClass<VLDBayWindow>();
        registerShapeClass<VLDFreeDoor>();
        registerShapeClass<VLDDoor>();
        registerShapeClass<VLDPathPath>();
        registerShapeClass<VLDSmoothWall>();
        registerShapeClass<VLDBezWall>();
        installWallSidesHooks(&VLDWallSidesFitting::shared());
        // What the graphic model makes of a path it separates (a group's shadow).
        struct PathGraphics : PathGraphicHooks {
            Ref<VLDGraphic> pathGraphicWithPath(Ref<BezierPath> path) override {
                const Ref<VLDBezier> graphic = platform::make<VLDBezier>();
                graphic->setBezPath(std::move(path));
                return graphic;
            }
        };
        // Static, because only its address is handed over and the hooks are used long after this
        // function has returned.
        static PathGraphics pathGraphics;
        installPathGraphicHooks(&pathGraphics);
    });
}

// Answers an empty list where an annotation adds no outlines, so a caller can loop over the result
// without a test.
std::vector<Ref<VLDBezier>> PathAnnotation::annotationOutlineGraphics(VLDBezier&) {
    return {};
}
