/*
 * Gives every graphic its base behaviour: shared attribute values, links to document, controller,
 * view and layer, copying, undoable changes and default answers that subclasses override. Values
 * few graphics need sit in separately allocated holders, seldom and named, and seldom is created
 * by seldomHeld() on first need. Undoable changes go through registerUndo, which finds the undo
 * manager through the document, then change the field and ask the view to redraw. Copying starts
 * from makeGraphicOfSameClass and carries values over, but sets no links itself. Code that needs a
 * document, controller, view or layer checks for null first, so a graphic outside a drawing still
 * answers.
 */
#include "model/VLDGraphic.h"

#include "attributes/VLDArrow.h"
#include "attributes/VLDColorList.h"
#include "attributes/VLDDashPattern.h"
#include "attributes/VLDGradientFill.h"
#include "attributes/VLDGraphicStyle.h"
#include "attributes/VLDGridRef.h"
#include "attributes/VLDHatch.h"
#include "attributes/VLDLock.h"
#include "attributes/VLDNewGraphicDefaults.h"
#include "attributes/VLDPairColorList.h"
#include "attributes/VLDPattern.h"
#include "attributes/VLDShadow.h"
#include "attributes/VLDTransfer.h"
#include "foundation/NoValue.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/VLDLocalization.h"
#include "model/VLDFontConversionRecord.h"
#include "model/VLDGridRefPoint.h"

#include "platform/AttributedString.h"
#include "platform/BezierPath.h"
#include "platform/Image.h"
#include "platform/UndoManager.h"

#include <algorithm>
#include <cmath>

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Ref;

namespace {

// A layer's own vertex and guideline cloaks count only once there is another layer to see through to.
constexpr std::size_t kLayersForLayerCloak = 2;

} // namespace

// Class operations

const VLDGraphic::HandleColors& VLDGraphic::handleColors() {
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const HandleColors colors{Color::calibratedRGB(0.2, 1.0, 0.2, 1.0),
                                     Color::calibratedRGB(0.8, 0, 0, 1.0),
                                     Color::calibratedRGB(0.8, 0.8, 0.8, 1.0)};
    return colors;
}

std::string VLDGraphic::typeNameForMenu() {
    return localizedAppString("Graphic");
}

// The base class has no default shape to offer, so callers must expect null.
Ref<VLDGraphic> VLDGraphic::defaultGraphicWithBounds(const platform::Rect&) {
    return nullptr;
}

// Creation, copying and teardown

// The lock is the shared factory lock, as immutable as any other; the rubber-band outline is made on the
// first selection that needs it. Drawings make these by the ten thousand while they are read.
VLDGraphic::VLDGraphic()
    : gridReference(defaultGridRef()), style(defaultGraphicStyle()), pattern(defaultPattern()),
      hatch(defaultHatch()), gradient(VLDGradientFill::defaultGradientFill()), shadow(defaultShadow()),
      lock(VLDLock::sharedDefaultDefault()) {}

VLDGraphic::~VLDGraphic() {
    // The destructor body runs before the members are destroyed, so the graphic's fields can still
    // be used while its connections are let go.
    detachConnectionsOnDestruction();
}

// copy() builds on what this answers. A subclass that doesn't override it would be copied as a
// plain VLDGraphic.
Ref<VLDGraphic> VLDGraphic::makeGraphicOfSameClass() const {
    return platform::make<VLDGraphic>();
}

