/*
 * Holds one drawing's grid and snap settings and turns pointer movements into snapped ones.
 * Settings start from a shared default pair, or are copied from another pair, and travel to and
 * from property lists through key constants and field tables. For a snap, the pair gathers what
 * the document view shows into a scene and hands it to a short-lived snap engine; the plain grid
 * snap is the fallback when a selection is moved. Both grids must exist before nearly any method
 * runs, because they are dereferenced unchecked. The snap sound combines state of each pair with
 * one last-play time shared by the whole program.
 */
#include "canvas/grids/VLDGridPair.h"

#include "canvas/VLDDocumentView.h"
#include "canvas/grids/VLDSnap.h"
#include "canvas/grids/VLDSnapDrawing.h"
#include "canvas/grids/VLDSnapEngine.h"
#include "canvas/grids/VLDSnapList.h"
#include "canvas/grids/VLDSnapOrient.h"
#include "document/VLDDocument.h"
#include "document/VLDPagesSpec.h"
#include "foundation/VLDColorSpaces.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredFields.h"
#include "foundation/VLDUnits.h"
#include "model/VLDGraphic.h"
#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Color;
using platform::PlistDictionary;
using platform::PlistValue;
using platform::Point;
using platform::Rect;
using platform::Ref;
using platform::Size;

namespace {

// These keys serve both writing and loading, so changing one leaves the entries of already stored
// settings unread.
constexpr std::string_view kMajorGridKey = "MajorGrid";
constexpr std::string_view kMinorGridKey = "MinorGrid";
constexpr std::string_view kSnapRadiusGridKey = "SnapRadiusGrid";
constexpr std::string_view kSnapSoundKey = "SnapSound";

// The minor grid of the factory settings divides the major one in four.
constexpr double kMinorShareOfMajor = 0.25;
constexpr double kMajorLineWidth = 1.1;
constexpr double kMinorLineWidth = 0.85;
// Fewer minor lines per major step than this are not told apart.
constexpr int kFewestMinorPerMajor = 2;
// A ratio a little under a half rounds up (33.34 into 100 makes 3).
constexpr double kMinorPerMajorRounding = 0.4999;
// The radius within which two snap targets count as one, as a share of the half handle width.
constexpr double kMatchRadiusShare = 0.02;
// A snap radius the snap code can use: no stored value hands it a negative or endless one.
constexpr double kLargestSnapRadius = 1e6;
// A snap that lasts sounds again after this many seconds.
constexpr double kSnapSoundRepeat = 5;
// The snap request of a graphic that only wants orientation snaps: the grid leaves it alone.
constexpr std::int64_t kSnapRequestOrientOnly = 4;

// Bytes of the snap state, least significant first.
constexpr int kMajorSnapByte = 0;
constexpr int kMinorSnapByte = 1;
constexpr int kEndsByte = 2;
constexpr int kGuidelinesByte = 3;

// Plain carrier that lets the stored-field tables address the switches by member pointer. It is
// filled by position when writing and when loading, so a changed member order must be repeated in
// both places.
struct PairFlags {
    bool snapEnds, snapGuidelines, softSnap, dynamicSnapGrid, snapDrawing, guidesLayer;
};

// Stays empty until setGridPairSnapDefaults is called. It is read once, while the shared default
// pair is being made.
std::optional<GridPairSnapDefaults>& snapDefaultsSlot() {
    static std::optional<GridPairSnapDefaults> slot;
    return slot;
}

// One last-play time for all pairs, read from one clock.
struct SnapSoundTime {
    Ref<platform::Clock> clock;
    std::optional<double> lastPlay;
};
SnapSoundTime& snapSoundTime() {
    static SnapSoundTime time{platform::make<platform::SystemClock>(), std::nullopt};
    return time;
}

// A missing or wrongly typed entry leaves the grid as it was, even when it is null. An existing
// grid is loaded in place, so others holding a reference to it see the new values.
void readGrid(Ref<VLDGrid>& grid, const PlistValue& list, GraphicDocument* document) {
    if (!list.isDictionary())
        return;
    if (!grid) {
        Ref<VLDGrid> made = platform::make<VLDGrid>();
        made->loadPropertyListRepresentation(list);
        grid = std::move(made);
    } else {
        grid->loadPropertyListRepresentation(list);
    }
    grid->setGraphicDocument(document);
}

int minorPerMajor(double major, double minor) {
    // Adding just under a half before the floor rounds to the nearest whole number, with an exact
    // half going down: 72 / 18 gives 4.4999 and so 4, 2.6 gives 3.0999 and so 3, but 2.5 gives
    // 2.9999 and so 2.
    const double ratio = std::floor(major / minor + kMinorPerMajorRounding);
    // Written as a negated comparison so that a NaN, as from 0 / 0, also ends up at the minimum.
    if (!(ratio > kFewestMinorPerMajor))
        return kFewestMinorPerMajor;
    // A minor spacing of zero under a positive major one makes the ratio infinite; the cap comes
    // before the cast because converting such a value to int is undefined.
    return ratio > 1e6 ? 1000000 : static_cast<int>(ratio);
}

} // namespace

