#pragma once

#include "attributes/VLDFlipSpec.h"
#include "foundation/StoredExtraKeys.h"
#include "foundation/VLDAffineTrans.h"
#include "foundation/VLDPersistence.h"
#include "model/ConnectorHooks.h"
#include "model/GraphicHooks.h"
#include "model/GraphicKnife.h"
#include "model/GraphicReports.h"
#include "model/GraphicTapeMark.h"
#include "model/VLDConnectable.h"
#include "model/VLDContentMetrics.h"
#include "model/VLDGraphicCapabilities.h"
#include "model/VLDGraphicComparisons.h"
#include "model/VLDGraphicGeometry.h"
#include "model/VLDGraphicRef.h"
#include "model/VLDGraphicText.h"
#include "model/VLDKnobTarget.h"
#include "model/VLDNode.h"
#include "model/VLDSnapTarget.h"

#include "platform/Color.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

template <typename Owner> struct VLDStoredField;
class VLDArchiveStore;
class VLDAttributeValue;
class VLDBezSegment;
class VLDColorList;
class VLDColorModification;
class VLDArrow;
class VLDDashPattern;
class VLDFontConversionRecord;
class VLDGradientFill;
struct GradientAdjusterGeometry;
struct WallGradientLegs;
class VLDGraphicStyle;
class VLDConnectorSpec;
class VLDGridRef;
class VLDGroup;
class VLDHatch;
class VLDLock;
class VLDPairColorList;
class VLDPattern;
class VLDParagraph;
class VLDShadow;
class VLDTabs;
class VLDTransfer;
class VLDTransMorphMethod;
class VLDGraphicAnnotation;
class VLDTextLinkTarget;
class VLDTextTarget;
namespace platform {
class AttributedString;
class BezierPath;
class Cursor;
class Event;
class Font;
class FontPanel;
class GraphicsContext;
class Image;
class TextAttributes;
} // namespace platform

// The stored class names of the classes the base graphic converts to.
inline constexpr std::string_view kVLDImageClassName = "VLDImage";
inline constexpr std::string_view kVLDBezierClassName = "VLDBezier";