Ref<VLDGraphic> VLDGraphic::copy() const {
    // The copy starts from the defaults for new graphics, then takes this graphic's values.
    const Ref<VLDGraphic> copied = makeGraphicOfSameClass();
    VLDGraphic& c = *copied;
    // The transfer is duplicated, not shared like the attribute values below, so the two graphics
    // never hold the same one through this call.
    c.setVLDTransfer(vldTransfer() ? vldTransfer()->copy() : nullptr);
    // A transform the class's own initialiser made keeps its flags and takes only the matrix.
    const auto copyTransform = [](std::optional<VLDAffineTrans>& to,
                                  const std::optional<VLDAffineTrans>& from) {
        // Three cases: no source transform clears one the copy was born with; where both have one,
        // only the matrix is replaced; otherwise the source's is taken whole, flags included.
        if (!from)
            to.reset();
        else if (to)
            to->setTransformStruct(from->transformStruct());
        else
            to = from;
    };
    // Both sides are asked: if only the copy has a holder, its initial values must still be
    // overwritten with this graphic's empty ones. When neither has one, no holder is allocated for
    // the copy.
    if (seldom || c.seldom) {
        copyTransform(c.seldomHeld().transform, heldApart(seldom, &SeldomHeld::transform));
        copyTransform(c.seldomHeld().heldTransform, holdGraphicTransform());
    }
    if (named || c.named)
        c.setNameGraphic(nameGraphic());
    if (seldom || c.seldom)
        c.seldomHeld().storedExtras = storedExtraKeys();
    // The tag goes along unchanged, so matchTag finds the original and the copy alike until one of
    // them is given another.
    c.tag = tag;
    c.tagString = tagString;
    // From here the attribute values are shared by reference. They are held as const, so a change
    // to one graphic replaces its reference and leaves the other graphic's value alone.
    c.gridReference = gridReference;
    c.style = style;
    c.pattern = pattern;
    c.hatch = hatch;
    c.lock = lock;
    c.verticesCloaked = verticesCloaked;
    c.guidelinesCloaked = guidelinesCloaked;
    c.setNoteTrackingKnob(noteTrackingKnob());
    c.gradient = gradient;
    c.shadow = shadow;
    // Read through the getters, so that the copy takes caches that are valid.
    c.cacheHiddenBounds(hiddenBounds());
    c.cacheVisibleBounds(visibleBounds());
    c.cacheSelectedBounds(selectedBounds());
    // A copy starts unselected even when its source is selected.
    c.isSelected = false;
    // The font conversion record is shared with the source, not duplicated.
    c.setFontConversionRecord(fontConversionRecord());
    return copied;
}

// copy() alone doesn't call takeConnections; this variant adds that step once the copy is
// complete.
Ref<VLDGraphic> VLDGraphic::copyIncludingConnections() const {
    Ref<VLDGraphic> copied = copy();
    copied->takeConnections(*this);
    return copied;
}

// Overwrites an existing graphic in place, where copy() makes a new one. The name, tag and tag
// string are not assigned here, and the links follow the other graphic's document.
VLDGraphic& VLDGraphic::loadWithVLDGraphic(const VLDGraphic& other) {
    // Taken by value, so moving it into this graphic below leaves the other graphic's held
    // transform as it was.
    std::optional<VLDAffineTrans> held = other.holdGraphicTransform();
    setVLDTransfer(other.vldTransfer() ? other.vldTransfer()->copy() : nullptr);
    // Takes over the document and, through it, the controller and view. The layer is not taken
    // from the other graphic: this one keeps its own, or loses it when the document is null.
    setGraphicDocument(other.document);
    setHoldGraphicTransform(std::move(held));
    gridReference = other.gridReference;
    style = other.style;
    pattern = other.pattern;
    hatch = other.hatch;
    lock = other.lock;
    setNoteTrackingKnob(other.noteTrackingKnob());
    gradient = other.gradient;
    shadow = other.shadow;
    takeGeometryFrom(other);
    verticesCloaked = other.verticesCloaked;
    guidelinesCloaked = other.guidelinesCloaked;
    return *this;
}

// Links

void VLDGraphic::setGraphicDocument(GraphicDocument* graphicDocument) {
    // The document is the source of the controller and view. Null clears all four links; otherwise
    // the layer stays as it was, and a document without a controller leaves the view null too.
    document = graphicDocument;
    if (!document) {
        controller = nullptr;
        view = nullptr;
        layer = nullptr;
        return;
    }
    controller = document->graphicController();
    view = controller ? controller->graphicView() : nullptr;
}

void VLDGraphic::cleanControllerTriad() {
    controller = nullptr;
    view = nullptr;
    layer = nullptr;
    setGraphicDocument(nullptr);
}

// Works the other way round from setGraphicDocument: document and view are derived from the
// controller. The layer is stored as given, even when the controller is null.
void VLDGraphic::copyControllerTriad(GraphicController* graphicController, GraphicLayer* graphicLayer) {
    controller = graphicController;
    document = controller ? controller->document() : nullptr;
    view = controller ? controller->graphicView() : nullptr;
    layer = graphicLayer;
}

// Attribute values

