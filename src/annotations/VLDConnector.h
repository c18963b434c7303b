#pragma once

#include "annotations/VLDConnectionTarget.h"
#include "model/GraphicMoving.h"
#include "shapes/VLDPath.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GraphicDocument;

// An open path whose two ends glue to connection points of other graphics and follow them: when a target
// moves or changes, it tells the connector (snapConnectorEnds) and the glued end moves back onto its
// point. The connection target records each end's graphic, index and tag string; the target graphic's
// registry lists the connector. Both sides hold plain pointers, cleared by whichever graphic goes first.
// Subclasses (orthogonal connectors, dimensions) rely on the end behaviour here. Main thread only.
class VLDConnector : public VLDPath, public GraphicMoveConnections {
public:
    static constexpr std::string_view kClassName = "VLDConnector";

    VLDConnector();
    ~VLDConnector() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // A copy with a copy of the connection target, registered with nothing: whoever inserts it does that.
    platform::Ref<VLDGraphic> copy() const override;
    // A horizontal line through the middle of bounds (140 by 75 for a zero-width rect).
    static platform::Ref<VLDGraphic> defaultGraphicWithBounds(const platform::Rect& bounds);
    // Takes other's path, attributes and a copy of its connection target, gets a tag from the document
    // and glues to other's targets: the conversions into connector classes start here.
    void vldinitWithConnector(const VLDConnector& other);
    static platform::Ref<const platform::Cursor>
    creationCursorWithModifierFlags(platform::ModifierFlags flags);

    // The connection target
    GraphicConnectionTarget* connectionTarget() const override { return target.get(); }
    VLDConnectionTarget& connectionTargetRecord() const { return *target; }
    // Stores target itself; the old target's graphics forget this connector first. Registering with the
    // new target's graphics is the caller's business.
    void setConnectionTarget(platform::Ref<VLDConnectionTarget> value);
    const VLDConnectorSpec& connectorSpec() const { return target->connectorSpec(); }
    bool allowToDangle() const { return dangle; }
    void setAllowToDangle(bool value) override { dangle = value; }
    // Undoable; no action name.
    void setAllowToDangleWithNumber(bool value);

    bool isConnector() const override { return true; }
    bool hasConnector() const override { return true; }

    // Whether an end may glue to graphic: it accepts connections, is no connector of this family glued to
    // this one, and is no group holding this one.
    virtual bool connectionAllowedToGraphic(const VLDGraphic& graphic) const;
    // index, or kNoConnectionIndex when spot already sits on that very point of graphic.
    std::int64_t checkBothEndsConnectedToGraphic(const VLDGraphic& graphic, std::int64_t index,
                                                 int spot) const;
    // How a dragged end asks a candidate for its nearest connection index; subclasses may ask otherwise.
    virtual std::int64_t connectionIndexWithTargetGraphic(const VLDGraphic& graphic, platform::Point point,
                                                          const VLDConnectorSpec& spec,
                                                          const VLDGraphic* excluding,
                                                          std::int64_t initialIndex) const;

    // Creation: one segment; the start glues where the mouse went down, the end where it is.
    platform::Ref<VLDMouseTrail> firstPointBez(platform::Point point) override;
    void createWithPoint(platform::Point point, VLDMouseTrail& trail) override;
    bool drawHandlesDuringCreate() const override { return true; }
    bool acceptsMultiSegmentCreate() const override { return false; }
    bool acceptsTabCreate() const override { return false; }

    // Moving points and ends
    // An end searches a target at point and glues there, or stays free at point.
    void movePointAtIndex(std::int64_t index, platform::Point point) override;
    // The drag of a point: an end keeps its target while it is still within reach, else searches one;
    // vector is rewritten to the movement made.
    void movePointAtIndex(std::int64_t index, platform::Point* vector, std::uint64_t modifierFlags) override;
    // The path-level move every point move ends in: Shift turns a vertex to 15-degree steps about its
    // neighbour; no grid snap.
    void bezMovePointAtIndex(std::int64_t index, platform::Point* vector,
                             std::uint64_t modifierFlags) override;
    // Whether a dragged end looks for connection points.
    virtual bool moveConnectionAppliesAtIndex(std::int64_t index) const;
    bool moveConnectionLockAppliesAtIndex(std::int64_t index) const;
    virtual bool gridSnapAppliesAtIndex(std::int64_t index) const;
    // Glues the ends to graphic's nearest points, without looking at other graphics.
    void snapToGraphic(VLDGraphic& graphic);
    // Moves each glued, unlocked end onto its connection point; nothing when they are there.
    void snapConnectorEnds() override;
    // Moving with a selection: glued ends stay (their targets re-snap them) unless locked.
    void moveBy(platform::Point vector) override;
    void didMoveWithVector(platform::Point vector) override;
    bool setMoveConnectionLocksWithGraphics(const std::vector<platform::Ref<VLDGraphic>>& moving) override;
    void clearMoveConnectionLocks() override;
    // After reading: ends that no longer lie on their points take the nearest point of their target or
    // of a graphic under them; no point moves. The document's linking calls it for every connector.
    void makeConnectionsConsistent();