// The base of every drawable object of a drawing: paths and shapes, text, images, connectors,
// dimensions, walls and groups. A graphic holds its shared attribute values (replaced whole, never
// changed in place), its name, transforms, tag and connections, and plain links to the document, window
// controller, drawing view and layer that show it (GraphicHooks.h). What a subclass is,
// callers ask through the virtual queries of VLDGraphicCapabilities, so the model depends on none of its
// subclasses. Geometry (cached bounds, centres, outline paths), capability queries, sorting comparisons,
// the text a graphic may carry, knobs, snapping and connections are interfaces of their own that every
// graphic is (VLDGraphicGeometry, VLDGraphicCapabilities, VLDGraphicComparisons, VLDGraphicText,
// VLDKnobTarget, VLDSnapTarget, VLDConnectable);
// subclasses override their virtual members as they do this class's. Everything runs on the main thread.
class VLDGraphic : public platform::Object,
                   public VLDPersistence,
                   public VLDGraphicGeometry,
                   public VLDGraphicCapabilities,
                   public VLDGraphicComparisons,
                   public VLDGraphicText,
                   public VLDConnectable,
                   public VLDKnobTarget,
                   public VLDSnapTarget {
public:
    static constexpr std::string_view kClassName = "VLDGraphic";
    // The kinds, beside its own class, that rules about stored names ask of a graphic class; a subclass
    // that is one such kind lists it, with its base's.
    static constexpr std::array<std::string_view, 0> kGraphicKinds{};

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
    // The menu name of the graphic's own class, for the inspector; empty for a class without one.
    virtual std::string graphicTypeNameForMenu() const { return typeNameForMenu(); }
    // The cursor shown while a graphic of the class is created, shared by every class without one of its
    // own; the same whatever the modifier keys, null while its image cannot be found.
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);
    // Whether the class's creation cursor changes with the Option key.
    static bool hasOptionModifierCreationCursor() { return false; }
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
    // The class name as the inspector shows it.
    std::string graphicType() const { return std::string(className()); }
    // A debugging text: the class name and the graphic's address.
    virtual std::string description() const;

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
    // Dashes and arrows belong to paths; other graphics have none and ignore a new dash pattern or arrow.
    virtual platform::Ref<const VLDDashPattern> dashPattern() const;
    virtual void setDashPattern(platform::Ref<const VLDDashPattern> value);
    virtual platform::Ref<const VLDArrow> arrow() const;
    virtual void setArrow(platform::Ref<const VLDArrow>) {}
    const platform::Ref<const VLDGridRef>& gridRef() const { return gridReference; }
    void setGridRef(platform::Ref<const VLDGridRef> value);
    // Takes gridRef as the graphic's reference and, when that changes where the reference lies and the
    // grid snaps, moves the graphic (with undo, through the view) so that the point lies on the grid.
    void applyGridRef(platform::Ref<const VLDGridRef> gridRef);
    const platform::Ref<const VLDLock>& vldLock() const { return lock; }
    void setVLDLock(platform::Ref<const VLDLock> value);
    const platform::Ref<VLDTransfer>& vldTransfer() const;
    void setVLDTransfer(platform::Ref<VLDTransfer> value);

    // The graphic's own transform (free transforms, pivots, imported images and text), and one held
    // aside while an interactive free transform is off; nothing when there is none.
    virtual std::optional<VLDAffineTrans> graphicTransform() const;
    virtual void setGraphicTransform(std::optional<VLDAffineTrans> value);
    const std::optional<VLDAffineTrans>& holdGraphicTransform() const;
    void setHoldGraphicTransform(std::optional<VLDAffineTrans> value);

    const std::optional<std::string>& nameGraphic() const;
    void setNameGraphic(std::optional<std::string> value);
    // The stored drawing scale that travels with a copied graphic; null when none.
    const platform::PlistValue& travelingScaleDictionary() const;
    virtual void setTravelingScaleDictionary(platform::PlistValue value);
    const platform::Ref<platform::Image>& graphicCacheImage() const;
    void setGraphicCacheImage(platform::Ref<platform::Image> image);
    const platform::Ref<platform::Image>& graphicScaledCacheImage() const;
    void setGraphicScaledCacheImage(platform::Ref<platform::Image> image);
    const platform::Ref<VLDFontConversionRecord>& fontConversionRecord() const;
    void setFontConversionRecord(platform::Ref<VLDFontConversionRecord> record);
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
    // Containers pass the store on to their members.
    virtual void setArchiveStoreRef(VLDArchiveStore* store) { archiveStore = store; }

    bool drawsFill() const;
    // The graphics a graphic's shadow splits off into; none in the base class.
    virtual std::vector<platform::Ref<VLDGraphic>> separateShadow() { return {}; }
    // Expensive graphics are resized through a cached picture and transformed once at mouse-up: the view
    // builds the cache at the press, drags through cacheResizeByMovingKnob, and at the release either
    // applies postCachedResize (after a movement) or drops the cache.
    virtual bool requiresCacheResize() const { return false; }
    // The part of the graphic on or near the screen, drawn in its own colours; null when nothing shows.
    platform::Ref<platform::Image> compositeCacheImage() const;
    void buildGraphicCacheImage();
    void clearGraphicCacheImage();
    // A knob drag is undone by dragging the knob back, which retraces most knobs exactly. For a knob whose
    // effect depends on where the drag left it (a spiral's radius, turned about its moved centre), a copy
    // of the graphic from before the drag, whose state undo takes back; null for every other knob.
    virtual platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t) const { return nullptr; }
    // Takes back what a drag of a knob changed, from a snapshot the graphic made, and notifies the change.
    virtual void takeKnobDragStateFrom(const VLDGraphic&) {}
    // Takes back from a copy of itself what a scaling changed that the inverse scaling does not (a
    // dimension's lengths, scaled by a non-uniform scaling's mean stretch); nothing for most graphics.
    virtual void takeScaledStateFrom(const VLDGraphic&) {}
    // Without a cache, the ordinary resize; with one, only the bounds follow the knob.
    virtual std::int64_t cacheResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                 std::uint64_t modifierFlags);
    // The cached picture follows new hidden bounds: the visible and selected bounds keep their margins.
    void cacheFollowHiddenBounds(const platform::Rect& bounds);
    // A cached visible or selected rect carried along to the current hidden bounds, keeping its margins.
    static platform::Rect newBoundsWithCurrentHiddenBounds(const platform::Rect& current,
                                                           const platform::Rect& originalHidden,
                                                           const platform::Rect& original);
    // The cached picture stretched to the current hidden bounds, then the handles.
    void cacheDrawWithRect(platform::GraphicsContext& context, const platform::Rect& rect) const;
    // The contents brought to the bounds by one transform; the cache is dropped.
    void postCachedResize();
    // Bitmap export at a scale: whether any shadow is on (containers ask their members too), and a
    // bitmap shadow scaled for the factor before drawing and restored with the same factor after.
    virtual bool anyBitmapShadows() const { return shadowIsOn(); }
    virtual void scaleBitmapShadow(double factor) { rescaleBitmapShadow(factor, false); }
    virtual void restoreBitmapShadow(double factor) { rescaleBitmapShadow(factor, true); }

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
    virtual double rotationRadians() const { return 0; }
    virtual void setRotationRadians(double) {}
    void swapWithUndoRotationRadians(double newRadians, double oldRadians);

    // Adds the graphic's font conversion record unless records already holds a matching one.
    virtual void loadFontConversionInfo(std::vector<platform::Ref<VLDFontConversionRecord>>* records) const;

    // An image graphic's picture, and a new picture that keeps the top-left corner of its bounds; nothing
    // for other graphics.
    virtual platform::Ref<platform::Image> graphicImage() const;
    virtual void replaceImage(platform::Ref<platform::Image>) {}
    // The knife tools: the graphics that replace this one once knife cut it, or once the vertex-insert
    // picker inserted a vertex; nothing when the graphic takes neither (the base class).
    virtual std::vector<platform::Ref<VLDGraphic>> cutWithGraphicKnife(GraphicKnife&) { return {}; }
    virtual std::vector<platform::Ref<VLDGraphic>> addVertexWithGraphicKnife(GraphicKnife&) { return {}; }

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
    // Draws the graphic into context where it meets rect, with the layer's or export's colour
    // modification; toImage when a bitmap rather than a view is drawn. The base graphic has no outline
    // and draws nothing; each class draws its own.
    virtual void drawWithRect(platform::GraphicsContext&, const platform::Rect&, const VLDColorModification&,
                              bool = false) const {}
    // The leaf graphics panels reach: the graphic itself; groups add their members instead.
    virtual void expandedAllGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics);
    // Every graphic of the tree: a graphic adds itself; a group adds its members, recursively, and then
    // itself.
    virtual void addIndividualGraphicsToMutableArray(std::vector<platform::Ref<VLDGraphic>>* graphics);
    virtual void expandedAllGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics);
    virtual void expandedActiveGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics);

    // Connections to connectors, contained texts and dimensions (VLDConnectable.h).
    VLDConnectable& connectable() { return *this; }
    const VLDConnectable& connectable() const { return *this; }
    // Knobs, their handles and resizing by them (VLDKnobTarget.h).
    VLDKnobTarget& knobTarget() { return *this; }
    const VLDKnobTarget& knobTarget() const { return *this; }
    // Snapping to the graphic's points and lines (VLDSnapTarget.h).
    VLDSnapTarget& snapTarget() { return *this; }
    const VLDSnapTarget& snapTarget() const { return *this; }

    // Tags
    std::uint32_t graphicTag() const { return tag; }
    void setGraphicTag(std::uint32_t value) { tag = value; }
    // Empty while the graphic has none.
    const std::string& graphicTagString() const { return tagString; }
    void setGraphicTagString(std::string value) { tagString = std::move(value); }
    // Whether this graphic, unless it is skipping, has the tag; a group asks its members as well.
    virtual bool matchTag(std::uint32_t value, const VLDGraphic* skipping) const;
    // This graphic when it has the tag or tag string; a group answers one of its members.
    virtual VLDGraphic* graphicWithTag(std::uint64_t value) { return tag == value ? this : nullptr; }
    virtual VLDGraphic* graphicWithTagString(const std::string& value);
    // After a layer's graphics are read: a text finds the graphic it flows inside by its stored tag.
    virtual void registerTextAreaWithLayer(GraphicLayer&) {}
    // The tag string, made first when there is none: the document gives a tag unique in it; without a
    // document the application's tag generator makes one.
    const std::string& graphicTagStringRequired();
    // Has document give the graphic a tag unique in it; groups tag their members instead.
    virtual bool createTagWithDocument(GraphicDocument& document);
    // A fresh tag from the generator, made unique through the document; nothing without a document.
    virtual void makeTagUnique();
    // Adds the tag strings of the graphic's tree.
    virtual void loadGraphicTags(std::vector<std::string>* tagStrings) const;
    // Change protocol: every model change of a graphic ends with didChange, didChangeAttribute or
    // didMoveWithVector. A graphic outside any document only invalidates its caches and tells the
    // graphics connected to it.
    // Before a change: the view marks the graphic's current area for redrawing.
    void willChange();
    // After a change of geometry or content: the caches become invalid, connected graphics follow, the
    // view redraws the graphic, and the listeners hear of it: "GraphicDidChange" while the rulers follow
    // the selection, otherwise the open details drawer through the deferred sync queue; then the
    // inspector's record of the graphic.
    virtual void didChange();
    // Back in its document through undo or redo, untouched since it left: as didChange, but valid bounds
    // that follow from the graphic alone are kept rather than measured again.
    void didReturnUntouched();
    // After an attribute value was swapped: didChange, then "GraphicAttributeDidChange" unless the
    // attribute hold-off is on or neither the attribute bar nor the layers drawer is shown.
    void didChangeAttribute();
    // After the graphic translated its own geometry by vector: caches and effects move instead of being
    // regenerated; nothing is posted and nothing redrawn, the caller does both.
    virtual void didMoveWithVector(platform::Point vector);
    // Each connected graphic re-snaps once and connected text areas change with this graphic; text on
    // screen that flows around it is redrawn and laid out again.
    virtual void notifyConnectedGraphicsOfChange();
    // Moves the geometry by vector; classes that can be moved so override it.
    virtual void moveBy(platform::Point) {}
    virtual void rebuildForExportWithColorModification(const VLDColorModification&) {}
    // A layer loading graphics drops those that answer false.
    virtual bool verifyGraphic() const { return true; }
    // Takes other's style; subclasses add their own attributes.
    virtual void transferAttributesFromGraphic(const VLDGraphic& other);
    // Only a graphic whose image pattern is on flips in the base class (the pattern flips with it).
    virtual bool acceptsFlipWithFlipSpec(std::int32_t flipSpec) const;
    // Mirrors or turns the graphic about its centre by flipSpec; answers the graphic itself, or a new
    // graphic that replaces it.
    virtual platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec);
    // The first connected text area (for a group, one laid out in the group itself); null when none.
    VLDGraphic* textContained() const;
    bool graphicContainsText() const { return textContained() != nullptr; }

    // The rects kept for the cache image while a graphic is resized through it.
    const platform::Rect& hiddenCacheBounds() const { return cacheBoundsAt(0); }
    void setHiddenCacheBounds(const platform::Rect& rect) { setCacheBoundsAt(0, rect); }
    const platform::Rect& visibleCacheBounds() const { return cacheBoundsAt(1); }
    void setVisibleCacheBounds(const platform::Rect& rect) { setCacheBoundsAt(1, rect); }
    const platform::Rect& selectedCacheBounds() const { return cacheBoundsAt(2); }
    void setSelectedCacheBounds(const platform::Rect& rect) { setCacheBoundsAt(2, rect); }

    virtual void checkTextBounds() {}

    virtual void moveEffectsWithVector(platform::Point) { clearEffects(); }
    // Graphics with cached drawing effects drop them.
    virtual void clearEffects() {}

    // Walls fill legs with the two guide paths their Vertical and Horizontal gradients follow and answer
    // true; other graphics answer false and leave legs alone.
    virtual bool loadGradientWallLegs(WallGradientLegs& legs) const;

    // Content metrics: what the details drawer sums over the selection.
    virtual bool hasContent(std::int32_t) const { return false; }
    virtual std::int32_t primaryContentMetric() const { return kContentMetricNone; }
    virtual double metricForContent(std::int32_t) const { return 0; }

    // The property lists of the annotation (one with text), the dimension (one with its annotation) and
    // the active crossover that a copy of the graphic offers to paste special; null where there is none.
    virtual platform::PlistValue annotationPropertyListForCopy() const { return {}; }
    virtual platform::PlistValue dimensionPropertyListForCopy() const { return {}; }
    virtual platform::PlistValue crossOverPropertyListForCopy() const { return {}; }

    // Conversions never change the graphic: they answer the graphics that replace it, which the caller
    // swaps in with undo; nothing when no conversion is possible.
    // The base class converts only to an image (through the images' installed conversion).
    virtual std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const;
    // The class a graphic becomes before it is scaled, rotated or freely transformed; empty for none.
    virtual std::string_view conversionClassForScaling() const { return {}; }
    virtual std::string_view conversionClassForRotation() const { return {}; }
    virtual std::string_view conversionClassForFreeTransform() const { return kVLDBezierClassName; }
    virtual std::vector<platform::Ref<VLDGraphic>> convertForScaling() const;
    virtual std::vector<platform::Ref<VLDGraphic>> convertForRotation() const;
    virtual std::vector<platform::Ref<VLDGraphic>> convertForFreeTransform() const;
    // A path graphic of path with the defaults for new graphics (PathGraphicHooks); null while none is
    // installed.
    static platform::Ref<VLDGraphic> pathGraphicWithPath(platform::Ref<platform::BezierPath> path);

    // Base operations behind the queries.
    // The point align, orient and drop place.
    virtual platform::Point referencePointGraphic() const { return nativeCenterGraphic(); }
    // The graphic's own angle in radians, for orient and distribute.
    virtual double orientationGraphic() const { return 0; }
    // The graphic with its path reversed; the graphic itself in the base class.
    virtual platform::Ref<VLDGraphic> reversePath();
    virtual std::vector<platform::Ref<VLDGraphic>> shapePathWithFactor(double) { return {}; }
    virtual std::vector<platform::Ref<VLDGraphic>> doubleVertices() { return {}; }
    virtual platform::Ref<VLDGraphic> convertToClosed() { return nullptr; }
    virtual std::vector<platform::Ref<VLDGraphic>> unjoinGraphicPath() { return {}; }
    virtual void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>*) {}
    virtual platform::Ref<VLDGraphic> filletWithGraphic(VLDGraphic&, double, std::int32_t, platform::Point*) {
        return nullptr;
    }
    // The graphics that replace this one with its corners rounded (type 0) or cut (type 1); with
    // addCircles, shapes that round corner by corner put a marker circle per corner first. Nothing in the
    // base class.
    virtual std::vector<platform::Ref<VLDGraphic>> filletWithRadius(double, std::int32_t, bool) { return {}; }
    // A text flowing around graphics collects those in front of it that overlap bounds: its layer asks
    // each graphic from back to front with the text's tag until the graphic holding that tag was asked,
    // and with 0 after it. The base graphic adds itself when asked with 0 and its visible bounds overlap.
    virtual void flowAroundGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics,
                                    const platform::Rect& bounds, std::uint32_t textTag);
    // The outline text flows around, and whether it is filled; none in the base class.
    virtual platform::Ref<platform::BezierPath> flowAroundPathFilled(bool* filled) const;
    // The annotation laid along the graphic; null for graphics that carry none.
    virtual VLDGraphicAnnotation* graphicAnnotation() const { return nullptr; }
    // The layer's colour modification; null outside a layer.
    const VLDColorModification* returnColorMod() const;
    // The graphic's line in a CSV export; none in the base class.
    virtual std::optional<std::string> exportCSVString() const { return std::nullopt; }

    // Transforms. Each class transforms its own geometry; the attribute values with geometry of their
    // own follow through transformGraphicAndGradientFill.
    virtual void transformGraphic(const VLDAffineTrans&) {}
    // The geometry, then the gradient fill (when accepted and on) and, when asked, the shadow (when
    // accepted and on). The geometry goes first, so a class's transformGraphic sees the old values.
    virtual void transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow = true);
    // What a flip spec does about center: a point p goes to center + F(p − center).
    static VLDAffineTrans flipTransformWithFlipSpec(std::int32_t flipSpec, platform::Point center);
    // The style follows method (line widths scaled when it says so); whether the style changed.
    virtual bool applyMorphMethod(const VLDTransMorphMethod& method);
    // A wall mates both its ends again with the walls of its document; nothing in the base class.
    virtual void checkMateWallEnds() {}
    // Walls answer the walls whose ends mate at point; none in the base class.
    virtual std::vector<platform::Ref<VLDGraphic>> wallMateGraphicsAtPoint(const platform::Point*) const {
        return {};
    }

    // Whether flipping gives a graphic that replaces this one; groups ask their members.
    virtual bool flipRequiresSwap(std::int32_t) const { return false; }
    // Bounds that a mirror by transform mirrors exactly, so that a group mirroring its members about their
    // centre keeps it, and the mirror undoes itself: the alignment bounds, or the bounds of the geometry
    // itself where an outline is rebuilt on one side of it.
    virtual platform::Rect flipPivotBounds() const { return alignmentBounds(); }

    // The on-screen gradient adjuster (attributes/VLDGradientAdjuster.h), placed on the hidden bounds at
    // the window's handle size; shown while the gradient is on and asks for it.
    bool showsOnScreenGradientAdjuster() const;
    GradientAdjusterGeometry onScreenGradientAdjusterGeometry() const;
    void drawOnScreenGradientAdjuster(platform::GraphicsContext& context) const;
    // The adjuster or symmetry knob under point; 0 when the adjuster is not shown or point misses it.
    std::int64_t gradientKnobUnderPoint(platform::Point point) const;
    // The centre of an adjuster knob, where the cursor is kept while it is dragged.
    platform::Point cursorPointForGradientKnob(std::int64_t knob) const;
    // Drags an adjuster knob by *vector through a working copy of the gradient, which then replaces the
    // graphic's; *vector comes back as the knob's own move.
    std::int64_t resizeGradientByMovingKnob(std::int64_t knob, platform::Point* vector,
                                            std::uint64_t modifierFlags);
    // The knob of the annotation laid along the graphic: one drag step (*vector comes back as the move
    // made), where the cursor is kept, and the place the knob sets, for undo. A graphic without an
    // annotation moves nothing.
    virtual std::int64_t resizeAnnotationByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                      std::uint64_t modifierFlags);
    virtual platform::Point cursorPointForAnnotationKnob() const { return {}; }
    virtual double annotationKnobPlace() const { return 0; }
    virtual void setAnnotationKnobPlace(double) {}
    // Follows the drags of an adjuster knob pressed with event until the release, with each event's
    // modifier keys. False when no adjuster knob lies under the press.
    bool trackGradientKnobWithEvent(const platform::Event& event, GraphicView& view);
    // The centre: the mark centre that is part of the drawing, the handles that mark the reference
    // graphic of a selection, and the mark of a locked centre.
    virtual platform::Point markCenterPoint() const { return nativeCenterGraphic(); }
    // What the centre handles cover.
    platform::Rect centerMarkBounds() const;
    void drawCenterHandleInView(platform::GraphicsContext& context) const;
    // A cross with a square; the square is left empty while the centre is locked.
    void drawSelectReferenceCenterHandleInView(platform::GraphicsContext& context) const;
    void drawCenterLock(platform::GraphicsContext& context) const;
    // The mark centre, a dashed cross in the line colour, for a class that accepts it while its flag is
    // on. The cross is rebuilt once the line width changed by more than 0.1 or the centre drifted more
    // than 1 from where it was built (small graphics, whose cross follows their size, every time), and is
    // stroked into context when one is given: the SVG writer takes the path without drawing.
    virtual void drawMarkCenterDoStroke(platform::GraphicsContext* context);
    void drawMarkCenter(platform::GraphicsContext& context) { drawMarkCenterDoStroke(&context); }
    // Sets the flag with undo ("Change Mark Center"). Switching it off lets go of the connectors glued
    // to the graphic, which register their gluing for undo themselves.
    void swapMarkCenter(bool newValue, bool oldValue);

    // Creating with the mouse. The view makes a graphic of the creation tool's class and lets it follow
    // the mouse from the press until the button goes up, inside the view's undo bracket; it keeps the
    // graphic when this answers true (it has a width or a height). The base class spans its bounds from
    // the snapped press point to the snapped drag point by the bottom-right knob. A window that loses
    // focus or closes ends the loop as a release would.
    virtual bool createWithEvent(const platform::Event& event, GraphicView& view);
    // False for a class whose creation with the mouse is not built: its creation tool is not offered.
    virtual bool createsWithMouse() const { return true; }
    // With handles drawn while it is created, the graphic's selected bounds are redrawn.
    virtual bool drawHandlesDuringCreate() const { return false; }

    // Property list. Subclasses write and read this level first and add their own keys.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    // The fields this level stores, in the order they are written.
    static std::span<const VLDStoredField<VLDGraphic>> storedFields();
    // A new graphic of the registered class the dictionary names under "Class", loaded from it with store
    // (null for none) resolving shared values; a dictionary naming no registered graphic class gives a
    // VLDUnknownGraphic that keeps it.
    static platform::Ref<VLDGraphic> graphicWithPropertyListRepresentation(const platform::PlistValue& list,
                                                                           VLDArchiveStore* store);
    // The entries of the dictionary the graphic was read from that its class does not know.
    const StoredExtraKeys& storedExtraKeys() const;
    // Whether the class reads key though it may not write it now (an older form, or the form of another
    // reverse-compatibility setting): such a key is never kept aside as unknown and written back.
    virtual bool readsStoredKey(std::string_view) const { return false; }
    // The tag string a stored graphic has, without building it.
    static std::optional<std::string>
    graphicTagStringFromPropertyListRepresentation(const platform::PlistValue& list);
    // The value's property list as binary property-list data, for the pasteboard and drags; nothing when
    // it cannot be written.
    static std::optional<platform::PlistData> dataFromPersistentAttribute(const VLDAttributeValue& value);
    static std::optional<platform::PlistData> dataFromPersistentAttribute(const VLDPersistence& value);
    // Switches every attribute off, for a graphic made for a special purpose (a construction graphic, a
    // tool's marker).
    virtual void loadNullProperties();
    // The attribute lists of a graphic whose attributes are all off, for dictionaries built from scratch.
    static void fillNullAttributePropertyLists(platform::PlistDictionary* list);
    // Classes with a natural size describe their parameters at the current and the natural size; the
    // view swaps the two with undo.
    virtual void overlayProperties(const platform::PlistValue&) {}
    virtual platform::PlistValue naturalProperties() const { return {}; }
    virtual platform::PlistValue currentNaturalProperties() const { return {}; }
    virtual void fitTextBox() {}
    // Rebuilds the outline from the class's own parameters after loading; nothing in the base class.
    virtual void bezCreate() {}

    // Hit testing and attribute states
    // Whether point lies in the drawing bounds (half-open, as every point-in-rect test).
    virtual bool containsPoint(platform::Point point) const;
    // Whether point lies in the selection bounds.
    virtual bool graphicIsUnderPoint(platform::Point point) const;
    // The strict test, asked once the broad one passed: whether point lies within tolerance of what the
    // graphic draws. The base class has nothing finer than its bounds and answers true.
    virtual bool graphicHitPoint(platform::Point, double) const { return true; }
    // The same test as the flipped view makes it.
    virtual bool underMouse(platform::Point point, const GraphicView& view) const;
    // The style fills, or a gradient, pattern or hatch is on.
    virtual bool graphicIsOpaque() const;
    bool graphicIsOpaqueAndContainsPoint(platform::Point point) const;
    // A gradient is set and its type is not none.
    virtual bool gradientFillIsOn() const;
    bool shouldDrawOnScreenGradientAdjuster() const;
    // The class accepts patterns and the pattern fills or overlays.
    bool patternIsOn() const;
    // The class accepts hatches and the hatch is on.
    bool hatchIsOn() const;
    // A shadow is set and on.
    bool shadowIsOn() const;

    using TapeMarkInfo = VLDTapeMarkInfo;
    // Clears markInfo and answers the plain cursor position.
    std::int32_t defaultPrepareEditingCursorTapePoint(platform::Point point, TapeMarkInfo* markInfo) const;
    virtual std::int32_t prepareEditingCursorTapePoint(platform::Point point, TapeMarkInfo* markInfo) const;
    virtual bool useLengthAndAngleForTapeCreate() const { return false; }
    virtual bool useBoundsWidthAndHeightForTapeCreate() const { return false; }

    // Colour spaces. Targets of a colour-space mapping: the graphic itself; groups, paths with texts and
    // images add what holds their colours.
    virtual void loadAllColorSpaceTargets(std::vector<platform::Ref<VLDGraphic>>* targets);
    virtual void loadActiveColorSpaceTargets(std::vector<platform::Ref<VLDGraphic>>* targets);
    // The display title of the space of the colours the graphic shows ("Various" when they differ); nothing
    // when it shows no colour.
    virtual std::optional<std::string> vldColorSpaceName() const;
    // The style, hatch, pattern, gradient and shadow in that order, up to the first that is not set.
    virtual std::vector<platform::Ref<const VLDAttributeValue>> unmappedColorDictionaries() const;
    // Replacements of the values whose colours are not in colorSpaceName, converted to it; nothing when
    // every colour is in it already.
    virtual std::optional<std::vector<platform::Ref<const VLDAttributeValue>>>
    mappedColorDictionariesWithColorSpaceName(std::string_view colorSpaceName) const;
    // Sets the values by their kind (the last of a kind counts); the unmapped list undoes a mapping.
    virtual void mapWithColorDictionaries(const std::vector<platform::Ref<const VLDAttributeValue>>& values);
    // A picture of the graphic's fill (its line left out) for menus; nothing for a graphic 5 points or
    // less wide or high.
    platform::Ref<platform::Image> buildFillImage();
    // A new copy keeps the graphic's locks but moves and deletes freely.
    void unlockForDuplicate();
    // PDF image graphics collect their page images; others have none.
    virtual void loadPDFImages(platform::Object*) {}

    // The inspector's outline. Keys of the keyed properties.
    static constexpr std::string_view kGPropertyName = "VLD_GName";
    static constexpr std::string_view kGPropertyTag = "VLD_GTag";
    static constexpr std::string_view kGPropertyType = "VLD_GType";
    static constexpr std::string_view kGPropertySecond = "GProperty_1";
    static constexpr std::string_view kGPropertyDrawGraphic = "gDrawGraphic";
    // The editable second value (a layer's state, an image's link) and a third no row answers.
    static constexpr std::string_view kGPropertyProperty2 = "GProperty_2";
    static constexpr std::string_view kGPropertyProperty3 = "GProperty_3";
    // Name, tag, type and the second column, with placeholders for what is missing.
    platform::PlistDictionary gProperties() const;
    // The value of key; nothing for another key.
    virtual std::optional<std::string> gPropertyForKey(std::string_view key) const;
    virtual std::size_t gPropertyChildrenCount() const { return 0; }
    virtual bool gPropertyIsExpandable() const { return false; }
    // The graphic the outline shows at index (the inspector makes its record); null out of range.
    virtual platform::Ref<VLDGraphic> gPropertyChildAtIndex(std::size_t) const { return nullptr; }
    virtual bool nameChangeAllowed() const { return true; }
    // Sets the name (nothing clears it) and reports the change; window serves classes that refuse names.
    virtual bool changeName(std::optional<std::string> newName, platform::Object* errorWindow);
    virtual bool property2ChangeAllowed() const { return false; }
    virtual void changeProperty2(std::string_view, platform::Object*) {}
    // Appends the tag strings from this graphic down to the graphic tagged tag; whether it was found.
    virtual bool buildItemTagTree(std::vector<std::string>* tree, const std::string& tag) const;
    // The inspector's picture: the graphic fitted into rect with a margin, over the document's background,
    // in the layer's colours.
    void drawGRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;
    // The same for several graphics whose visible bounds together are bounds (a layer's picture): one
    // fit for all of them, drawn in painting order over the document's background (none without one).
    static void drawGraphicsInGRecordRect(const std::vector<const VLDGraphic*>& graphics,
                                          const platform::Rect& bounds, const GraphicDocument* document,
                                          platform::GraphicsContext& context, const platform::Rect& rect,
                                          const VLDColorModification& modification);
    // The library's picture: fitted without margin or background, in the graphic's own colours.
    virtual void drawLibRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;
    virtual bool requiresLibraryConversion() const { return false; }
    // The graphic to store as a library element in place of this one; null when there is none.
    virtual platform::Ref<VLDGraphic> convertForLibrary() const { return nullptr; }
    virtual void replacementsForSingleElementFreeTransforms(std::vector<platform::Ref<VLDGraphic>>*) const {}

    // SVG output of overlay patterns, written over a backing element made of the graphic's fill.
    // The transform the graphic adds to an SVG style; none for plain graphics.
    virtual const platform::AffineTransform* svgStyleTransform() const { return nullptr; }
    bool svgNeedsBacking() const;
    virtual void svgFlatLoadGraphicsThatNeedBacking(std::vector<platform::Ref<VLDGraphic>>* graphics);
    // Saves the pattern and style into saved and takes the line off for the backing element; restore puts
    // them back (only from a list of exactly those two).
    void prepareForSVGBackingCall(std::vector<platform::Ref<const VLDAttributeValue>>* saved);
    void restoreFromSVGBackingCall(const std::vector<platform::Ref<const VLDAttributeValue>>& saved);
    // The centre-mark path, once a graphic shows its centre mark; null until then.
    const platform::Ref<platform::BezierPath>& markCenterPath() const;

