#pragma once

#include "foundation/VLDDeferredPanelSync.h"

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class VLDColorModification;
class VLDGraphic;
namespace platform {
class ErrorInfo;
class Event;
class EventSource;
class GraphicsContext;
class UndoManager;
} // namespace platform

// What a graphic asks of the document, window controller, drawing view and layer that show it. The
// graphic holds each as a plain pointer that its owner clears; the document, canvas and layer classes
// implement these, and tests implement them with fakes, so the graphic model depends on none of them.

// What a document answers for its group edit mode while it has none.
inline constexpr std::int32_t kDocumentGroupEditUnset = 823;

class GraphicController;
class GraphicCursorTape;
class GraphicTablet;
class GraphicGridPair;
class GraphicLayer;
class VLDScale;
class VLDUnits;
class GraphicView;

// The document a graphic belongs to.
class GraphicDocument {
public:
    virtual ~GraphicDocument() = default;
    // The document itself, as the object of the notifications posted about its graphics.
    virtual platform::Object* documentObject() const = 0;
    // The undo manager every change of the model registers its inverse with; null when there is none.
    virtual platform::UndoManager* undoManager() const = 0;
    // The document's window controller; null while the document has no window.
    virtual GraphicController* graphicController() const = 0;
    // How many layers the document holds.
    virtual std::size_t layerCount() const = 0;
    // The position of layer in the document's list of layers; platform::kNotFound when it is not there.
    virtual std::size_t indexOfLayer(const GraphicLayer* layer) const = 0;
    // The number of the page that holds point.
    virtual std::int64_t pageNumberOfPoint(platform::Point point) const = 0;
    // Whether the page layout numbers its pages across first.
    virtual bool numberAcrossFirst() const = 0;
    // The zoom of the document's window in per cent: 100 shows the drawing at its own size.
    virtual double zoomPercent() const = 0;
    // The snap engine with the document's snap settings.
    virtual GraphicGridPair* gridPair() const = 0;
    // The measuring tape's cursor readout.
    virtual GraphicCursorTape* vldTape() const = 0;
    // Whether the vertex highlights of the details drawer show.
    virtual bool highlightersOn() const = 0;
    // The document's pen tablet settings; none until a document offers them, and then pen pressure
    // leaves line widths alone.
    virtual GraphicTablet* vldTablet() const { return nullptr; }
    // The layer being edited; null while the document has no layers, or does not tell one apart.
    virtual GraphicLayer* activeGraphicLayer() const { return nullptr; }

    // The drawing's group edit mode (819 Free to 822 Solid); 823, not set, for a document without one.
    virtual std::int32_t groupEdit() const { return kDocumentGroupEditUnset; }
    // Gives graphic a tag unique in the document, keeping a tag string it has; the base keeps it as it is.
    virtual bool createTagForGraphic(VLDGraphic& graphic);
    // Sets tag and tagString on graphic while no other graphic of the document bears the tag, else fresh
    // ones from the application's generator; the base sets them as given.
    virtual void setTagStringForGraphic(VLDGraphic& graphic, std::uint32_t tag, std::string tagString);
    // The graphic of the drawing, group members included, that bears tagString; null when none.
    virtual VLDGraphic* graphicWithTagString(const std::string&) const { return nullptr; }
    // The graphics in front of text, in layers that are on, whose visible bounds meet bounds: in text's
    // own layer those painted after it, in the layers in front all; none in the base.
    virtual std::vector<platform::Ref<VLDGraphic>>
    flowAroundGraphicsForText(const VLDGraphic& text, const GraphicLayer* layer,
                              const platform::Rect& bounds) const;
    // Takes graphic out of its layer with undo.
    virtual void removeGraphic(const platform::Ref<VLDGraphic>& graphic) = 0;
    // Puts graphic into the active layer at index (clamped to the layer's count), with undo.
    virtual void insertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index) = 0;
    // The display details' texts of a canvas x across and y down, in layer's scale and units; nothing
    // where they cannot be formatted (the base formats nothing).
    virtual std::optional<std::string> displayAcrossText(double, const GraphicLayer*) const {
        return std::nullopt;
    }
    virtual std::optional<std::string> displayDownText(double, const GraphicLayer*) const {
        return std::nullopt;
    }
    // Fills rect with the page background as it shows in a picture of hostRect; the base fills nothing.
    virtual void drawBackgroundFillInRect(platform::GraphicsContext&, const platform::Rect&,
                                          const platform::Rect&) const {}
};