Ref<const VLDGraphicStyle> VLDGraphic::graphicStyle() const {
    return style;
}

Ref<const VLDPattern> VLDGraphic::graphicPattern() const {
    return pattern;
}

Ref<const VLDHatch> VLDGraphic::graphicHatch() const {
    return hatch;
}

Ref<const VLDGradientFill> VLDGraphic::gradientFill() const {
    return gradient;
}

Ref<const VLDShadow> VLDGraphic::graphicShadow() const {
    return shadow;
}

// A plain graphic has no dash pattern: this answers null, and the setter below drops whatever it
// is given.
Ref<const VLDDashPattern> VLDGraphic::dashPattern() const {
    return nullptr;
}

void VLDGraphic::setDashPattern(Ref<const VLDDashPattern>) {}

Ref<const VLDArrow> VLDGraphic::arrow() const {
    return nullptr;
}

void VLDGraphic::setGraphicStyle(Ref<const VLDGraphicStyle> value) {
    style = std::move(value);
}

void VLDGraphic::setGraphicPattern(Ref<const VLDPattern> value) {
    pattern = std::move(value);
}

void VLDGraphic::setGraphicHatch(Ref<const VLDHatch> value) {
    hatch = std::move(value);
}

void VLDGraphic::setGradientFill(Ref<const VLDGradientFill> value) {
    gradient = std::move(value);
}

void VLDGraphic::setGraphicShadow(Ref<const VLDShadow> value) {
    shadow = std::move(value);
}

void VLDGraphic::setGridRef(Ref<const VLDGridRef> value) {
    gridReference = std::move(value);
}

// Stores the new grid reference, then moves the graphic so that its reference point lies on the
// grid. The move happens only if the reference really changed, the grid pair snaps, and there is a
// view to carry it out; the new reference is kept in any case.
void VLDGraphic::applyGridRef(Ref<const VLDGridRef> gridRef) {
    // Closer than this, two reference points are the same, and the graphic is already on the grid.
    constexpr double kSameReference = 0.0005;
    // Smaller snap distances cause no move: a point at (10, 10) that would snap to (10.004, 10) is
    // 0.004 away and stays put.
    constexpr double kOnGrid = 0.005;
    // Must be read before setGridRef replaces it, or the comparison below would find the new
    // reference equal to itself.
    const Ref<const VLDGridRef> previous = gridReference;
    setGridRef(gridRef);
    if (!gridRef)
        return;
    const std::int32_t position = gridRef->gridRefPosition();
    bool changed = !previous || previous->gridRefPosition() != position;
    // Two user-defined references share a position code, so their points decide. A shift from x =
    // 10 to 10.0004 is 0.0004 and counts as unchanged; 10.001 counts as changed. previous can't be
    // null here, as a null one has already set changed.
    if (!changed && position == kGridRefUserDefined) {
        const Point a = previous->gridRefPoint(), b = gridRef->gridRefPoint();
        changed = std::fabs(a.x - b.x) > kSameReference || std::fabs(a.y - b.y) > kSameReference;
    }
    // A mouse-down reference is stored but never moves the graphic from here.
    if (!changed || position == kGridRefMouseDown)
        return;
    GraphicGridPair* pair = graphicGridPair();
    if (!pair || !pair->snapsToGrid() || !view)
        return;
    const platform::Rect bounds = hiddenBounds();
    // p is where the reference point lies now and q where the grid wants it; the view then moves
    // the whole graphic by handing it both points.
    const Point p = gridRefPointWithRect(*gridRef, &bounds, this, nullptr);
    const Point q = pair->pointSnap(p, *this);
    if (distanceBetweenPoints(p, q) > kOnGrid)
        view->moveGraphic(*this, p, q);
}

void VLDGraphic::setVLDLock(Ref<const VLDLock> value) {
    lock = std::move(value);
}

const Ref<VLDTransfer>& VLDGraphic::vldTransfer() const {
    return heldApart(seldom, &SeldomHeld::transfer);
}

void VLDGraphic::setVLDTransfer(Ref<VLDTransfer> value) {
    setHeldApart(seldom, &SeldomHeld::transfer, std::move(value));
}

// Values held apart

VLDGraphic::SeldomHeld& VLDGraphic::seldomHeld() {
    // Creates the holder when missing, so callers that merely read should test seldom first, or
    // each graphic they touch would gain one.
    if (!seldom)
        seldom = std::make_unique<SeldomHeld>();
    return *seldom;
}

