#pragma once

#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDPersistence.h"
#include "model/GraphicLinks.h"

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArchiveStore;
class VLDColorList;
class VLDFontConversionRecord;
class VLDGradientFill;
class VLDGraphicStyle;
class VLDGridRef;
class VLDHatch;
class VLDLock;
class VLDPairColorList;
class VLDPattern;
class VLDShadow;
class VLDTransfer;
namespace platform {
class AttributedString;
class BezierPath;
class Image;
} // namespace platform

// Knob numbers: the corners and edge centres of a graphic's geometric bounds; 0 is no knob.
inline constexpr std::int64_t kNoKnob = 0;
inline constexpr std::int64_t kKnobTopLeft = 1;
inline constexpr std::int64_t kKnobTopRight = 3;
inline constexpr std::int64_t kKnobBottomLeft = 6;
inline constexpr std::int64_t kKnobBottomRight = 8;

// The base of every drawable object of a drawing: paths and shapes, text, images, connectors,
// dimensions, walls and groups. A graphic holds its shared attribute values (replaced whole, never
// changed in place), its name, transforms, tag and connections, its cached bounds, and plain links to the
// document, window controller, drawing view and layer that show it (GraphicLinks.h). What a subclass is,
// callers ask through the virtual queries here, so the model depends on none of its subclasses.
//
// Bounds (y grows downward): the geometric bounds are the shape's outline; the visible bounds what it
// paints; the selected bounds what must be redrawn while it is selected. The three are cached with valid
// flags; the getters regenerate an invalid cache, which is why they are const over mutable caches.
// Everything runs on the main thread.
class VLDGraphic : public platform::Object, public VLDPersistence {
public:
    static constexpr std::string_view kClassName = "VLDGraphic";

    // The colours handles are drawn in to show that their snap points are cloaked.
    struct HandleColors {
        platform::Ref<const platform::Color> green;
        platform::Ref<const platform::Color> darkRed;
        platform::Ref<const platform::Color> lightGray;
    };
    static const HandleColors& handleColors();

    // A graphic with the defaults for new graphics: each attribute value is the one the defaults give at
    // this moment, shared with every graphic made since.
    VLDGraphic();
    ~VLDGraphic() override;

