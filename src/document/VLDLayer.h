#pragma once

#include "document/GraphicReplacement.h"
#include "document/LayerHooks.h"
#include "foundation/StoredExtraKeys.h"
#include "model/GraphicLayer.h"
#include "model/GraphicView.h"
#include "model/TagStringIndex.h"

#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/ItemsMadeInBatches.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDArchiveStore;
class VLDColorModification;
class VLDFontConversionRecord;
class VLDBoundsIndex;
class VLDGraphic;
class VLDScale;
class SheetWindow;
namespace platform {
class GraphicsContext;
} // namespace platform

// The notification posted with the layer as object whenever a layer's drawing scale changes.
inline constexpr std::string_view kVLDScaleChangedNotification = "VLDScaleChangedNotification";

// One layer of a drawing: its graphics in painting order (index 0 is drawn first), a name unique in its
// document, a state, a lock, display flags, the colour modification its graphics draw with, and its own
// drawing scale. Every graphic of the list knows this layer, its index in the list and the document;
// after every list operation but setLayerGraphics the graphic at index i has layer index i. Graphics are
// stored in canvas coordinates (points, y downward); what users read and type is in the scale's units,
// measured from its origin along its axis directions. Main thread only.
class VLDLayer : public platform::Object, public GraphicLayer {
public:
    // Layer states
    static constexpr std::int32_t kLayerStateOn = 1;
    static constexpr std::int32_t kLayerStateOff = 2;
    // Visible and receiving new graphics; a document has one active layer.
    static constexpr std::int32_t kLayerStateActive = 3;

    // The reserved layer names, and the name of a layer of application icons.
    static constexpr std::string_view kPaperLayerName = "Paper";
    // The key of a layer dictionary's graphics.
    static constexpr std::string_view kGraphicsListKey = "GraphicsList";
    static constexpr std::string_view kGuidesLayerName = "Guides";
    static constexpr std::string_view kIconsetLayerName = "iconset";

    // No name, state On, colour modification switched off, no graphics, every flag off, a new default
    // scale, the graphics count invalid, not loaded.
    VLDLayer();
    ~VLDLayer() override;
    // A new layer "Paper" or "Guides" in state On.
    static platform::Ref<VLDLayer> paperLayer();
    static platform::Ref<VLDLayer> nuGuidesLayer();
    // Exactly the name "Guides"; exactly "iconset".
    bool isGuidesLayer() const;
    bool isAppIconsetLayer() const;

    // Plain accessors
    const std::optional<std::string>& layerName() const { return name; }
    void setLayerName(std::optional<std::string> value) { name = std::move(value); }
    std::int32_t layerState() const { return state; }
    void setLayerState(std::int32_t value) { state = value; }
    bool layerIsActive() const { return state == kLayerStateActive; }
    bool layerIsOn() const { return state == kLayerStateOn; }
    bool layerLock() const override { return locked; }
    void setLayerLock(bool value) { locked = value; }
    bool hideDimensions() const { return dimensionsHidden; }
    void setHideDimensions(bool value) { dimensionsHidden = value; }
    bool outlineLayer() const { return outline; }
    void setOutlineLayer(bool value) { outline = value; }
    bool guidelinesLayerCloak() const { return guidelinesCloak; }
    void setGuidelinesLayerCloak(bool value) { guidelinesCloak = value; }
    bool verticesLayerCloak() const override { return verticesCloak; }
    void setVerticesLayerCloak(bool value) { verticesCloak = value; }
    // The drawing view's per-layer commands: the outline toggle redraws the view; the vertex and
    // guideline cloaks change what the view caches, so they queue its rebuild.
    void outlineLayerAction();
    void cloakLayerVerticesAction();
    void cloakLayerGuidelinesAction();
    // False for a placeholder standing for a layer still being read.
    bool layerLoaded() const { return loaded; }
    void setLayerLoaded(bool value) { loaded = value; }
    // For a layer an import made: whether its plain groups (not crops or other kinds), whose members all
    // join as made, join as made too rather than through their stored forms (an SVG read's groups and
    // markers read back as they were made; a DXF insert's do not).
    void setTakesMadeGroups(bool value) { madeGroupsTaken = value; }
    // While the grid pair snaps to the guides layer only, every other layer's guidelines are cloaked.
    bool guidelinesLayerCloakIsOn() const override;
    const platform::Ref<VLDScale>& vldScale() const { return scale; }
    const VLDUnits* layerUnits() const override;
    const VLDScale* layerScale() const override { return scale.get(); }
    // Plain replacement: graphics stay, only the conversions change. A null scale is refused.
    void setVLDScale(platform::Ref<VLDScale> value);
    VLDColorModification& layerColorMod() { return *colorMod; }
    const VLDColorModification& layerColorMod() const { return *colorMod; }
    const VLDColorModification* layerColorModification() const override { return colorMod.get(); }
    VLDGraphic* layerGraphicWithTagString(const std::string& tagString) const override;
    // The layer's tag lookups, which a batch of them (texts finding their shapes, connectors their ends)
    // answers from an index: VLDLayer::TagLookupBatch batch(layer.tagLookups()).
    const TagLookups& tagLookups() const { return lookups; }
    using TagLookupBatch = TagLookups::Batch;
    LayerDocument* layerDoc() const { return document; }
    void setLayerDoc(LayerDocument* value) { document = value; }
    const std::optional<std::string>& layerTagString() const { return tagString; }
    void setLayerTagString(std::optional<std::string> value) { tagString = std::move(value); }
    // The tag string, made by the application's tag generator on first request; empty while no
    // generator is installed.
    std::string getLayerTagString();
    const std::vector<platform::Ref<VLDGraphic>>& layerGraphics() const { return graphics; }