std::optional<VLDAffineTrans> VLDGraphic::graphicTransform() const {
    return heldApart(seldom, &SeldomHeld::transform);
}

void VLDGraphic::setGraphicTransform(std::optional<VLDAffineTrans> value) {
    setHeldApart(seldom, &SeldomHeld::transform, std::move(value));
}

const std::optional<VLDAffineTrans>& VLDGraphic::holdGraphicTransform() const {
    return heldApart(seldom, &SeldomHeld::heldTransform);
}

void VLDGraphic::setHoldGraphicTransform(std::optional<VLDAffineTrans> value) {
    setHeldApart(seldom, &SeldomHeld::heldTransform, std::move(value));
}

const std::optional<std::string>& VLDGraphic::nameGraphic() const {
    return heldApart(named, &NameHeld::name);
}

void VLDGraphic::setNameGraphic(std::optional<std::string> value) {
    setHeldApart(named, &NameHeld::name, std::move(value));
}

const Ref<platform::BezierPath>& VLDGraphic::markCenterPath() const {
    return heldApart(seldom, &SeldomHeld::centerMarkPath);
}

void VLDGraphic::setMarkCenterPath(Ref<platform::BezierPath> path) {
    setHeldApart(seldom, &SeldomHeld::centerMarkPath, std::move(path));
}

const Ref<platform::Image>& VLDGraphic::graphicCacheImage() const {
    return heldApart(seldom, &SeldomHeld::cacheImage);
}

void VLDGraphic::setGraphicCacheImage(Ref<platform::Image> image) {
    setHeldApart(seldom, &SeldomHeld::cacheImage, std::move(image));
}

const Ref<platform::Image>& VLDGraphic::graphicScaledCacheImage() const {
    return heldApart(seldom, &SeldomHeld::scaledCacheImage);
}

void VLDGraphic::setGraphicScaledCacheImage(Ref<platform::Image> image) {
    setHeldApart(seldom, &SeldomHeld::scaledCacheImage, std::move(image));
}

const Rect& VLDGraphic::cacheBoundsAt(int which) const {
    // Without a holder, the answer is the shared empty rectangle, so reading allocates nothing.
    return seldom ? seldom->cacheBounds[which] : noValue<Rect>();
}

void VLDGraphic::setCacheBoundsAt(int which, const Rect& rect) {
    // An empty rectangle is what a missing holder already answers, so storing one creates no
    // holder. With a holder it must be written, to clear the earlier value.
    if (seldom || rect != Rect{})
        seldomHeld().cacheBounds[which] = rect;
}

double VLDGraphic::graphicHalfHandleWidth() const {
    // Zero when the graphic has no controller.
    return controller ? controller->graphicHalfHandleWidth() : 0;
}

const Ref<VLDFontConversionRecord>& VLDGraphic::fontConversionRecord() const {
    return heldApart(seldom, &SeldomHeld::fontRecord);
}

void VLDGraphic::setFontConversionRecord(Ref<VLDFontConversionRecord> record) {
    setHeldApart(seldom, &SeldomHeld::fontRecord, std::move(record));
}

const StoredExtraKeys& VLDGraphic::storedExtraKeys() const {
    return heldApart(seldom, &SeldomHeld::storedExtras);
}

bool VLDGraphic::drawsFill() const {
    const Ref<const VLDGraphicStyle> drawn = graphicStyle();
    return drawn && drawn->drawsFill();
}

// Locks and cloaking

bool VLDGraphic::moveLock() const {
    // A locked layer locks every graphic on it, whatever the graphic's own lock says.
    if (layer && layer->layerLock())
        return true;
    return lock && lock->moveLock();
}

bool VLDGraphic::verticesGraphicCloak() const {
    if (verticesCloaked)
        return true;
    // With the layer's cloak on and the graphic's own off, a one-layer document answers false and
    // a two-layer one true. The graphic's own flag, tested above, counts regardless of the number
    // of layers.
    return document && document->layerCount() >= kLayersForLayerCloak && layer && layer->verticesLayerCloak();
}