// Leaves both grids null for initDefaultDefault to fill. The ordinary constructor cannot be used
// there: it copies from defaultGridPair, which would re-enter the initialisation of the shared
// pair while that is still running.
VLDGridPair::VLDGridPair(DefaultTag) {}

Ref<VLDGridPair> VLDGridPair::initDefaultDefault(const GridPairSnapDefaults& snapDefaults) {
    Ref<VLDGridPair> pair = platform::make<VLDGridPair>(DefaultTag{});
    const double inch = VLDUnits::nativeUnits()->convertDoubleFromUnits(1, VLDUnits());
    pair->majorGrid_ = platform::make<VLDGrid>();
    pair->majorGrid_->setGridSpacing({inch, inch});
    pair->majorGrid_->setGridColor(Color::calibratedRGB(146 / 255.0, 244 / 255.0, 255 / 255.0));
    pair->majorGrid_->setPrintLineWidth(kMajorLineWidth);
    pair->minorGrid_ = platform::make<VLDGrid>();
    // The minor spacing derives from the same inch value, so if an inch comes to 72 native units
    // the minor step is 18 and numberXMinorPerMajor yields 4.
    pair->minorGrid_->setGridSpacing({kMinorShareOfMajor * inch, kMinorShareOfMajor * inch});
    pair->minorGrid_->setGridColor(Color::calibratedRGB(205 / 255.0, 224 / 255.0, 219 / 255.0));
    pair->minorGrid_->setPrintLineWidth(kMinorLineWidth);
    // These two replace the member initialisers, so soft snap is off here unless the defaults ask
    // for it, although the field itself starts as true. The settings not assigned here, such as
    // the radius of 3, keep their initialisers.
    pair->snapEnds_ = snapDefaults.snapVertices;
    pair->softSnap_ = snapDefaults.softSnap;
    pair->snapSound_ = localizedNoneString();
    pair->loadSnapSound();
    return pair;
}

// May create the shared default pair as a side effect when this is the first pair of the run.
VLDGridPair::VLDGridPair() {
    copyGridPairSettings(*this, defaultGridPair());
}

// The new pair first takes the shared defaults and then has them overwritten. The tangent state is
// not part of the copy and starts fresh.
Ref<VLDGridPair> VLDGridPair::copy() const {
    Ref<VLDGridPair> pair = platform::make<VLDGridPair>();
    copyGridPairSettings(*pair, *this);
    return pair;
}

// Needs a source with both grids present, since each is asked for a copy.
void VLDGridPair::copyGridPairSettings(VLDGridPair& target, const VLDGridPair& source) {
    if (&target == &source)
        return;
    target.majorGrid_ = source.majorGrid_->copy();
    target.minorGrid_ = source.minorGrid_->copy();
    target.gridOrigin_ = source.gridOrigin_;
    target.snapGuidelines_ = source.snapGuidelines_;
    target.snapEnds_ = source.snapEnds_;
    target.softSnap_ = source.softSnap_;
    // Must follow the two grid assignments, because it passes the document on to the grids now in
    // the target. The target then points at the source's document until setGraphicDocument is
    // called on it again.
    target.setGraphicDocument(source.graphicDocument_);
    target.snapRadiusGrid_ = source.snapRadiusGrid_;
    target.dynamicSnapGrid_ = source.dynamicSnapGrid_;
    target.snapSound_ = source.snapSound_;
    // The sound is looked up again from the copied name, which also clears the target's played
    // mark.
    target.loadSnapSound();
    target.guidesLayer_ = source.guidesLayer_;
    target.snapDrawing_ = source.snapDrawing_;
}