    // The inspector's outline: the layer's row (name, the paper layer's localised; tag; type "Layer";
    // graphics count; state) and its graphics from the topmost down. The paper layer keeps its name; a
    // new name must be one the document accepts, else the document's sheet says why on errorWindow.
    std::optional<std::string> gPropertyForKey(std::string_view key);
    std::size_t gPropertyChildrenCount() const { return graphics.size(); }
    platform::Ref<VLDGraphic> gPropertyChildAtIndex(std::size_t index) const;
    bool nameChangeAllowed() const;
    bool changeName(const std::optional<std::string>& newName, SheetWindow* errorWindow);
    // The layer's graphics fitted into rect over the document's background, in the layer's colours.
    void drawGRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const;

    // State names
    // "On", "Off" or "Active", localised when asked; nothing for another code.
    static std::optional<std::string> nameForLayerState(std::int32_t layerState, bool localize);
    // The state of that name; On when none matches.
    static std::int32_t layerStateFromName(std::string_view stateName, bool localize);
    std::optional<std::string> layerStateNameLocalize(bool localize) const;
    void setLayerStateByName(std::string_view stateName, bool localize);
    // The localised names in the order of the state pop-up: "Active", "On", "Off".
    static std::vector<std::string> allLayerStateNames();

    // Graphics list. An index past the end appends. A shape holding a text goes in directly below its
    // text (shape at index, text at index + 1). A graphic carrying a travelling scale is fitted to this
    // layer's scale. None of these registers undo: that is the document's business.
    void insertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    // The same; answers the graphic in the list, a replacement when fitting the travelling scale flipped
    // the graphic into a new one.
    platform::Ref<VLDGraphic> insertGraphicAllowSwap(const platform::Ref<VLDGraphic>& graphic,
                                                     std::size_t index);
    // For callers that place the contained text themselves: no text, no inspector refresh.
    void preparedInsertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    void addGraphic(const platform::Ref<VLDGraphic>& graphic);
    // Takes the graphic's text along when the text lies in its usual slot, directly above it in this
    // layer. An index outside the list does nothing.
    void removeGraphicAtIndex(std::size_t index);
    void preparedRemoveGraphicAtIndex(std::size_t index);
    // A graphic and the place it had in the list.
    struct PlacedGraphic {
        platform::Ref<VLDGraphic> graphic;
        std::size_t index = 0;
    };
    // Many graphics at once, the list walked and renumbered once rather than per graphic, so that large
    // groups come and go in linear time. The graphics placed as they stand, the first lowest, at index.
    void preparedInsertGraphics(const std::vector<platform::Ref<VLDGraphic>>& run, std::size_t index);
    // Takes out those of leaving that the list holds (texts stay); answers them with their places, lowest
    // first.
    std::vector<PlacedGraphic> preparedRemoveGraphics(const std::vector<platform::Ref<VLDGraphic>>& leaving);
    // Puts back what such a removal answered, each at its old place (clamped to the list).
    void preparedRestoreGraphics(const std::vector<PlacedGraphic>& placed);
    // Each run out gives way to its graphics in, the list rewritten and renumbered once, so that converting
    // many graphics stays linear. A run is found at its first graphic's layer index (searched for when
    // stale); a run not standing whole in the list, overlapping another, or with nothing to put in is left
    // as it is. Texts are not taken along. Answers the replacements made, lowest first, with out and in
    // swapped: replacing by them puts the list back.
    std::vector<GraphicReplacement>
    preparedReplaceGraphics(const std::vector<GraphicReplacement>& replacements);
    // The same over runs kept flat, whose references it takes; answers the runs made, lowest first, out and
    // in swapped. Each graphic leaving is handed to eachLeaving (when given) as it is let go of, and a few
    // graphics before that to aheadOfLeaving, which may start loading what eachLeaving will read.
    using EachLeaving = std::function<void(const VLDGraphic&)>;
    GraphicReplacementRuns preparedReplaceGraphics(GraphicReplacementRuns runs,
                                                   const EachLeaving& eachLeaving = {},
                                                   const EachLeaving& aheadOfLeaving = {});
    // Where graphic stands in the list: its own layer index when that holds, else searched for; kNotFound
    // when it is not in this layer.
    std::size_t placeOfGraphic(const VLDGraphic& graphic) const;
    // By the graphic's own layer index, or where the graphic is when that index is stale; nothing when it
    // is not in this layer.
    void removeGraphic(VLDGraphic& graphic);
    // Every graphic leaves the layer and its document.
    void removeAllGraphics();
    // Joins grids of abutting image graphics into single pictures, the other tiles removed; plain groups
    // check their members.
    void imageTilingCheck();
    // Free-transform wrappers around a single graphic give way to what they hold, in their place.
    void cleanSingleElementFreeTransforms();
    // Replaces the list as it stands; no back reference changes.
    void setLayerGraphics(std::vector<platform::Ref<VLDGraphic>> list);
    // The same graphics in a new painting order; each graphic's layer index follows.
    void reorderGraphics(std::vector<platform::Ref<VLDGraphic>> order);
    // The number of graphics shown in the layers drawer, group members and attribute items counted;
    // cached.
    std::uint64_t displayGraphicsCount();
    bool displayGraphicsCountValid() const { return displayCountValid; }