bool VLDGraphic::guidelinesGraphicCloak() const {
    if (guidelinesCloaked)
        return true;
    return document && document->layerCount() >= kLayersForLayerCloak && layer &&
           layer->guidelinesLayerCloakIsOn();
}

// Without a document or undo manager nothing is registered, yet the callers still make their
// change; it just can't be undone.
void VLDGraphic::registerUndo(std::function<void(VLDGraphic&)> change) {
    platform::UndoManager* undo = document ? document->undoManager() : nullptr;
    if (!undo)
        return;
    // The action holds a counted reference, so the graphic stays alive for as long as the undo
    // manager keeps the action, even after leaving its layer.
    undo->registerUndo(
        this, [self = Ref<VLDGraphic>::retaining(this), change = std::move(change)] { change(*self); });
}

void VLDGraphic::redisplayIfSelected() {
    if (isSelected && view)
        view->setNeedsDisplayInRect(selectedBounds());
}

void VLDGraphic::setCloakFlagWithUndo(bool* flag, bool value, void (VLDGraphic::*inverse)()) {
    // The inverse is itself one of the perform methods and comes back through here, registering
    // its own opposite; that is what makes redo work.
    registerUndo([inverse](VLDGraphic& graphic) { (graphic.*inverse)(); });
    *flag = value;
    // Cloaked vertices and guidelines leave the view's snapping lists.
    if (view)
        view->queueUpdateOnScreenGraphics();
    redisplayIfSelected();
}

void VLDGraphic::performCloakVertices() {
    setCloakFlagWithUndo(&verticesCloaked, true, &VLDGraphic::performUncloakVertices);
}

void VLDGraphic::performUncloakVertices() {
    setCloakFlagWithUndo(&verticesCloaked, false, &VLDGraphic::performCloakVertices);
}

void VLDGraphic::performCloakGuidelines() {
    setCloakFlagWithUndo(&guidelinesCloaked, true, &VLDGraphic::performUncloakGuidelines);
}

void VLDGraphic::performUncloakGuidelines() {
    setCloakFlagWithUndo(&guidelinesCloaked, false, &VLDGraphic::performCloakGuidelines);
}

// The caller supplies the present lock as oldLock; it is not read from the field. Going from A to
// B registers the swap back to A, which when undone registers the swap to B again.
void VLDGraphic::swapLock(Ref<const VLDLock> newLock, Ref<const VLDLock> oldLock) {
    // The lambda copies both locks and must be built before newLock is moved from, or redo would
    // restore null.
    registerUndo([newLock, oldLock](VLDGraphic& graphic) { graphic.swapLock(oldLock, newLock); });
    lock = std::move(newLock);
    redisplayIfSelected();
}

void VLDGraphic::swapWithUndoRotationRadians(double newRadians, double oldRadians) {
    if (!acceptsRotationAttribute())
        return;
    // The angles change places on each pass: turning from 0 to 0.5 registers a turn from 0.5 to 0,
    // and undoing that registers the first again.
    registerUndo([newRadians, oldRadians](VLDGraphic& graphic) {
        graphic.swapWithUndoRotationRadians(oldRadians, newRadians);
    });
    setRotationRadians(newRadians);
}

// Adds this graphic's record unless one with a matching target is listed, so graphics sharing a
// target yield one entry, the first met. Null entries in the list are passed over.
void VLDGraphic::loadFontConversionInfo(std::vector<Ref<VLDFontConversionRecord>>* records) const {
    const Ref<VLDFontConversionRecord>& fontRecord = fontConversionRecord();
    if (!records || !fontRecord)
        return;
    const bool listed =
        std::any_of(records->begin(), records->end(), [&fontRecord](const Ref<VLDFontConversionRecord>& r) {
            return r && r->targetMatches(*fontRecord);
        });
    if (!listed)
        records->push_back(fontRecord);
}

// Queries and services

VLDGraphic* VLDGraphic::editableContentAtPoint(Point point) {
    // An editable graphic answers for itself alone; its registered graphics are not searched, even
    // when the point misses it.
    if (isGraphicEditable())
        return graphicIsUnderPoint(point) ? this : nullptr;
    // The first text area under the point wins, in the order registeredGraphics gives. The pointer
    // returned carries no ownership.
    for (VLDGraphic* graphic : registeredGraphics()) {
        if (graphic->isTextArea() && graphic->graphicIsUnderPoint(point))
            return graphic;
    }
    return nullptr;
}