// The application's tag generator: a new tag written through tag (when not null) and its tag string of 8
// upper-case hexadecimal digits, least significant first. Installed by the application at start-up; main
// thread only.
using GraphicTagGenerator = std::function<std::string(std::uint32_t* tag)>;
void installGraphicTagGenerator(GraphicTagGenerator generator);
// A new tag string, empty while no generator is installed.
std::string buildGraphicTagStringSettingTag(std::uint32_t* tag);

// The pen tablet settings of a document: line widths drawn from pen pressure.
class GraphicTablet {
public:
    virtual ~GraphicTablet() = default;
    // The line width for a pen pressure in (0, 1).
    virtual double lineWidthWithPressure(double pressure) = 0;
    // Forgets the largest pressure met, so that the next strokes are measured afresh.
    virtual void resetMaxPressure() = 0;
    // Starts a new graphic drawn with width, the line width of its style.
    virtual void initForDrawingWithLineWidth(double width) = 0;
};

// What a graphic lets the snap engine move when it snaps the graphic's vector.
inline constexpr std::int64_t kSnapRequestBoth = 0;
// Snap also parallel and perpendicular to the direction from the graphic's orientation reference point.
inline constexpr std::int64_t kSnapRequestOrient = 1;
inline constexpr std::int64_t kSnapRequestOnlyY = 2;
inline constexpr std::int64_t kSnapRequestOnlyX = 3;
inline constexpr std::int64_t kSnapRequestNoGrid = 4;

// The document's grid pair: the snap engine and its settings. A graphic never snaps to itself.
class GraphicGridPair {
public:
    virtual ~GraphicGridPair() = default;
    virtual bool snapsToGrid() const = 0;
    // Snapping targets only the guides layer.
    virtual bool snappingGuidesLayer() const = 0;
    virtual bool snappingEnds() const = 0;
    virtual bool snappingGuidelines() const = 0;
    // The point snapped for graphic; point itself when nothing snaps.
    virtual platform::Point pointSnap(platform::Point point, const VLDGraphic& graphic) = 0;
    // Rewrites vector so that fromPoint + vector lands on the snap target in effect, moving only what
    // the graphic's snap request allows, then sets the request back to both coordinates. Answers the
    // snapped end point.
    virtual platform::Point snapVectorPointer(platform::Point* vector, platform::Point fromPoint,
                                              VLDGraphic& graphic, std::uint64_t modifierFlags) = 0;
    // How near a target must be to snap, in drawing units.
    virtual double snapRadius() const = 0;
    // Switches snapping off and answers what was on, for restoreSnapState.
    virtual std::uint64_t returnAndClearSnapState() = 0;
    virtual void restoreSnapState(std::uint64_t state) = 0;
    // Clears the view's snap marks, then snaps fromPoint + vector to where a graphic crosses the straight
    // segment from segmentStart to segmentEnd, rewriting vector; answers the point reached.
    virtual platform::Point snapExtendAngleConstrainedToPath(platform::Point* vector,
                                                             platform::Point fromPoint,
                                                             platform::Point segmentStart,
                                                             platform::Point segmentEnd,
                                                             VLDGraphic& graphic) = 0;
};

// The measuring tape's readout of the cursor position.
class GraphicCursorTape {
public:
    virtual ~GraphicCursorTape() = default;
    virtual bool showCursorTape() const = 0;
    virtual void loadCursorTapePoint(platform::Point point) = 0;
    // The point with the state it was found in and the nine values the readout shows for it.
    virtual void loadCursorTapePointWithState(platform::Point point, std::int32_t, const std::array<double, 9>&) {
        loadCursorTapePoint(point);
    }
    // The readout following the cursor, on or off; the edge readouts beside the cross-hairs.
    virtual void setShowCursorTape(bool) {}
    virtual void turnOffReadOuts() {}
    virtual void showReadOutsWithCursorPoint(platform::Point) {}
    // The snapped cursor point, what lies under it, and the path's tangent angle there (radians).
    virtual platform::Point cursorTapePoint() const { return {}; }
    virtual std::int32_t tapeCursorState() const { return 0; }
    virtual double cursorTapeAngle() const { return 0; }
};

// The tape cursor rests on a path whose tangent angle there is known.
inline constexpr std::int32_t kTapeCursorStateOnPath = 99329;