    // Queries over the list
    // The list without dimension graphics while the layer hides them.
    std::vector<platform::Ref<VLDGraphic>> layerGraphicsRespectingHideDimensions() const;
    // In painting order, the graphics whose visible bounds meet rect, found through an index of their
    // bounds made at the first ask and kept while the list stays as it is (crossovers ask at every
    // drawing of every path). A graphic upTo of this layer ends the answer, whatever its bounds.
    std::vector<platform::Ref<VLDGraphic>> layerGraphicsMeetingRect(const platform::Rect& rect,
                                                                    const VLDGraphic* upTo = nullptr) const;
    // Appends every graphic whose visible bounds meet bounds.
    void loadVisibleGraphics(std::vector<platform::Ref<VLDGraphic>>* found,
                             const platform::Rect& bounds) const;
    // The list is not empty and every graphic may specify an icon set.
    bool possibleIconSetLayer() const;
    void loadIconImageSets(std::vector<platform::Ref<VLDGraphic>>* found) const;
    // The first graphic whose icon-set name is iconSetName; null when none or not an icon-set layer.
    VLDGraphic* iconsetWithName(std::string_view iconSetName) const;

    // Document link and repairs
    // Every graphic gets the document, this layer and its index.
    void setDocumentForAllGraphic(LayerDocument* layerDocument);
    // Hands the store to every graphic, before the layer is written for saving or the pasteboard; null
    // takes it back.
    void setArchiveStore(VLDArchiveStore* store);
    // Graphics drop their document, window and view; the layer drops its document.
    void cleanControllerTriad();
    // Each graphic adds its font conversion record unless an equal one is listed.
    void loadFontConversionInfo(std::vector<platform::Ref<VLDFontConversionRecord>>* records) const;
    // Every graphic fits its text boxes to their text.
    void fitTextBox();