void VLDGridPair::setGraphicDocument(GraphicDocument* document) {
    graphicDocument_ = document;
    majorGrid_->setGraphicDocument(document);
    minorGrid_->setGraphicDocument(document);
}

// Derived settings

VLDGrid& VLDGridPair::snapGrid() const {
    // The major grid comes back even when neither grid snaps, so a caller has to ask the result
    // whether it snaps, as gridSnap does.
    return minorGrid_->snapsToGrid() ? *minorGrid_ : *majorGrid_;
}

bool VLDGridPair::snapsToGrid() const {
    // The guides layer and drawing snap switches do not count here; with only those on, the answer
    // is false.
    return snapGrid().snapsToGrid() || snapEnds_ || snapGuidelines_;
}

bool VLDGridPair::showsGrid() const {
    return majorGrid_->showsGrid() || minorGrid_->showsGrid();
}

bool VLDGridPair::snappingGuidelines() const {
    return snapGuidelines_ && !majorGrid_->snapsToGrid() && !minorGrid_->snapsToGrid();
}

bool VLDGridPair::snappingEnds() const {
    return snapEnds_ && !majorGrid_->snapsToGrid() && !minorGrid_->snapsToGrid();
}

bool VLDGridPair::snappingGuidesLayer() const {
    return guidesLayer_ && !majorGrid_->snapsToGrid() && !minorGrid_->snapsToGrid();
}

double VLDGridPair::snapRadius() const {
    if (!dynamicSnapGrid_)
        return snapRadiusGrid_;
    const GraphicController* controller = graphicDocument_ ? graphicDocument_->graphicController() : nullptr;
    // A setting of 3 with a half handle width of 4 gives 12. Without a controller the factor is 1
    // and the setting is used as it stands.
    return snapRadiusGrid_ * (controller ? controller->graphicHalfHandleWidth() : 1);
}

double VLDGridPair::matchRadius() const {
    const GraphicController* controller = graphicDocument_ ? graphicDocument_->graphicController() : nullptr;
    // Scales with the handles whether or not the snap radius is dynamic: a half width of 4 gives
    // 0.08.
    return kMatchRadiusShare * (controller ? controller->graphicHalfHandleWidth() : 1);
}

int VLDGridPair::numberXMinorPerMajor() const {
    return minorPerMajor(majorGrid_->gridSpacing().width, minorGrid_->gridSpacing().width);
}

int VLDGridPair::numberYMinorPerMajor() const {
    return minorPerMajor(majorGrid_->gridSpacing().height, minorGrid_->gridSpacing().height);
}

Point VLDGridPair::snapOnDiagonalPoint(Point point) const {
    return snapGrid().snapOnDiagonalPoint(point, gridOrigin_);
}

std::uint64_t VLDGridPair::returnAndClearSnapState() {
    // The value is widened to 64 bits before the shift, so the arithmetic does not depend on the
    // width of int.
    const auto byte = [](bool on, int index) {
        return static_cast<std::uint64_t>(on ? 1 : 0) << (8 * index);
    };
    // Packed before anything is switched off. With the major grid and the ends on, bytes 0 and 2
    // are set and the state is 0x00010001.
    const std::uint64_t state = byte(majorGrid_->snapsToGrid(), kMajorSnapByte) |
                                byte(minorGrid_->snapsToGrid(), kMinorSnapByte) | byte(snapEnds_, kEndsByte) |
                                byte(snapGuidelines_, kGuidelinesByte);
    majorGrid_->setSnapsToGrid(false);
    minorGrid_->setSnapsToGrid(false);
    snapEnds_ = false;
    snapGuidelines_ = false;
    return state;
}

void VLDGridPair::restoreSnapState(std::uint64_t state) {
    // Any nonzero byte counts as on and the bytes above the fourth are ignored. A state of 0
    // switches all four off, whatever they were before.
    const auto byte = [state](int index) { return ((state >> (8 * index)) & 0xFF) != 0; };
    majorGrid_->setSnapsToGrid(byte(kMajorSnapByte));
    minorGrid_->setSnapsToGrid(byte(kMinorSnapByte));
    snapEnds_ = byte(kEndsByte);
    snapGuidelines_ = byte(kGuidelinesByte);
}

// Snapping