// Measured to the centre of the hidden bounds, not to the outline: for bounds from (0, 0) to (10,
// 10), the point (10, 5) on the edge is 5 away.
double VLDGraphic::nearestDistanceToPoint(Point point) const {
    const platform::Rect bounds = hiddenBounds();
    return distanceBetweenPoints(point, {platform::midX(bounds), platform::midY(bounds)});
}

std::int64_t VLDGraphic::graphicCount() const {
    // A gradient fill and a shadow each count as one more: a graphic with both answers 3.
    return 1 + (gradientFillIsOn() ? 1 : 0) + (shadowIsOn() ? 1 : 0);
}

void VLDGraphic::addColorsToColorList(VLDColorList& list) const {
    if (const Ref<const VLDGraphicStyle> drawn = graphicStyle()) {
        if (drawn->drawsLine())
            list.addColor(drawn->lineColor());
        if (drawn->drawsFill())
            list.addColor(drawn->fillColor());
    }
    if (gradientFillIsOn()) {
        // Dereferenced unchecked, as is the shadow below: an override of gradientFillIsOn or
        // shadowIsOn must answer true only when there is such a value.
        const Ref<const VLDGradientFill> fill = gradientFill();
        list.addColor(fill->startGradientColor());
        list.addColor(fill->endGradientColor());
    }
    if (shadowIsOn())
        list.addColor(graphicShadow()->shadowColor());
}

void VLDGraphic::addColorsToPairColorList(VLDPairColorList& list) const {
    if (gradientFillIsOn())
        list.addGradientFill(*gradientFill());
}

void VLDGraphic::notifyGraphicScaleChanged() {
    // Only graphics that accept dimensions are redrawn for a change of scale.
    if (document && acceptsDimension() && view)
        view->invalidateGraphic(*this);
}

bool VLDGraphic::requiresImageIcon() const {
    return shadowIsOn();
}

Ref<const platform::AttributedString> VLDGraphic::nameIconSet() const {
    return nullptr;
}

void VLDGraphic::expandedAllGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    // Lists just the graphic itself, as a counted reference. Unlike loadFontConversionInfo, these
    // collecting methods require a list that isn't null.
    graphics->push_back(Ref<VLDGraphic>::retaining(this));
}

void VLDGraphic::expandedAllGradientFillGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    if (acceptsGradientFill())
        graphics->push_back(Ref<VLDGraphic>::retaining(this));
}

void VLDGraphic::expandedActiveGradientFillGraphics(std::vector<Ref<VLDGraphic>>* graphics) {
    if (acceptsGradientFill() && gradientFillIsOn())
        graphics->push_back(Ref<VLDGraphic>::retaining(this));
}

// Small virtual members, compiled once here rather than in every includer.

const platform::PlistValue& VLDGraphic::travelingScaleDictionary() const {
    return heldApart(seldom, &SeldomHeld::travelingScale);
}

void VLDGraphic::setTravelingScaleDictionary(platform::PlistValue value) {
    // Null creates no holder, but it does clear a dictionary stored earlier.
    if (!value.isNull() || seldom)
        seldomHeld().travelingScale = std::move(value);
}

void VLDGraphic::addIndividualGraphicsToMutableArray(std::vector<Ref<VLDGraphic>>* graphics) {
    graphics->push_back(Ref<VLDGraphic>::retaining(this));
}

bool VLDGraphic::matchTag(std::uint32_t value, const VLDGraphic* skipping) const {
    // Passing a graphic as skipping lets a search for others with its tag leave it out.
    return this != skipping && tag == value;
}

VLDGraphic* VLDGraphic::graphicWithTagString(const std::string& value) {
    // An empty string matches nothing, so graphics without a tag string are never found by it.
    return !value.empty() && tagString == value ? this : nullptr;
}

std::int64_t VLDGraphic::resizeAnnotationByMovingKnob(std::int64_t knob, Point* vector, std::uint64_t) {
    *vector = {};
    // The base graphic has no annotation to resize: the move comes back as zero and the knob
    // unchanged.
    return knob;
}

std::int32_t VLDGraphic::prepareEditingCursorTapePoint(Point point, TapeMarkInfo* markInfo) const {
    return defaultPrepareEditingCursorTapePoint(point, markInfo);
}