    // Property list
    // The settings without graphics.
    platform::PlistValue skeletonPropertyListRepresentation() const;
    // The settings and, when there are any, the graphics under "GraphicsList".
    platform::PlistValue propertyListRepresentation() const;
    // settings (the layer's own, perhaps renamed since) with the graphics as the above writes them.
    platform::PlistValue propertyListRepresentationWithSettings(platform::PlistValue settings) const;
    // The full dictionary as a binary property list; nothing when it cannot be written.
    std::optional<platform::PlistData> propertyListData() const;
    static platform::PlistValue dictionariesForObjects(const std::vector<platform::Ref<VLDGraphic>>& objects);
    // The dictionaries "GraphicsList" holds, for a list made as it is written: how many, and their maker,
    // which keeps the layer and its graphics as they are now and writes with the layer's number of digits.
    struct GraphicDictionariesMade {
        std::size_t count = 0;
        platform::ItemsMaker make;
    };
    GraphicDictionariesMade graphicDictionariesMade() const;
    // Keys that are missing leave their settings as they are.
    void loadSkeletonPropertyListRepresentation(const platform::PlistValue& list);
    // Links the document, reads the settings, then the graphics with the document's loading store.
    void loadLayerPropertyListRepresentation(const platform::PlistValue& list, LayerDocument* layerDocument);
    // As above, spending list: it is let go of once the settings are read, and the graphics' dictionaries
    // as soon as the graphics are built, so that a large drawing's tree is not held whole beside all its
    // graphics (what others still share stays theirs).
    void loadLayerSpendingPropertyList(platform::PlistValue list, LayerDocument* layerDocument);
    // As above for a layer an import made as it read (settings are its settings alone): each of made's
    // graphics is written into its stored form and built from it at once, so that it reads as it would
    // from a saved drawing (repaired, verified, its values shared) while the layer's whole tree never
    // stands in memory. made's graphics go as theirs are built.
    void loadLayerRemakingGraphics(platform::PlistValue settings, VLDLayer& made,
                                   LayerDocument* layerDocument);
    // As above, but made's graphics join this layer as they were made, all but those whose stored form reads
    // back otherwise (dimensions, groups unless made takes them), repairs them (beyond what a drawing stores)
    // or fixes a value still of its changing class (a fill, pattern, hatch, shadow or dash), which are remade
    // so; a reader's changing style gives way to the immutable one its stored form reads back as, shared by
    // the graphics of one form. What is not stored or fails verification is left out. Every one of made's
    // graphics is taken.
    void loadLayerTakingGraphics(platform::PlistValue settings, VLDLayer& made, LayerDocument* layerDocument);
    // Builds and appends the graphics of the dictionaries; what cannot be built or fails verification is
    // skipped.
    void loadLayerGraphicsFromDictionaries(const platform::PlistValue& dictionaries, VLDArchiveStore* store);

    // Conversions between canvas coordinates and the scale's units. A native position is a canvas
    // coordinate measured from the scale's origin along its axis directions, still in points.
    bool docClockwiseFromNativeClockwise(bool clockwise) const;
    double docAngleFromNativeAngle(double radians) const;
    double xDocLengthFromNativeLength(double length) const;
    double yDocLengthFromNativeLength(double length) const;
    double xNativeLengthFromDocLength(double length) const override;
    double yNativeLengthFromDocLength(double length) const override;
    double docLengthFromNativeLength(double length) const override;
    double nativeLengthFromDocLength(double length) const override;
    double xNativePositionFromXScreenPosition(double x) const override;
    double xScreenPositionFromXNativePosition(double x) const override;
    double yNativePositionFromYScreenPosition(double y) const override;
    double yScreenPositionFromYNativePosition(double y) const override;
    platform::Point nativePositionFromScreenPosition(platform::Point point) const;
    // A canvas rect in the scale's units, with a positive size whatever the axis directions.
    platform::Rect docRectFromNativeRect(const platform::Rect& rect) const;