Point VLDGridPair::gridSnap(Point* vector, Point fromPoint, const VLDGraphic& graphic) {
    // When the grid does not apply, the vector stays unchanged and the result is simply the point
    // it leads to.
    const VLDGrid& grid = snapGrid();
    if (grid.snapsToGrid() && graphic.snapTarget().snapRequest() != kSnapRequestOrientOnly)
        return grid.snapVectorPointer(vector, fromPoint, gridOrigin_, softSnap_, snapRadius());
    return fromPoint + *vector;
}

Point VLDGridPair::pointSnap(Point point, const VLDGraphic& graphic) {
    // The vector is local, so the caller gets the snapped point but not the displacement that led
    // to it.
    Point vector;
    return snapVectorPointer(&vector, point, const_cast<VLDGraphic&>(graphic), 0);
}

VLDSnapEngine VLDGridPair::snapEngine() {
    // A fresh scene is built for each engine, so it reflects the view at that moment. It holds
    // pointers to the view's lists and marks, and its callback captures the view, so the engine is
    // meant for immediate use and must not outlive the view.
    VLDSnapScene scene;
    GraphicController* controller = graphicDocument_ ? graphicDocument_->graphicController() : nullptr;
    // Without a document, a controller or a view of this type, the whole block is skipped and the
    // scene keeps its default contents.
    if (auto* view = controller ? dynamic_cast<VLDDocumentView*>(controller->graphicView()) : nullptr) {
        scene.vertexGraphics = &view->onScreen().onScreenVertexGraphics();
        // The cast yields null for an absent mark as well as for one of another type, so the
        // scene's marks can be null even when there is a view.
        scene.vertexIndicator = dynamic_cast<VLDSnap*>(view->snapIndicators().snapVertex());
        scene.clearSnaps = [view] { view->snapIndicators().clearSnaps(); };
        scene.guidelineGraphics = &view->onScreen().onScreenGuidelineGraphics();
        scene.visibleRect = view->onScreen().documentVisibleRect();
        scene.hGuide = dynamic_cast<VLDSnap*>(view->snapIndicators().hSnapGuide());
        scene.vGuide = dynamic_cast<VLDSnap*>(view->snapIndicators().vSnapGuide());
        scene.oGuide = dynamic_cast<VLDSnapOrient*>(view->snapIndicators().oSnapGuide());
        scene.drawingIndicator = dynamic_cast<VLDSnapDrawing*>(view->snapIndicators().snapDrawing());
        if (const CanvasWindow* window = view->canvasWindow()) {
            scene.displayRulers = window->displayRulers();
            if (const CanvasRuler* ruler = window->graphicRuler()) {
                scene.majorRulerSpacing = ruler->majorSpacingForGrid();
                scene.minorRulerFraction = ruler->minorGridSpacing();
            }
        }
        // Only the drawing snap of a moved selection measures against the drawing and its pages.
        const VLDDocument* document = snapDrawing() ? view->document() : nullptr;
        // With the drawing snap off the document is null here, which leaves the drawing bounds at
        // their default and the page list empty.
        if (document) {
            scene.drawingBounds = document->boundsOfDrawing();
            const VLDPagesSpec& pages = *document->pagesSpec();
            // Each count is raised to at least 1 before multiplying: 3 across and 2 down give page
            // indexes 0 to 5, and 0 across with 2 down still gives two pages. It also keeps a
            // negative count from turning into a huge unsigned one.
            const auto count = static_cast<std::size_t>(std::max<std::int64_t>(pages.pagesAcross(), 1) *
                                                        std::max<std::int64_t>(pages.pagesDown(), 1));
            for (std::size_t index = 0; index < count; ++index)
                scene.pageBounds.push_back(document->boundsOfPage(index));
        }
    }
    return VLDSnapEngine(*this, std::move(scene));
}

Point VLDGridPair::snapVectorPointer(Point* vector, Point fromPoint, VLDGraphic& graphic,
                                     std::uint64_t modifierFlags) {
    return snapEngine().snapVectorPointer(vector, fromPoint, graphic, modifierFlags);
}