    // The class's name in menus, localised.
    static std::string typeNameForMenu();
    // A graphic of the class's default shape filling bounds; the base class has no shape of its own.
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);

    // Copying. A copy is of the same class, shares the attribute values, name and tag, is unselected and
    // belongs to no document.
    virtual platform::Ref<VLDGraphic> copy() const;
    // A copy that also lists the graphics connected to this one.
    virtual platform::Ref<VLDGraphic> copyIncludingConnections() const;
    // Takes the base attributes of other (used when a graphic is converted to another class).
    VLDGraphic& loadWithVLDGraphic(const VLDGraphic& other);

    // The class's stored name: "Class" of its property list; every registered class answers its own.
    virtual std::string_view className() const { return kClassName; }

    // Links (not owned)
    GraphicDocument* graphicDocument() const { return document; }
    GraphicController* graphicController() const { return controller; }
    GraphicView* graphicView() const { return view; }
    GraphicLayer* graphicLayer() const { return layer; }
    // With a document: the document, its controller and that controller's view (the layer stays). With
    // none: every link cleared.
    virtual void setGraphicDocument(GraphicDocument* graphicDocument);
    virtual void setGraphicLayer(GraphicLayer* graphicLayer) { layer = graphicLayer; }
    // platform::kNotFound while the graphic is in no layer.
    std::size_t graphicLayerIndex() const { return layerIndex; }
    void setGraphicLayerIndex(std::size_t index) { layerIndex = index; }
    // Clears controller, view and layer, then the document.
    virtual void cleanControllerTriad();
    // Controller, its document and view, and the layer, all at once.
    virtual void copyControllerTriad(GraphicController* graphicController, GraphicLayer* graphicLayer);

    // Attribute values; a setter holds the new value. Groups answer for their members.
    virtual platform::Ref<const VLDGraphicStyle> graphicStyle() const;
    virtual void setGraphicStyle(platform::Ref<const VLDGraphicStyle> value);
    virtual platform::Ref<const VLDPattern> graphicPattern() const;
    virtual void setGraphicPattern(platform::Ref<const VLDPattern> value);
    virtual platform::Ref<const VLDHatch> graphicHatch() const;
    virtual void setGraphicHatch(platform::Ref<const VLDHatch> value);
    virtual platform::Ref<const VLDGradientFill> gradientFill() const;
    virtual void setGradientFill(platform::Ref<const VLDGradientFill> value);
    virtual platform::Ref<const VLDShadow> graphicShadow() const;
    virtual void setGraphicShadow(platform::Ref<const VLDShadow> value);
    const platform::Ref<const VLDGridRef>& gridRef() const { return gridReference; }
    void setGridRef(platform::Ref<const VLDGridRef> value);
    const platform::Ref<const VLDLock>& vldLock() const { return lock; }
    void setVLDLock(platform::Ref<const VLDLock> value);
    const platform::Ref<VLDTransfer>& vldTransfer() const { return transfer; }
    void setVLDTransfer(platform::Ref<VLDTransfer> value);

    // The graphic's own transform (free transforms, pivots, imported images and text), and one held
    // aside while an interactive free transform is off; nothing when there is none.
    virtual std::optional<VLDAffineTrans> graphicTransform() const { return transform; }
    virtual void setGraphicTransform(std::optional<VLDAffineTrans> value) { transform = std::move(value); }
    const std::optional<VLDAffineTrans>& holdGraphicTransform() const { return heldTransform; }
    void setHoldGraphicTransform(std::optional<VLDAffineTrans> value) { heldTransform = std::move(value); }

    const std::optional<std::string>& nameGraphic() const { return name; }
    void setNameGraphic(std::optional<std::string> value) { name = std::move(value); }
    // The stored drawing scale that travels with a copied graphic; null when none.
    const platform::PlistValue& travelingScaleDictionary() const { return travelingScale; }
    virtual void setTravelingScaleDictionary(platform::PlistValue value) {
        travelingScale = std::move(value);
    }
    const platform::Ref<platform::Image>& graphicCacheImage() const { return cacheImage; }
    void setGraphicCacheImage(platform::Ref<platform::Image> image);
    const platform::Ref<platform::Image>& graphicScaledCacheImage() const { return scaledCacheImage; }
    void setGraphicScaledCacheImage(platform::Ref<platform::Image> image);
    const platform::Ref<VLDFontConversionRecord>& fontConversionRecord() const { return fontRecord; }
    void setFontConversionRecord(platform::Ref<VLDFontConversionRecord> record);
    // The knob the view is dragging, for its feedback drawing.
    std::int64_t noteTrackingKnob() const { return trackingKnob; }
    void setNoteTrackingKnob(std::int64_t knob) { trackingKnob = knob; }
    bool showKnobTrackingLine() const { return knobTrackingLine; }
    void setShowKnobTrackingLine(bool show) { knobTrackingLine = show; }
    bool cloakVertices() const { return verticesCloaked; }
    void setCloakVertices(bool cloak) { verticesCloaked = cloak; }
    bool cloakGuidelines() const { return guidelinesCloaked; }
    void setCloakGuidelines(bool cloak) { guidelinesCloaked = cloak; }
    virtual bool markCenter() const { return centerMarked; }
    virtual void setMarkCenter(bool mark) { centerMarked = mark; }
    bool selected() const { return isSelected; }
    // Notifies nobody.
    virtual void setSelected(bool select) { isSelected = select; }
    bool needsDraw() const { return drawMark; }
    void setNeedsDraw(bool mark) { drawMark = mark; }
    // The store in use while the graphic is written or read; not owned.
    VLDArchiveStore* archiveStoreRef() const { return archiveStore; }
    void setArchiveStoreRef(VLDArchiveStore* store) { archiveStore = store; }
    // The snap engine's request for this graphic (0 both coordinates, 2 only y, 3 only x, 4 no grid).
    std::int64_t snapRequest() const { return snapRequestCode; }
    void setSnapRequest(std::int64_t request) { snapRequestCode = request; }
    platform::Point referenceOrientSnap() const { return orientSnapReference; }
    void setReferenceOrientSnap(platform::Point point) { orientSnapReference = point; }

    bool drawsFill() const;
    // The graphics a graphic's shadow splits off into; none in the base class.
    virtual std::vector<platform::Ref<VLDGraphic>> separateShadow() { return {}; }
    virtual bool acceptsMarkCenter() const { return false; }

    // Locks and cloaking. The changes register their inverse on the document's undo manager (none
    // without a document) and name no action: the view's commands bracket and name them.
    // The layer's lock, else the graphic's own move lock.
    bool moveLock() const;
    // The own cloak, else the layer's when the document has two layers or more.
    virtual bool verticesGraphicCloak() const;
    virtual bool guidelinesGraphicCloak() const;
    void performCloakVertices();
    void performUncloakVertices();
    void performCloakGuidelines();
    void performUncloakGuidelines();
    void swapLock(platform::Ref<const VLDLock> newLock, platform::Ref<const VLDLock> oldLock);

    // Rotation, for the classes that carry an angle.
    virtual bool acceptsRotationAttribute() const { return false; }
    virtual double rotationRadians() const { return 0; }
    virtual void setRotationRadians(double) {}
    void swapWithUndoRotationRadians(double newRadians, double oldRadians);

    // Adds the graphic's font conversion record unless records already holds a matching one.
    virtual void loadFontConversionInfo(std::vector<platform::Ref<VLDFontConversionRecord>>* records) const;

    // What the base answers of the kinds of graphic built on it.
    virtual bool isTextArea() const { return false; }
    virtual bool isTextLinkPath() const { return false; }
    virtual bool isConnector() const { return false; }
    virtual bool isDimension() const { return false; }
    virtual bool isGraphicEditable() const { return false; }
    virtual bool acceptsGradientFill() const { return false; }
    virtual bool acceptsDimension() const { return false; }
    // A gradient is set and its type is not none; a shadow is set and on.
    virtual bool gradientFillIsOn() const;
    bool shadowIsOn() const;
    // Whether point lies in the selection bounds (half-open, as every point-in-rect test).
    virtual bool graphicIsUnderPoint(platform::Point point) const;

    // What a double click at point edits: the graphic itself when it is editable and under the point,
    // else the first connected text area under the point; null when none.
    virtual VLDGraphic* editableContentAtPoint(platform::Point point);
    // What the details drawer and the attribute bar show for this graphic.
    virtual VLDGraphic* focusGraphic() { return this; }
    // Distance from point to the centre of the geometric bounds; computeDistanceToPoint keeps it for
    // sorting hits.
    virtual double nearestDistanceToPoint(platform::Point point) const;
    void computeDistanceToPoint(platform::Point point) { savedDistance = nearestDistanceToPoint(point); }
    double reportDistanceToPoint() const { return savedDistance; }
    // How many items the graphic counts as in a layer: 1, + 1 for a gradient that is on, + 1 for a shadow
    // that is on.
    virtual std::int64_t graphicCount() const;
    // The colours drawn: line, fill, gradient ends, shadow, each only where it is drawn.
    virtual void addColorsToColorList(VLDColorList& list) const;
    virtual void addColorsToPairColorList(VLDPairColorList& list) const;
    virtual void notifyGraphicScaleChanged();
    virtual bool requiresImageIcon() const;
    virtual bool requiresLibraryImageIcon() const { return false; }
    virtual bool possibleIconSetSpecifier() const { return false; }
    virtual VLDGraphic* boundsIconSet() const { return nullptr; }
    virtual platform::Ref<const platform::AttributedString> nameIconSet() const;
    virtual std::optional<std::string> graphicURL() const { return std::nullopt; }
    virtual std::optional<std::string> preferredTouchBar() const { return std::nullopt; }
    virtual void drawAnnotationHookupHandle() {}
    // Text rows of the graphic for copying as text, as a table and as SVG.
    virtual void textTextForGraphic(std::vector<std::string>*) const {}
    virtual void tableTextForGraphic(std::vector<std::string>*) const {}
    virtual void svgTextForGraphic(std::vector<std::string>*) const {}
    // The leaf graphics panels reach: the graphic itself; groups add their members instead.
    virtual void expandedAllGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics);
    virtual void expandedAllGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics);
    virtual void expandedActiveGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics);

    // Tags and connections
    std::uint32_t graphicTag() const { return tag; }
    void setGraphicTag(std::uint32_t value) { tag = value; }
    // Empty while the graphic has none.
    const std::string& graphicTagString() const { return tagString; }
    void setGraphicTagString(std::string value) { tagString = std::move(value); }
    // Lists graphic (a connector or a contained text) first among the connected graphics; an untagged
    // graphic cannot be listed, and a text-link path is listed once.
    void registerConnectionFromGraphic(VLDGraphic& graphic);
    const std::vector<std::string>& connectedGraphicTagStrings() const { return connectedTagStrings; }
    const std::vector<platform::Ref<VLDGraphic>>& connectedGraphics() const { return connected; }

    // Change protocol
    // After a change of geometry or content: the caches become invalid and the view redraws the graphic.
    virtual void didChange();
    // After the graphic translated its own geometry by vector: valid caches move instead of being
    // regenerated.
    virtual void didMoveWithVector(platform::Point vector);
    // Moves the geometry by vector; classes that can be moved so override it.
    virtual void moveBy(platform::Point) {}
    // A layer loading graphics drops those that answer false.
    virtual bool verifyGraphic() const { return true; }
    // Whether the graphic mirrors or turns itself by flipSpec (0 horizontal, 1 vertical, 2 and 3 quarter
    // turns, 4 both axes) rather than being transformed from outside.
    virtual bool acceptsFlipWithFlipSpec(std::int32_t) const { return false; }
    // Mirrors or turns the graphic about its centre by flipSpec; answers the graphic itself, or a new
    // graphic that replaces it.
    virtual platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec);
    // The first connected text area; null when none.
    VLDGraphic* textContained() const;

    // Transforms. Each class transforms its own geometry.
    virtual void transformGraphic(const VLDAffineTrans&) {}
    void transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow = true);

    // Property list. Subclasses write and read this level first and add their own keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // A new graphic of the registered class the dictionary names under "Class", loaded from it with store
    // (null for none) resolving shared values; null for a name that is not registered.
    static platform::Ref<VLDGraphic> graphicWithPropertyListRepresentation(const platform::PlistValue& list,
                                                                           VLDArchiveStore* store);

    // Cached bounds
    virtual platform::Rect hiddenBounds() const;
    void setHiddenBounds(const platform::Rect& rect) { geometricBounds = rect; }
    virtual bool hiddenBoundsValid() const { return geometricBoundsValid; }
    virtual void setHiddenBoundsValid(bool valid) { geometricBoundsValid = valid; }
    virtual platform::Rect generateHiddenBounds() const;
    virtual platform::Rect visibleBounds() const;
    void setVisibleBounds(const platform::Rect& rect) { paintedBounds = rect; }
    bool visibleBoundsValid() const { return paintedBoundsValid; }
    virtual void setVisibleBoundsValid(bool valid) { paintedBoundsValid = valid; }
    virtual platform::Rect generateVisibleBounds() const;
    virtual platform::Rect selectedBounds() const;
    void setSelectedBounds(const platform::Rect& rect) { redrawBounds = rect; }
    bool selectedBoundsValid() const { return redrawBoundsValid; }
    virtual void setSelectedBoundsValid(bool valid) { redrawBoundsValid = valid; }
    virtual platform::Rect generateSelectedBounds() const;
    void generateAllBounds() const;
    // Regenerates what is invalid, the caches that depend on it included.
    void makeBoundsValid() const;
    // Every cache and the drawing path invalid; the stale rects are kept so that a move can still shift
    // them.
    virtual void invalidateBounds();
    // invalidateBounds, registered again for undo and redo.
    void invalidateBoundsWithUndo();
    // The final margin of the selected bounds: 1 on each side in the base class.
    virtual platform::Rect adjustBoundsRect(const platform::Rect& rect) const;
    bool bezPathForDrawingValid() const { return drawingPathValid; }
    virtual void setBezPathForDrawingValid(bool valid) { drawingPathValid = valid; }
    // The cached drawing path of a subclass as it is, valid or not.
    const platform::Ref<platform::BezierPath>& cachedBezPathForDrawing() const { return drawingPath; }
    // The rects kept for the cache image while a graphic is resized through it.
    const platform::Rect& hiddenCacheBounds() const { return cacheBounds[0]; }
    void setHiddenCacheBounds(const platform::Rect& rect) { cacheBounds[0] = rect; }
    const platform::Rect& visibleCacheBounds() const { return cacheBounds[1]; }
    void setVisibleCacheBounds(const platform::Rect& rect) { cacheBounds[1] = rect; }
    const platform::Rect& selectedCacheBounds() const { return cacheBounds[2]; }
    void setSelectedCacheBounds(const platform::Rect& rect) { cacheBounds[2] = rect; }

    // Derived rectangles
    // The rect a clip or crop uses, the rect align and distribute use, the rect whose edges snap.
    virtual platform::Rect contentBounds() const { return hiddenBounds(); }
    virtual platform::Rect alignmentBounds() const { return hiddenBounds(); }
    virtual platform::Rect snappingBounds() const { return hiddenBounds(); }
    // Grown by the full line width when a line is drawn (exports and previews size by it).
    virtual platform::Rect exactBounds() const;
    // Shrunk by half the line width when a line is drawn (text inside a shape).
    platform::Rect interiorBounds() const;
    // What the view redraws when the graphic changes: the selected bounds while selected, else the
    // visible bounds.
    virtual platform::Rect drawingBounds() const;
    // The drawing bounds grown by the hit distance: a click outside cannot hit the graphic.
    virtual platform::Rect selectionBounds() const;
    virtual void checkTextBounds() {}

    // Centres and document units (through the layer's drawing scale; canvas units without a layer)
    virtual platform::Point nativeCenterGraphic() const;
    virtual platform::Point geometricCenterGraphic() const { return nativeCenterGraphic(); }
    platform::Point docCenterGraphic() const;
    platform::Rect docBounds() const;
    // Negative along an axis the drawing scale reverses.
    platform::Rect docBoundsSigned() const;

    // Translation, after the graphic has moved its own geometry by vector: caches and cached paths are
    // moved instead of regenerated.
    virtual void moveBoundsWithVector(platform::Point vector);
    virtual void moveBezPathForDrawingWithVector(platform::Point vector);
    virtual void moveEffectsWithVector(platform::Point) { clearEffects(); }
    // Graphics with cached drawing effects drop them.
    virtual void clearEffects() {}

    // Outline paths
    // The rubber-band outline of the current visible bounds, generated when it is missing or empty.
    const platform::Ref<platform::BezierPath>& bezPathForRubberBandSelect() const;
    // The rect of the visible bounds, closed by its last line.
    virtual void generateBezPathForRubberbandSelect() const;
    void invalidateBezPathForRubberbandSelect() const;
    // A new path of the geometric bounds.
    virtual platform::Ref<platform::BezierPath> bezPathForDistribute() const;
    // The graphic's path; none in the base class.
    virtual platform::Ref<platform::BezierPath> bezPath() const;
    // The path a gradient fill paints into.
    virtual platform::Ref<platform::BezierPath> bezPathForGradientFill() const { return bezPath(); }

    // The ends of the knob-tracking line for the tracked knob: a diagonal of the geometric bounds run
    // one width and height beyond each corner; both at the bounds' origin for other knobs.
    void knobTrackingStart(platform::Point* start, platform::Point* end) const;