    // Scale changes. Graphics carried along keep the coordinates users read: they move with the origin,
    // scale with the factor and mirror with the axis directions (about the new origin). Each change posts
    // kVLDScaleChangedNotification, re-syncs the scale panel and the rulers. The caller names the undo
    // action.
    void setVLDScale(platform::Ref<VLDScale> newScale, const VLDScale& undoScale, bool scaleGraphics);
    void setWithoutUndoVLDScale(platform::Ref<VLDScale> newScale);
    // Moves every graphic by the difference, then posts "GraphicDidChange" unless syncing is held off.
    void moveGraphicsFromOrigin(platform::Point from, platform::Point to);
    // Transforms every graphic, or one, about the scale's origin.
    void applyScaleWithTransform(const platform::AffineTransform& transform);
    void applyScaleWithTransform(const platform::AffineTransform& transform, VLDGraphic& graphic);
    void xFlipGraphics();
    void yFlipGraphics();
    void scaleGraphicsBy(double factor);
    // Fits a graphic that carries the scale of the layer it came from to this layer's scale; the
    // travelling scale stays on the graphic. The allow-swap form lets a graphic flip itself, possibly
    // into a replacement that takes its place in the list, and answers the graphic now in the list.
    platform::Ref<VLDGraphic> matchScaleGraphic(const platform::Ref<VLDGraphic>& graphic);
    platform::Ref<VLDGraphic> matchScaleGraphicAllowSwap(const platform::Ref<VLDGraphic>& graphic);

    // The layer's colour modification prepared for drawing: outline off when neither the document nor
    // the layer draws outlines; otherwise background and contrast taken from the page background (white
    // when none; a colour of another model leaves both unset), outline on, and the outline width from the
    // handle size and the document's fraction.
    VLDColorModification& layerColorModForDrawing();

    // Below this sum of red, green and blue an RGB page counts as dark.
    static constexpr double kLightRGBSum = 1.5;
    // The share of the document's outline width fraction that outlines take.
    static constexpr double kOutlineWidthScale = 0.2;

private:
    platform::Ref<VLDGraphic> insertGraphicMatching(const platform::Ref<VLDGraphic>& graphic,
                                                    std::size_t index, bool allowSwap);
    void placeGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    void renumberFrom(std::size_t index);
    void takeOutGraphicAtIndex(std::size_t index);
    // Appends graphics built from dictionaries (null ones skipped) and lets texts find their areas again.
    void addGraphicsBuilt(const std::vector<platform::Ref<VLDGraphic>>& built);
    void invalidateInspector();
    GraphicView* drawingView() const;
    LayerWindow* window() const;
    void carryGraphics(const VLDScale& from, const VLDScale& to, double factorTolerance);
    void announceScaleChange(bool refreshRulers);
    // Transforms graphics about origin: translated by −origin, transformed, translated back.
    void applyTransformAboutOrigin(const platform::AffineTransform& transform, platform::Point origin);
    void applyTransformAboutOrigin(const platform::AffineTransform& transform, platform::Point origin,
                                   VLDGraphic& graphic);
    platform::Ref<VLDGraphic> matchScale(platform::Ref<VLDGraphic> graphic, bool allowSwap);
    platform::Ref<VLDGraphic> flipToMatch(platform::Ref<VLDGraphic> graphic, std::int32_t flipSpec,
                                          bool allowSwap);

    std::optional<std::string> name;
    std::vector<platform::Ref<VLDGraphic>> graphics;
    // Made by the first layerGraphicsMeetingRect, dropped whenever the list changes.
    mutable std::unique_ptr<VLDBoundsIndex> boundsIndex;
    TagLookups lookups;
    std::int32_t state = kLayerStateOn;
    platform::Ref<VLDColorModification> colorMod;
    LayerDocument* document = nullptr;
    platform::Ref<VLDScale> scale;
    bool dimensionsHidden = false;
    bool guidelinesCloak = false;
    bool verticesCloak = false;
    bool outline = false;
    bool locked = false;
    std::optional<std::string> tagString;
    std::uint64_t displayCount = 0;
    bool displayCountValid = false;
    // Entries of the stored dictionary that layers do not know, written back as they were read.
    StoredExtraKeys storedExtras;
    bool loaded = false;
    bool madeGroupsTaken = false;
};