// Shows point in the document's cursor readout, when it has one and it is showing.
inline void loadDocumentCursorTapePoint(const GraphicDocument* document, platform::Point point) {
    if (GraphicCursorTape* tape = document ? document->vldTape() : nullptr) {
        if (tape->showCursorTape())
            tape->loadCursorTapePoint(point);
    }
}

// A drawer's state while it is open.
inline constexpr std::int32_t kDrawerStateOpen = 2;
// The request that reloads the graphic details drawer from the current selection.
inline constexpr std::string_view kSyncGDetailsDrawer = "syncGDetailsDrawer";

// The graphic details drawer of a document window. Graphics ask it to reload through the deferred sync
// queue, so a burst of changes reloads it once.
class GraphicDetailsDrawer : public VLDDeferredSyncTarget {
public:
    virtual std::int32_t vldDrawerState() const = 0;
    // Which text-bubble value the drawer's bubble controls show (9924 to 9930); a knob drag sets it.
    virtual std::int32_t inspectingTxtBubbleIndex() const = 0;
    virtual void setInspectingTxtBubbleIndex(std::int32_t index) = 0;
};

// The window controller of a document's drawing window. Sizes are in canvas units at the current zoom.
class GraphicController {
public:
    virtual ~GraphicController() = default;
    virtual GraphicDocument* document() const = 0;
    // The drawing view; null when the window has none.
    virtual GraphicView* graphicView() const = 0;
    // Half the side of a selection handle.
    virtual double graphicHalfHandleWidth() const = 0;
    // How far handles reach beyond a graphic's bounds, for redrawing.
    virtual double graphicHalfHandleBoundsWidth() const = 0;
    // How far from a graphic a click still hits it.
    virtual double graphicHitDistance() const = 0;
    // Null when the window has none.
    virtual GraphicDetailsDrawer* graphicDetailsDrawer() const = 0;
    virtual std::int32_t layersDrawerState() const = 0;
    // Whether the attribute bar above the drawing is shown.
    virtual bool attributesBarVisible() const = 0;
    // Shows the selection's current settings in the attribute bar.
    virtual void syncAttributesBar() {}
    // While this answers true, a command changing many graphics holds attribute notifications back.
    virtual bool attributesHoldOffSync() const = 0;
    // While this answers true, size and position readouts are not re-synced on each change.
    virtual bool sizeHoldOffSync() const = 0;
    // The thinnest line that still shows at the current zoom and screen resolution; 0 while the focus is
    // not on a drawing view (printing, exporting).
    virtual double minLineWidth() const = 0;
    // Whether the window is the main window; other windows draw handles in light colours.
    virtual bool windowIsMain() const = 0;
    // Brackets a compound change: drawers and panels re-sync once, at the outer pop (kHoldOffBoth holds
    // back both attribute and size syncing).
    virtual void pushWithUndoHoldOffSync(std::int64_t) {}
    virtual void popWithUndoHoldOffSync() {}
    // Shows an error met by a graphic during a user action (a drag the graphic refuses) to the user; the
    // model never opens an alert itself.
    virtual void presentGraphicError(const platform::ErrorInfo& error) = 0;
};

// The drawing view (y grows downward).
class GraphicView {
public:
    virtual ~GraphicView() = default;
    virtual void setNeedsDisplayInRect(const platform::Rect& rect) = 0;
    // Marks what the graphic covers on screen, and what hangs on it, for redrawing.
    virtual void invalidateGraphic(VLDGraphic& graphic) = 0;
    // The document is about to take the graphic out (a delete, or undoing its creation): nothing that
    // is no longer in the drawing may stay selected.
    virtual void graphicWillLeaveDocument(VLDGraphic&) {}
    // The view's lists of graphics on screen are out of date; they are rebuilt on next use.
    virtual void queueUpdateOnScreenGraphics() = 0;
    // Whether a node selected for node editing belongs to the graphic with this tag.
    virtual bool hasSelectedNodeOfGraphicTag(std::uint32_t graphicTag) const = 0;
    // Whether the rulers follow the selection: exactly one master graphic is selected, or a graphic is
    // being created.
    virtual bool shouldCheckRuler() const = 0;
    // The text areas on screen that flow around other graphics.
    virtual std::vector<platform::Ref<VLDGraphic>> onScreenFlowAroundText() const = 0;
    // Whether point lies in rect as the view's flipped coordinates have it.
    virtual bool mouseInRect(platform::Point point, const platform::Rect& rect) const = 0;