protected:
    // A new graphic of this graphic's own class, with the defaults for new graphics; every concrete class
    // answers with its own, so that copies keep their class.
    virtual platform::Ref<VLDGraphic> makeGraphicOfSameClass() const;

    // What the generate operations of subclasses store: the rect, its cache marked valid.
    void cacheHiddenBounds(const platform::Rect& rect) const;
    void cacheVisibleBounds(const platform::Rect& rect) const;
    void cacheSelectedBounds(const platform::Rect& rect) const;

    // The centre-mark path, once a graphic shows its centre mark; null until then.
    const platform::Ref<platform::BezierPath>& markCenterPath() const { return centerMarkPath; }
    void setMarkCenterPath(platform::Ref<platform::BezierPath> path) { centerMarkPath = std::move(path); }

    // Registers change on the document's undo manager, the graphic kept alive by the record; nothing
    // without a document.
    void registerUndo(std::function<void(VLDGraphic&)> change);
    // Redisplays the selected bounds in the view while the graphic is selected.
    void redisplayIfSelected();

private:
    void setCloakFlagWithUndo(bool* flag, bool value, void (VLDGraphic::*inverse)());

    // Transforms and name
    std::optional<VLDAffineTrans> transform;
    std::optional<VLDAffineTrans> heldTransform;
    std::optional<std::string> name;

    // Attribute values
    platform::Ref<const VLDGridRef> gridReference;
    platform::Ref<const VLDGraphicStyle> style;
    platform::Ref<const VLDPattern> pattern;
    platform::Ref<const VLDHatch> hatch;
    platform::Ref<const VLDGradientFill> gradient;
    platform::Ref<const VLDShadow> shadow;
    platform::Ref<const VLDLock> lock;
    platform::Ref<VLDTransfer> transfer;
    platform::Ref<VLDFontConversionRecord> fontRecord;
    platform::PlistValue travelingScale;

    // State
    bool verticesCloaked = false;
    bool guidelinesCloaked = false;
    std::int64_t trackingKnob = kNoKnob;
    bool knobTrackingLine = false;
    double savedDistance = 0;
    bool isSelected = false;
    bool drawMark = false;
    bool centerMarked = false;
    std::int64_t snapRequestCode = 0;
    platform::Point orientSnapReference;

    // Cached bounds and paths, regenerated by const getters.
    mutable platform::Rect geometricBounds;
    mutable bool geometricBoundsValid = false;
    mutable platform::Rect paintedBounds;
    mutable bool paintedBoundsValid = false;
    mutable platform::Rect redrawBounds;
    mutable bool redrawBoundsValid = false;
    mutable platform::Ref<platform::BezierPath> rubberBandPath;
    platform::Ref<platform::BezierPath> drawingPath;
    bool drawingPathValid = false;
    platform::Ref<platform::BezierPath> centerMarkPath;
    platform::Rect cacheBounds[3];
    platform::Ref<platform::Image> cacheImage;
    platform::Ref<platform::Image> scaledCacheImage;

    // Tag and connections
    std::uint32_t tag = 0;
    std::string tagString;
    std::vector<std::string> connectedTagStrings;
    std::vector<platform::Ref<VLDGraphic>> connected;

    // Links, not owned
    GraphicDocument* document = nullptr;
    GraphicController* controller = nullptr;
    GraphicView* view = nullptr;
    GraphicLayer* layer = nullptr;
    std::size_t layerIndex = platform::kNotFound;
    VLDArchiveStore* archiveStore = nullptr;
};