    // Registration
    virtual void registerWithTargetGraphics();
    void establishConnections() override;
    void removeConnections() override;
    void deleteConnections() override;
    virtual void registerConnectorWithLayer(GraphicLayer& layer);
    // Lets go of the first end on graphic, with undo.
    void unRegisterConnectionToGraphic(VLDGraphic& graphic) override;
    void unRegisterConnectionToGraphicWithTargetIndex(VLDGraphic& graphic, std::int64_t index,
                                                      int spot) override;
    void reRegisterStartConnectionToGraphic(VLDGraphic& graphic, std::int64_t index, int spot);
    // Detaching from a graphic whose connection points went away, with undo and redo.
    void disconnectFromGraphic(VLDGraphic& graphic) override;
    void reconnectToGraphic(VLDGraphic& graphic, int spot, const VLDTargetInfo& info);
    void redisconnectFromGraphic(VLDGraphic& graphic, int spot);

    // Restoration
    std::vector<platform::PlistValue> connectorDictionaries() const override;
    void restoreConnectionsWithConnectorDicts(const std::vector<platform::PlistValue>& dictionaries) override;
    void restoreConnectionsToGraphicWithTag(const std::string& tagString, const platform::PlistValue& target,
                                            bool andRegister);
    void restoreConnectionsToGraphic(VLDGraphic& graphic, const platform::PlistValue& target,
                                     bool andRegister);
    void attachConnectorsWithGroup(VLDGroup& group) override;
    void regressConnectionWithGroup(VLDGroup& group) override;
    // Pasting
    bool requiresConnectionCheck() const override;
    void changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                       const std::string& newTagString, VLDGraphic& graphic) override;
    void changeReferencesWithTags(const TagChanges& changes) override;
    void cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) override;

    // Undoable changes
    // Each glued end keeps its graphic and takes the point of the new resolution nearest to it. No undo.
    void setConnectorSpec(platform::Ref<VLDConnectorSpec> spec);
    void setConnectionTargetWithUndo(platform::Ref<VLDConnectionTarget> newTarget, bool resnap);
    // Installs a copy of install (points moved from old to new where given); undo installs restore.
    void swapWithUndoConnectorTarget(const platform::Ref<VLDConnectionTarget>& install,
                                     const platform::Ref<VLDConnectionTarget>& restore,
                                     std::optional<platform::Point> newStart,
                                     std::optional<platform::Point> oldStart,
                                     std::optional<platform::Point> newEnd,
                                     std::optional<platform::Point> oldEnd);

    // Stored form: the path's dictionary and "TargetInfo".
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    void setArchiveStoreRef(VLDArchiveStore* store) override;

    // Handles: glued ends in the "Connector Snapped" colour, free ends in "Connector Free".
    platform::Ref<const platform::Color> lockedOnHandleColor() const;
    platform::Ref<const platform::Color> notLockedOnHandleColor() const;
    platform::Ref<const platform::Color> graphicHandleColorForIndex(std::int64_t index) const override;
    // An end handle over a selected target's handle is drawn larger or smaller, by their order among
    // the selectable graphics.
    platform::Rect handleRectAtPoint(platform::Point point) const;
    // The path's handles, then the ends' over them in their own colours and sizes.
    void drawHandlesInView(platform::GraphicsContext& context) const override;

    // Bounds
    platform::Rect generateSelectedBounds() const override;
    platform::Rect drawingBounds() const override;
    platform::Rect selectionBounds() const override;
    bool graphicIsUnderPoint(platform::Point point) const override;

    // Knife cuts hand the glued ends to the pieces.
    std::vector<platform::Ref<VLDGraphic>> cutWithKnife(const PathKnifeCut& knife) const override;
    bool acceptsConvertToClass(std::string_view className) const override;

    // Capabilities
    bool acceptsConvertToFilledShape() const override { return false; }
    bool acceptsTangentSnapRefine() const override { return false; }
    bool acceptsExtendOrTrim() const override { return false; }
    bool acceptsReversePath() const override { return false; }
    bool acceptsSmoothPath() const override { return false; }
    bool acceptsCombine() const override { return false; }
    bool acceptsGradientFill() const override { return false; }
    bool acceptsJoin() const override { return false; }
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return false; }
    bool acceptsFillet() const override { return false; }
    bool acceptsFilletWeld() const override { return false; }
    bool acceptsSnap() const override { return false; }
    bool acceptsConvertToClosed() const override { return false; }
    bool canUnjoin() const override { return false; }
    bool editKnob(std::int64_t, const std::vector<VLDNode>&, VLDNode*) const override { return false; }
    double loadTangentCheckAngle(double*, VLDBezSegment*, platform::Point, std::int64_t,
                                 platform::Point) const override {
        return 0;
    }
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>*) const override {}
    std::int64_t openEndKnobAtPoint(platform::Point) const override { return 0; }
    // A connector is measured by itself only while neither end is glued.
    bool isMasterGraphic() const override;
    bool hasContent(std::int32_t content) const override;
    std::int32_t primaryContentMetric() const override;
    double metricForContent(std::int32_t content) const override;

    // Snapping offered to other graphics: the ends are not offered, they belong to the targets.
    std::size_t nSnappingPoints() const override;
    platform::Point snappingPointAtIndex(std::size_t index) const override;
    std::int64_t guidelinePoints() const override { return 2; }
    platform::Point guideLinePointWithIndex(std::int64_t index) const override;
    std::int32_t snapFoundWithIndex(std::int64_t) const override;
    void hGuideIntraTest(GuideSearch&) const override {}
    void vGuideIntraTest(GuideSearch&) const override {}

    std::string connectionDescriptionWithIndent(int level) const override;
    std::string connectionDescription() const override;