Point VLDGridPair::snapGuidelinesWithVector(Point* vector, Point fromPoint, VLDGraphic& graphic,
                                            GuidelineSnapFound* found) {
    VLDSnap* const horizontal = axisGuide(true);
    VLDSnap* const vertical = axisGuide(false);
    // Done before the engine runs, so that both marks start this attempt from the same state.
    for (VLDSnap* guide : {horizontal, vertical})
        if (guide)
            guide->snapSnap(false);
    bool snapped = false;
    const Point reached = snapEngine().snapGuidelinesWithVector(vector, fromPoint, graphic, &snapped);
    // The engine's scene takes its guides from the same view indicators as axisGuide, so these
    // pointers show what the engine left in the marks. The first value is the engine's own
    // verdict; the other two are false when there is no view. A caller that only wants the point
    // may pass null.
    if (found)
        *found = {snapped, horizontal && horizontal->snapFound() != 0,
                  vertical && vertical->snapFound() != 0};
    return reached;
}

void VLDGridPair::clearGuidelineGuide(bool horizontal) {
    if (VLDSnap* guide = axisGuide(horizontal)) {
        // Both the kind found and the snap switch are reset, since snapGuidelinesWithVector
        // reports an axis as found from the kind alone.
        guide->setSnapFound(kSnapKindNone);
        guide->snapSnap(false);
    }
}

void VLDGridPair::setGuidelineGuideReference(bool horizontal, Point reference) {
    if (VLDSnap* guide = axisGuide(horizontal))
        guide->setSnapReference(reference);
}

// Follows the same path from document to view as snapEngine, and the callers treat null as nothing
// to do.
VLDSnap* VLDGridPair::axisGuide(bool horizontal) const {
    GraphicController* controller = graphicDocument_ ? graphicDocument_->graphicController() : nullptr;
    auto* view = controller ? dynamic_cast<VLDDocumentView*>(controller->graphicView()) : nullptr;
    if (!view)
        return nullptr;
    return dynamic_cast<VLDSnap*>(horizontal ? view->snapIndicators().hSnapGuide()
                                             : view->snapIndicators().vSnapGuide());
}

Point VLDGridPair::snapExtendAngleConstrainedToPath(Point* vector, Point fromPoint, Point, Point,
                                                    VLDGraphic&) {
    return fromPoint + *vector;
}

void VLDGridPair::moveSnapVectorPointer(Point* vector, Point point, VLDGraphic& keyGraphic,
                                        const std::vector<Ref<VLDGraphic>>& moving, std::uint64_t flags) {
    // Three attempts follow in a fixed order: the guide line step, the snap list of the moved
    // graphics, then the plain grid. The first that handles the move ends the search, and the
    // result reaches the caller through the vector.
    VLDSnapEngine engine = snapEngine();
    if (GraphicController* controller = graphicDocument_ ? graphicDocument_->graphicController() : nullptr)
        if (auto* view = dynamic_cast<VLDDocumentView*>(controller->graphicView()))
            view->snapIndicators().clearSnaps();
    // A guide line steps along the rulers and keeps its snap request.
    if (engine.snapGuideLineMove(vector, point, keyGraphic, flags))
        return;
    if (!snapMoveWithSnapList(*this, engine, vector, point, keyGraphic, moving))
        gridSnap(vector, point, keyGraphic);
    // Has to come last: gridSnap reads the request to leave orientation-only graphics alone, and
    // clearing it earlier would make the grid pull them too.
    keyGraphic.snapTarget().setSnapRequest(0);
}

// The grids

bool VLDGridPair::gridSnaps(bool major) const {
    return (major ? majorGrid_ : minorGrid_)->snapsToGrid();
}

void VLDGridPair::setGridSnaps(bool major, bool snaps) {
    (major ? majorGrid_ : minorGrid_)->setSnapsToGrid(snaps);
}

Size VLDGridPair::gridSpacing(bool major) const {
    return (major ? majorGrid_ : minorGrid_)->gridSpacing();
}

Size VLDGridPair::snapGridSpacing() const {
    return snapGrid().gridSpacing();
}

bool VLDGridPair::showsGrid(bool major) const {
    return (major ? majorGrid_ : minorGrid_)->showsGrid();
}

void VLDGridPair::setShowsGrid(bool major, bool shows) {
    (major ? majorGrid_ : minorGrid_)->setShowsGrid(shows);
}

bool VLDGridPair::printsGrid(bool major) const {
    return (major ? majorGrid_ : minorGrid_)->printsGrid();
}

void VLDGridPair::setPrintsGrid(bool major, bool prints) {
    (major ? majorGrid_ : minorGrid_)->setPrintsGrid(prints);
}