protected:
    // A new graphic of this graphic's own class, with the defaults for new graphics; every concrete class
    // answers with its own, so that copies keep their class.
    virtual platform::Ref<VLDGraphic> makeGraphicOfSameClass() const;

    // The own shadow, when it is an active bitmap shadow, replaced by a copy scaled for factor or restored.
    void rescaleBitmapShadow(double factor, bool restore);

    void setMarkCenterPath(platform::Ref<platform::BezierPath> path);
    // didChange of a graphic whose members were each told of their own change: its own bounds and its own
    // connections, the view and the listeners.
    void didChangeOverMembers();

    // Half the side of a handle at the window's zoom; 0 without a window.
    double graphicHalfHandleWidth() const;
    // The document's snap engine; null without a document.
    GraphicGridPair* graphicGridPair() const { return document ? document->gridPair() : nullptr; }

    // Registers change on the document's undo manager, the graphic kept alive by the record; nothing
    // without a document.
    void registerUndo(std::function<void(VLDGraphic&)> change);
    // Redisplays the selected bounds in the view while the graphic is selected.
    void redisplayIfSelected();

private:
    friend class VLDConnectable;
    friend class VLDGraphicGeometry;
    friend class VLDKnobTarget;

    void setCloakFlagWithUndo(bool* flag, bool value, void (VLDGraphic::*inverse)());
    // What didChange does once the caches are seen to: connected graphics (those of this graphic alone,
    // not of its members, when asked), the view and the listeners.
    void announceChange(bool ownConnectionsOnly = false);
    void notifyOfChange(bool ownConnectionsOnly);

    // What few graphics of a drawing ever hold: a transform (images, texts, what was turned freely), a
    // transform held aside, the centre mark and the picture of a resize in progress, a transfer, a
    // font conversion, a travelling scale and stored entries the class does not know. Kept apart and made
    // on the first change, so that the many plain graphics of a large drawing stay small.
    struct SeldomHeld {
        std::optional<VLDAffineTrans> transform;
        std::optional<VLDAffineTrans> heldTransform;
        platform::Ref<VLDTransfer> transfer;
        platform::Ref<VLDFontConversionRecord> fontRecord;
        platform::PlistValue travelingScale;
        // Entries of the stored dictionary the class does not know, written back as they were read.
        StoredExtraKeys storedExtras;
        platform::Ref<platform::BezierPath> centerMarkPath;
        // The width and centre the mark centre was last built for; 0 before the first build.
        double markCenterBaseLineWidth = 0;
        platform::Point cachedMarkCenterPoint;
        platform::Rect cacheBounds[3];
        platform::Ref<platform::Image> cacheImage;
        platform::Ref<platform::Image> scaledCacheImage;
    };
    // The values held apart, made now when there are none.
    SeldomHeld& seldomHeld();
    const platform::Rect& cacheBoundsAt(int which) const;
    void setCacheBoundsAt(int which, const platform::Rect& rect);

    // Attribute values
    platform::Ref<const VLDGridRef> gridReference;
    platform::Ref<const VLDGraphicStyle> style;
    platform::Ref<const VLDPattern> pattern;
    platform::Ref<const VLDHatch> hatch;
    platform::Ref<const VLDGradientFill> gradient;
    platform::Ref<const VLDShadow> shadow;
    platform::Ref<const VLDLock> lock;

    std::unique_ptr<SeldomHeld> seldom;
    // A name, held apart on its own: every graphic read from an SVG file is named after its id, and none of
    // them needs the rest of what is held above.
    struct NameHeld {
        std::optional<std::string> name;
    };
    std::unique_ptr<NameHeld> named;
    double savedDistance = 0;

    // Tag
    std::uint32_t tag = 0;
    std::string tagString;

    // State, beside the tag's four bytes rather than each flag in a word of its own
    bool verticesCloaked = false;
    bool guidelinesCloaked = false;
    bool isSelected = false;
    bool drawMark = false;
    bool centerMarked = false;

    // Links, not owned
    GraphicDocument* document = nullptr;
    GraphicController* controller = nullptr;
    GraphicView* view = nullptr;
    GraphicLayer* layer = nullptr;
    std::size_t layerIndex = platform::kNotFound;
    VLDArchiveStore* archiveStore = nullptr;
};