    // Mouse tracking.
    // The view's document; null when it has none.
    virtual GraphicDocument* graphicDocument() const = 0;
    // Where tracking loops in the view take their events; null while the view is shown nowhere.
    virtual platform::EventSource* eventSource() const = 0;
    // A point of the window in the view's coordinates.
    virtual platform::Point convertPointFromWindow(platform::Point point) const = 0;
    // The event's location in the view; the view scrolls when the pointer is at an edge of what shows.
    virtual platform::Point checkEdgesAndGetPointFromEvent(const platform::Event& event) = 0;
    // rect with its edges on whole device pixels at the current zoom.
    virtual platform::Rect centerScanRect(const platform::Rect& rect) const = 0;
    // Shows cross-hair slot (0 at the mouse, 1 to 7 secondary) at point while the view has a cursor mode.
    virtual void checkAndUpdateCursor(std::size_t slot, platform::Point point) = 0;
    // Hides cross-hair slot while the view has a cursor mode.
    virtual void clearCursor(std::size_t slot) = 0;
    // Moves graphic by to − from unless it is move-locked, registering the move's undo.
    virtual void moveGraphic(VLDGraphic& graphic, platform::Point from, platform::Point to) = 0;
    // The part of the drawing the view shows; an empty rect for a view that shows no window.
    virtual platform::Rect graphicVisibleRect() const { return {}; }
    // What guides reach across: the canvas, which the view may outgrow for graphics drawn off it, so that
    // a guide keeps its ends however the view grows. An empty rect: the view's bounds.
    virtual platform::Rect guideSpanRect() const { return {}; }
    // Whether the view hides the knobs of the selection for now.
    virtual bool knobsHidden() const { return false; }
    // Exports hide the knobs while they draw and give them back afterwards.
    virtual void setKnobsHidden(bool) {}
    // Selection: adds graphic; deselects everything.
    virtual void selectGraphic(const platform::Ref<VLDGraphic>&) {}
    virtual void clearSelection() {}
};

// The layer that holds a graphic.
class GraphicLayer {
public:
    virtual ~GraphicLayer() = default;
    virtual bool layerLock() const = 0;
    virtual bool verticesLayerCloak() const = 0;
    virtual bool guidelinesLayerCloakIsOn() const = 0;
    // A canvas length in the units of the layer's drawing scale.
    virtual double docLengthFromNativeLength(double length) const = 0;
    // A canvas coordinate measured from the scale's origin along its axis directions.
    virtual double xNativePositionFromXScreenPosition(double x) const = 0;
    virtual double yNativePositionFromYScreenPosition(double y) const = 0;
    // The other way: a length in the scale's units as canvas points (signed by the axis directions for
    // x and y), and a native position as a canvas coordinate.
    virtual double nativeLengthFromDocLength(double length) const = 0;
    virtual double xNativeLengthFromDocLength(double length) const = 0;
    virtual double yNativeLengthFromDocLength(double length) const = 0;
    virtual double xScreenPositionFromXNativePosition(double x) const = 0;
    virtual double yScreenPositionFromYNativePosition(double y) const = 0;
    // The units of the layer's drawing scale, for reading typed lengths; null for plain points.
    virtual const VLDUnits* layerUnits() const = 0;
    // The layer's drawing scale, for writing measured values; null for a layer without one.
    virtual const VLDScale* layerScale() const { return nullptr; }
    // The tint, opacity and outline the layer draws its graphics with.
    virtual const VLDColorModification* layerColorModification() const = 0;
    // The graphic of the layer, group members included, that bears tagString; null when none.
    virtual VLDGraphic* layerGraphicWithTagString(const std::string&) const { return nullptr; }
};

// The graphic inspector panel: an outline of documents, layers and graphics whose records graphics mark
// out of date when they change. The panel installs itself at start-up; without it graphics mark nothing.
class GraphicInspector {
public:
    using Target = std::variant<GraphicLayer*, VLDGraphic*>;

    virtual ~GraphicInspector() = default;
    virtual bool sharedPanelVisible() const = 0;
    // Marks the records that show document, layer, target and property as out of date; they reload when
    // the panel next syncs.
    virtual void invalidateGRecWithDocument(GraphicDocument* document, GraphicLayer* layer, Target target,
                                            std::string_view property, bool clearSelection) = 0;
};

// Main thread only.
void installGraphicInspector(GraphicInspector* inspector);
// The installed inspector while its panel is shown; null otherwise.
GraphicInspector* visibleGraphicInspector();