void VLDGridPair::drawGridPairInRect(platform::GraphicsContext& context, const Rect& rect, bool printing) {
    // Each grid decides from its own show or print switch.
    minorGrid_->drawGridInRect(context, rect, gridOrigin_, printing);
    majorGrid_->drawGridInRect(context, rect, gridOrigin_, printing);
}

// Stored form

namespace {

// The table is static, so the returned span stays valid after the function ends.
std::span<const VLDStoredField<PairFlags>> flagFields() {
    using Field = VLDStoredField<PairFlags>;
    static constexpr Field fields[] = {
        Field::flag("SnapEnds", &PairFlags::snapEnds),
        Field::flag("SnapGuidelines", &PairFlags::snapGuidelines),
        Field::flag("SoftSnap", &PairFlags::softSnap),
        Field::flag("DynamicSnapGrid", &PairFlags::dynamicSnapGrid),
        Field::flag("SnapDrawing", &PairFlags::snapDrawing),
    };
    return fields;
}

// Kept apart from flagFields, so writing and loading each have to go through both tables. A
// further switch needs a table entry, a place in both positional initialisers and a line copying
// it back after loading.
std::span<const VLDStoredField<PairFlags>> guidesLayerField() {
    using Field = VLDStoredField<PairFlags>;
    static constexpr Field fields[] = {Field::flag("GuidesLayer", &PairFlags::guidesLayer)};
    return fields;
}

} // namespace

PlistValue VLDGridPair::propertyListRepresentation() const {
    PlistDictionary list;
    list.set(platform::PlistKey::constant(kMajorGridKey), majorGrid_->propertyListRepresentation());
    list.set(platform::PlistKey::constant(kMinorGridKey), minorGrid_->propertyListRepresentation());
    const PairFlags flags{snapEnds_,        snapGuidelines_, softSnap_,
                          dynamicSnapGrid_, snapDrawing_,    guidesLayer_};
    writeStoredFields(flagFields(), flags, list);
    writeStoredFields(guidesLayerField(), flags, list);
    vld_stored::writeReal(list, kSnapRadiusGridKey, snapRadiusGrid_, -1);
    // An empty name is left out of the list; loading such a list keeps the name and sound the pair
    // already has.
    if (!snapSound_.empty())
        list.set(platform::PlistKey::constant(kSnapSoundKey), PlistValue::string(snapSound_));
    return PlistValue::dictionary(std::move(list));
}

// Loading lays the list over the current settings and does not reset the pair first. A value that
// is not a dictionary changes nothing.
void VLDGridPair::loadPropertyListRepresentation(const PlistValue& list) {
    if (!list.isDictionary())
        return;
    readGrid(majorGrid_, list[kMajorGridKey], graphicDocument_);
    readGrid(minorGrid_, list[kMinorGridKey], graphicDocument_);
    // Starts from the current switches, so a field the reader does not touch is copied back below
    // with its old value.
    PairFlags flags{snapEnds_, snapGuidelines_, softSnap_, dynamicSnapGrid_, snapDrawing_, guidesLayer_};
    readStoredFields(flagFields(), list, flags);
    vld_stored::readReal(list, kSnapRadiusGridKey, VLDOutOfRange::refused, 0, kLargestSnapRadius,
                         &snapRadiusGrid_);
    readStoredFields(guidesLayerField(), list, flags);
    snapEnds_ = flags.snapEnds;
    snapGuidelines_ = flags.snapGuidelines;
    softSnap_ = flags.softSnap;
    dynamicSnapGrid_ = flags.dynamicSnapGrid;
    snapDrawing_ = flags.snapDrawing;
    guidesLayer_ = flags.guidesLayer;
    // A missing name, or one that is not a string, keeps the present sound. The setter changes
    // only the name, so the sound itself has to be loaded afterwards.
    if (const std::string* name = list[kSnapSoundKey].asString()) {
        setSnapSound(*name);
        loadSnapSound();
    }
}

// Colour mapping

std::optional<std::string> VLDGridPair::vldColorSpaceName() const {
    // The result always holds a string, never nullopt.
    return std::string(
        commonColorSpaceDisplayName(majorGrid_->gridColor().get(), minorGrid_->gridColor().get()));
}