protected:
    bool readsStoredKey(std::string_view key) const override;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // The knife's pieces in the classes given; a piece that is a connector keeps the glue of the end it
    // kept (both ends when a vertex was dropped), the ends made by a cut are free.
    std::vector<platform::Ref<VLDGraphic>> cutConnectorToHeadClass(std::string_view headClass,
                                                                   std::string_view tailClass,
                                                                   const PathKnifeCut& knife) const;

private:
    static std::span<const VLDStoredField<VLDConnector>> storedFields();
    struct Candidate {
        VLDGraphic* graphic = nullptr;
        std::int64_t index = kNoConnectionIndex;
        platform::Point point;
    };
    // The best connection point at point for spot among the document's selectable graphics, the topmost
    // first; askHook routes the question through connectionIndexWithTargetGraphic.
    std::optional<Candidate> candidateSearch(platform::Point point, int spot, bool askHook) const;
    // Glues spot to the candidate found, or frees it; answers where the end goes (unglued when free).
    platform::Point glueEnd(int spot, const std::optional<Candidate>& found, platform::Point unglued);
    // The end's index re-found on its own graphic under a copy of the spec reaching the whole bounds.
    std::int64_t nearestIndexReachingBounds(const VLDGraphic& graphic, platform::Point point) const;
    // One end of makeConnectionsConsistent; answers the graphic the end moved to, if it moved.
    VLDGraphic* makeEndConsistent(int spot, const VLDGraphic* startMovedTo);
    // Clears an end whose index its resolved graphic does not offer (hostile files).
    void dropEndsOutOfRange();
    std::int64_t lastIndex() const;
    platform::Point endPoint(int spot) const;

    platform::Ref<VLDConnectionTarget> target;
    bool dangle = true;
};

void registerAnnotationGraphicClasses();

// After a drawing is read: every connector of the layers (groups searched) finds the graphics its ends
// name and registers; then, when any was found, every connector repairs its records. Answers whether the
// layers hold a connector.
bool linkConnectorsOfLayers(const std::vector<GraphicLayer*>& layers,
                            const std::vector<std::vector<platform::Ref<VLDGraphic>>>& graphics);