PlistValue VLDGridPair::mappedColorDictionariesWithColorSpaceName(std::string_view title) const {
    // The order, major then minor, is what mapWithColorDictionaries relies on, since the entries
    // carry no mark here of which grid they belong to.
    return PlistValue::array({majorGrid_->mappedColorDictionariesWithColorSpaceName(title),
                              minorGrid_->mappedColorDictionariesWithColorSpaceName(title)});
}

PlistValue VLDGridPair::unmappedColorDictionaries() const {
    return PlistValue::array(
        {majorGrid_->unmappedColorDictionaries(), minorGrid_->unmappedColorDictionaries()});
}

void VLDGridPair::mapWithColorDictionaries(const PlistValue& dictionaries) {
    const platform::PlistArray* items = dictionaries.asArray();
    if (!items)
        return;
    // A short array is accepted: one entry maps only the major grid, an empty one maps nothing,
    // and entries past the second are ignored.
    if (!items->empty())
        majorGrid_->mapWithColorDictionaries((*items)[0]);
    if (items->size() > 1)
        minorGrid_->mapWithColorDictionaries((*items)[1]);
}

// Snap sound

void VLDGridPair::loadSnapSound() {
    // The old sound is dropped before the name is examined, so an empty or "None" name really
    // silences the pair. Clearing the played mark lets a new sound play at the next snap found.
    sound = nullptr;
    snapPlayed = false;
    if (snapSound_.empty() || snapSound_ == localizedNoneString())
        return;
    sound = platform::Sound::soundNamed(snapSound_);
}

// Leaves the played mark and the shared time alone, so a preview does not delay the next repeat.
void VLDGridPair::playSnapSound() {
    if (sound && !sound->isPlaying())
        sound->play();
}

void VLDGridPair::doSnapSound(bool snapFound) {
    if (!sound)
        return;
    SnapSoundTime& time = snapSoundTime();
    const double now = time.clock->now();
    // For a sound played at 10 s, a snap still held at 15 s is silent because the gap must exceed
    // 5, while one at 15.1 s passes and plays again. The time is shared but the played mark is
    // not: if another pair plays at 12 s, this one waits until after 17 s.
    if (snapPlayed && time.lastPlay && now - *time.lastPlay > kSnapSoundRepeat) {
        time.lastPlay.reset();
        snapPlayed = false;
    }
    // Only the played mark is cleared, so the next snap found may sound at once without waiting
    // for the repeat interval.
    if (!snapFound) {
        snapPlayed = false;
        return;
    }
    // When the sound is merely still playing, the played mark stays false, and a later attempt on
    // the same snap can play it once it has ended.
    if (snapPlayed || sound->isPlaying())
        return;
    sound->play();
    snapPlayed = true;
    time.lastPlay = now;
}

void VLDGridPair::setSnapSoundClock(Ref<platform::Clock> clock) {
    // Null is replaced because doSnapSound reads the clock without checking it.
    if (!clock)
        clock = platform::make<platform::SystemClock>();
    // The last-play time is kept although it was read from the former clock; resetSnapSoundTime
    // clears it.
    snapSoundTime().clock = std::move(clock);
}

void VLDGridPair::resetSnapSoundTime() {
    // The played marks of the pairs stay. A pair that has already sounded then keeps quiet until
    // its snap is lost, its sound is reloaded or another play sets the time again.
    snapSoundTime().lastPlay.reset();
}

// The shared default

void setGridPairSnapDefaults(const GridPairSnapDefaults& defaults) {
    // Has an effect only before the first call of defaultGridPair, which reads the value once.
    snapDefaultsSlot() = defaults;
}

VLDGridPair& defaultGridPair() {
    // The static initialiser runs once, even with several threads calling. Callers get a mutable
    // reference, so a change made through it shows in every pair constructed later.
    static const Ref<VLDGridPair> shared = [] {
        Ref<VLDGridPair> pair =
            VLDGridPair::initDefaultDefault(snapDefaultsSlot().value_or(GridPairSnapDefaults{}));
        const PlistValue stored =
            platform::UserDefaults::standardUserDefaults().objectForKey(kGridPairDefaultsKey);
        // Loaded over the factory settings, so stored values win and whatever the dictionary lacks
        // is not reset here.
        if (stored.isDictionary())
            pair->loadPropertyListRepresentation(stored);
        return pair;
    }();
    return *shared;
}
