#pragma once

#include "model/VLDGraphic.h"
#include "model/VLDGroupEdit.h"
#include "model/VLDGroupKnife.h"
#include "model/VLDGroupLinkTargets.h"
#include "model/VLDGroupShadow.h"
#include "model/VLDGroupText.h"

#include "platform/AddressMap.h"
#include "platform/AffineTransform.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace platform {
class BezierPath;
}

// A graphic that owns an ordered list of member graphics and acts as one graphic in its layer. Member 0 is
// drawn first (backmost); members may be groups, so groups nest. The group has no geometry of its own:
// bounds, hit tests, knobs, moves, transforms and drawing all derive from its members, and attribute
// values are read through the member that speaks for the group and written to every member that accepts
// them. Its edit mode decides how far the user reaches into it (VLDGroupEdit.h). Concerns of their own:
// the text it answers for its members (VLDGroupText, owned), its part in text links (VLDGroupLinkTargets,
// owned), the shadow it casts (VLDGroupShadow) and the knife reaching into its members (VLDGroupKnife).
// Main thread only.
class VLDGroup : public VLDGraphic {
public:
    static constexpr std::string_view kClassName = "VLDGroup";
    // Groups of more members than this draw through a cached picture while they are resized.
    static constexpr std::size_t kImageIconMemberLimit = 15;
    // Member knobs are numbered from here on: the group's own knobs 0 to 8, then one spare.
    static constexpr std::int64_t kFirstMemberKnob = 10;

    VLDGroup();
    ~VLDGroup() override;

    std::string_view className() const override { return kClassName; }
    static std::string typeNameForMenu();
    std::string graphicTypeNameForMenu() const override { return typeNameForMenu(); }
    // One new plain Fixed group made of graphics, given the first graphic's document; an empty group for
    // none.
    static std::vector<platform::Ref<VLDGraphic>>
    groupPaths(const std::vector<platform::Ref<VLDGraphic>>& graphics);

    // Copies: members copied with fresh tags made unique in this group's document (outside a document the
    // copies keep their tags), or members copied with their tags and connections.
    platform::Ref<VLDGraphic> copy() const override;
    platform::Ref<VLDGraphic> copyIncludingConnections() const override;

    // The inspector lists the members front to back; the second column counts them.
    std::optional<std::string> gPropertyForKey(std::string_view key) const override;
    std::size_t gPropertyChildrenCount() const override { return members.size(); }
    bool gPropertyIsExpandable() const override { return true; }
    platform::Ref<VLDGraphic> gPropertyChildAtIndex(std::size_t index) const override;
    bool buildItemTagTree(std::vector<std::string>* tree, const std::string& tag) const override;
    // A group needs converting for the library as soon as one member does; the conversion is a copy
    // with those members converted in place.
    bool requiresLibraryConversion() const override;
    platform::Ref<VLDGraphic> convertForLibrary() const override;

    // Links reach every member.
    void setGraphicDocument(GraphicDocument* graphicDocument) override;
    void setGraphicLayer(GraphicLayer* graphicLayer) override;
    void cleanControllerTriad() override;
    void copyControllerTriad(GraphicController* graphicController, GraphicLayer* graphicLayer) override;
    void setArchiveStoreRef(VLDArchiveStore* store) override;

    // Edit modes. The own mode and the mode in effect; the resolved mode is the largest of the two and the
    // document's (a document set to Solid makes every group Solid).
    // Kinds of group whose mode is fixed answer their own mode in effect and ignore the setters.
    std::int32_t groupEdit() const { return ownEdit; }
    virtual void setGroupEdit(std::int32_t mode) { ownEdit = mode; }
    virtual std::int32_t groupEditInEffect() const { return editInEffect; }
    virtual void setGroupEditInEffect(std::int32_t mode) const { editInEffect = mode; }
    // Sets both modes and redraws; registers no undo (callers do).
    void assignGroupEdit(std::int32_t mode);
    virtual std::int32_t determineGroupEdit() const;
    static std::vector<std::string> groupEditNameStrings();

    // Members
    const std::vector<platform::Ref<VLDGraphic>>& groupArray() const { return members; }
    // Replaces the list: no undo, no links.
    void setGroupArray(std::vector<platform::Ref<VLDGraphic>> graphics);
    // Appends a graphic (nothing for null or a member); connectors registered with it move to the group.
    // Kinds of group that keep their members in an order of their own override the additions.
    virtual void groupAddGraphic(const platform::Ref<VLDGraphic>& graphic);
    // The same, bringing along a text area living in the graphic (or the graphic a text area lives in),
    // each graphic added recorded in added when given.
    virtual void groupAddGraphic(const platform::Ref<VLDGraphic>& graphic,
                                 std::vector<platform::Ref<VLDGraphic>>* added);
    void groupAddGraphics(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // While one lives, the group's additions tell members apart in constant time rather than by a search
    // of the list, and a group that orders its members orders them once as it ends, so that adding many
    // graphics stays linear. Only additions may change the list meanwhile.
    class AddingMembers {
    public:
        explicit AddingMembers(VLDGroup& group);
        ~AddingMembers();
        AddingMembers(const AddingMembers&) = delete;
        AddingMembers& operator=(const AddingMembers&) = delete;

    private:
        VLDGroup& group_;
        // Flat: a group taking many members at once holds a table as large as it.
        platform::AddressMap<VLDGraphic, char> members_;
    };
    // Undoable list changes; indexes must be valid for the list.
    virtual void groupInsertGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    virtual void groupRemoveGraphicAtIndex(std::size_t index);
    void sendGroupGraphic(const platform::Ref<VLDGraphic>& graphic, std::size_t index);
    // The members take order, back first, as one undoable change, ending with the last tickled member
    // where sending each of order's members in turn to its place would leave it; ignored unless order
    // holds every member once.
    void reorderGroupGraphics(std::vector<platform::Ref<VLDGraphic>> order);
    // Moves the last tickled member out of the group into the active layer, just behind the group.
    void dropLastTickled();
    void sendLastTickledToFront();
    void sendLastTickledToBack();
    void sendLastTickledForward();
    void sendLastTickledBackward();
    void formSubgroupWithGraphics(const std::vector<platform::Ref<VLDGraphic>>&) {}
    // Joins grids of abutting image members that share one linear transform into single pictures (the
    // other tiles leave with undo); plain member groups check themselves first.
    void imageTilingCheck();
    // The member that stands for the group (attribute transfer, text flow): the first member, null for an
    // empty group; and what the group's selected bounds are sized by: the group itself. Kinds of group
    // with a special member answer it.
    virtual VLDGraphic* graphicForReference() const {
        return members.empty() ? nullptr : members.front().get();
    }
    virtual const VLDGraphic* graphicToSize() const { return this; }
    std::int64_t graphicCount() const override;

    // The last tickled member: the one the user picked inside the group. An index, which may fall out of
    // range after list changes; reading the graphic resets it to 0 then.
    std::uint64_t lastTickledMember() const { return lastTickled; }
    void setLastTickledMember(std::uint64_t index) { lastTickled = index; }
    VLDGraphic* lastTickledGraphic() const;
    // In Free mode a click picks the member under point, cycling through stacked members.
    void clickTickledWithMousePoint(platform::Point point);

    // Attribute values pass through the member that speaks for the group: the last tickled one when it
    // accepts the attribute, else the first that does.
    platform::Ref<const VLDGraphicStyle> graphicStyle() const override;
    void setGraphicStyle(platform::Ref<const VLDGraphicStyle> value) override;
    platform::Ref<const VLDPattern> graphicPattern() const override;
    void setGraphicPattern(platform::Ref<const VLDPattern> value) override;
    platform::Ref<const VLDGradientFill> gradientFill() const override;
    void setGradientFill(platform::Ref<const VLDGradientFill> value) override;
    platform::Ref<const VLDHatch> graphicHatch() const override;
    void setGraphicHatch(platform::Ref<const VLDHatch> value) override;
    // The first member that accepts dashes speaks; every such member takes a new pattern.
    platform::Ref<const VLDDashPattern> dashPattern() const override;
    void setDashPattern(platform::Ref<const VLDDashPattern> value) override;
    VLDGraphic* groupStyleGraphic() const;
    virtual VLDGraphic* groupPatternGraphic() const;
    VLDGraphic* groupGradientGraphic() const;
    bool gradientFillIsOn() const override;
    bool acceptsGradient(const VLDGradientFill& gradient) const override;
    void setTravelingScaleDictionary(platform::PlistValue value) override;
    void rebuildForExportWithColorModification(const VLDColorModification& modification) override;
    void setBezPathForDrawingValid(bool valid) override;

    // Answers derived from the members.
    bool requiresImageIcon() const override;
    bool requireDimensionBuild() const override;
    bool graphicIsOpaque() const override;
    bool containsPoint(platform::Point point) const override;
    bool hasContent(std::int32_t kind) const override;
    std::int32_t primaryContentMetric() const override;
    double metricForContent(std::int32_t kind) const override;
    bool hasCrossOverWithActiveBounds() const override;
    bool isPlainGroup() const override { return className() == kClassName; }
    bool hasConnector() const override;
    // The members' paths of more than one element, appended in member order into one path kept by the
    // group.
    platform::Ref<platform::BezierPath> bezPath() const override;
    platform::Ref<platform::BezierPath> bezPathForDistribute() const override { return bezPath(); }
    std::uint64_t knobMask() const override;
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;

    // The lists attribute panels apply one change to: plain groups expanded, other graphics whole.
    void expandedAllGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics) override;
    void expandedAllGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics) override;
    void expandedActiveGradientFillGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics) override;
    virtual std::vector<platform::Ref<VLDGraphic>> expandedGraphicStyleGraphics();
    std::vector<platform::Ref<VLDGraphic>> expandedWallSpecGraphics();
    virtual std::vector<platform::Ref<VLDGraphic>> expandedGraphicHatchGraphics();
    // Plain paths (the exact path class) whose arrow is on, plain groups expanded.
    std::vector<platform::Ref<VLDGraphic>> expandedArrowGraphics();
    // Members whose annotation is in use, plain groups expanded.
    std::vector<platform::Ref<VLDGraphic>> expandedAnnotationGraphics();
    // Path graphics of any class, through groups of any class; only those whose hidden bounds meet rect.
    void expandedBezierGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics);
    void expandedBezierGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, const platform::Rect& rect);

    // Property list: the base keys, the members' dictionaries under "GroupGraphics" and the own mode under
    // "GroupEdit"; a reduced form of fewer keys while the files are written for older readers.
    platform::PlistValue propertyListRepresentation() const override;
    void loadPropertyListRepresentation(const platform::PlistValue& list) override;
    static std::span<const VLDStoredField<VLDGroup>> storedFields();
    static std::vector<platform::PlistValue>
    dictionariesForObjects(const std::vector<platform::Ref<VLDGraphic>>& graphics);
    // A group of one member answers for it.
    void overlayProperties(const platform::PlistValue& properties) override;
    platform::PlistValue naturalProperties() const override;
    platform::PlistValue currentNaturalProperties() const override;
    void fitTextBox() override;

    // Tags: searched in the members, depth first; a group's copy and paste renew the members' tags.
    bool createTagWithDocument(GraphicDocument& graphicDocument) override;
    void makeTagUnique() override;
    void loadGraphicTags(std::vector<std::string>* tagStrings) const override;
    VLDGraphic* graphicWithTagString(const std::string& value) override;
    VLDGraphic* graphicWithTag(std::uint64_t value) override;
    bool matchTag(std::uint32_t value, const VLDGraphic* skipping) const override;
    // The first direct member bearing the tag string; null when none does.
    VLDGraphic* groupGraphicWithTagString(const std::string& value) const;
    void addIndividualGraphicsToMutableArray(std::vector<platform::Ref<VLDGraphic>>* graphics) override;
    void changeReferencesWithTagString(const std::string& oldTagString, std::uint32_t newTag,
                                       const std::string& newTagString, VLDGraphic& graphic) override;
    void changeReferencesWithTags(const TagChanges& changes) override;
    void cleanDanglineConnectionsWithValidTagStrings(const ValidTagStrings& valid) override;
    bool requiresConnectionCheck() const override;

    // Connections: the group's registry merged with its members'.
    std::vector<platform::Ref<VLDGraphic>> connectedGraphics() const override;
    void establishConnections() override;
    void removeConnections() override;
    void deleteConnections() override;
    std::vector<VLDConnectedMark> connectedMarks() const override;
    void snapConnectorEnds() override;
    // Connection indexes run through the members' indexes laid end to end in member order.
    std::int64_t maxConnectionsForConnectorSpec(const VLDConnectorSpec& spec) const override;
    platform::Point pointForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) const override;
    std::int64_t connectionIndexNearestPoint(platform::Point point, const VLDConnectorSpec& spec,
                                             const VLDGraphic* excluding) const override;
    VLDGraphic* graphicWithConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec) override;
    // The report of the member whose index range holds index, asked with its own index.
    std::vector<VLDPathReportValue> dimensionReport(std::int32_t code, std::int64_t index,
                                                    const VLDConnectorSpec& spec) const override;
    // The group index of index on the direct member bearing tagString; kNoConnectionIndex when none does.
    std::int64_t groupConnectionIndexForGraphicWithGraphicTag(const std::string& tagString,
                                                              std::int64_t indexOnGraphic,
                                                              const VLDConnectorSpec& spec) const;
    // The member end that a group end stands for; a free record when no member holds the index.
    VLDTargetInfo targetInfoWithTargetInfo(const VLDTargetInfo& info, const VLDConnectorSpec& spec) const;
    void attachConnectorsWithGroup(VLDGroup& group) override;
    void regressConnectionWithGroup(VLDGroup& group) override;
    // After grouping: connectors glued to members glue to the group. Before ungrouping: back to members.
    void attachConnectedGroupGraphics();
    void disconnectConnectedGroupGraphics();
    std::vector<platform::PlistValue> connectorDictionaries() const override;
    void restoreConnectionsWithConnectorDicts(const std::vector<platform::PlistValue>& dictionaries) override;
    // Undoing an ungroup: the connector bearing connectorTagString takes its ends as they were while
    // grouped and registers with the group again.
    void restoreRegisteredConnectionsAfterUngroupUndoConnector(const std::string& connectorTagString,
                                                               const platform::PlistValue& connectionTarget);
    std::string connectionDescriptionWithIndent(int level) const override;

    // Bounds: folded from the members'. The frame of a selected group lies the margin outside its visible
    // bounds, and the selected bounds reach beyond the frame and every member's selected bounds.
    virtual double groupBorder() const;
    double groupBorderLineWidth() const;
    platform::Rect contentBounds() const override;
    platform::Rect exactBounds() const override;
    platform::Rect generateHiddenBounds() const override;
    platform::Rect generateVisibleBounds() const override;
    // Keeps rect as the painted bounds where none are kept and the group has no shadow. Rect must be the
    // union of the members' painted bounds as they keep them, which is what generateVisibleBounds makes by
    // measuring every member again: a raster export that has just measured them hands it over.
    void keepVisibleBoundsFromMembers(const platform::Rect& rect) const;
    platform::Rect generateSelectedBounds() const override;
    // Invalidates the bounds of the whole member tree.
    void groupNestedInvalidateBounds();
    void checkTextBounds() override;

    // Hit testing
    bool graphicIsUnderPoint(platform::Point point) const override;
    // A selected group is hit anywhere; otherwise the first member near point answers.
    bool graphicHitPoint(platform::Point point, double tolerance) const override;
    void setSelected(bool select) override;

    // Knobs: the group's eight on its frame, then in Free and Rigid the knobs of its knob members (text
    // living in a shape has none), numbered from kFirstMemberKnob on.
    std::vector<platform::Ref<VLDGraphic>> groupArrayNoContainedObjects() const;
    platform::Point groupPointForKnob(std::int64_t knob) const;
    platform::Point pointForKnob(std::int64_t knob) const override;
    std::int64_t nKnobs() const override;
    std::int64_t groupGraphicKnobUnderPoint(platform::Point point, std::int32_t mode) const;
    std::int64_t knobUnderPoint(platform::Point point) const override;
    // Scales every member so that the group's knob follows vector; a knob dragged past the opposite edge
    // becomes its mirror, and vector comes back as the knob's own move.
    virtual std::int64_t groupResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                 std::uint64_t modifierFlags);
    std::int64_t resizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                    std::uint64_t modifierFlags) override;
    // A drag of the frame's knobs is undone from a copy of the group: the members take the exact inverse
    // of the scalings applied, then what a scaling does not invert back from their copies. The knobs stand
    // on the visible bounds, whose stroke outset does not scale, so dragging them back would not retrace
    // the drag.
    platform::Ref<VLDGraphic> knobDragSnapshot(std::int64_t knob) const override;
    void takeKnobDragStateFrom(const VLDGraphic& snapshot) override;
    // Each member from its copy.
    void takeScaledStateFrom(const VLDGraphic& copy) override;

    // Movement: members move and their caches follow; connectors leading out of the group let go of
    // those ends before the group is reshaped.
    void didMoveWithVector(platform::Point vector) override;
    void moveBy(platform::Point vector) override;
    // What a drag starting at point moves: in Free the last tickled member under it, else the group.
    VLDGraphic* moveGraphicWithSelectionPoint(platform::Point point, std::uint64_t modifierFlags);
    // The members' changes run inside one hold-off bracket, then the group's own.
    void didChange() override;
    void moveEffectsWithVector(platform::Point vector) override;
    void clearEffects() override;
    // Every member transformed by matrix about holdPoint, then the group changes.
    virtual void scaleGroupGraphics(const platform::AffineTransform& matrix, platform::Point holdPoint,
                                    bool includeShadow = true);
    // Every member transformed, the group itself left unnotified.
    void transformMembers(const platform::AffineTransform& transform, bool includeShadow = true);
    void cleanConnectorForGroupModification(VLDGraphic& connector);
    void transformGraphic(const VLDAffineTrans& transform) override;
    void transformGraphicAndGradientFill(const VLDAffineTrans& transform, bool includeShadow = true) override;
    // The members' part of it: plain groups nested in this one have their members transformed here too,
    // their effects cleared with this group's.
    void transformMembersAndGradientFills(const VLDAffineTrans& transform, bool includeShadow);
    bool flipRequiresSwap(std::int32_t flipSpec) const override;
    // The union of the members'.
    platform::Rect flipPivotBounds() const override;
    // The group itself, flipped about the centre of its pivot bounds; or, when a member must be replaced to
    // flip, a new group of the flipped copies placed where the flip takes their centres.
    platform::Ref<VLDGraphic> flipWithFlipSpec(std::int32_t flipSpec) override;
    bool acceptsFlipWithFlipSpec(std::int32_t) const override { return true; }
    bool requireReplaceForTrackingKnob(std::int64_t) const override { return true; }
    platform::Ref<VLDGraphic> reversePath() override;
    // The members whose reversed paths make the reversed group, in the order they are added.
    virtual std::vector<platform::Ref<VLDGraphic>> objectsForReversePath() const { return members; }
    void transferAttributesFromGraphic(const VLDGraphic& other) override;
    std::vector<platform::Ref<VLDGraphic>>
    wallMateGraphicsAtPoint(const platform::Point* point) const override;
    bool applyMorphMethod(const VLDTransMorphMethod& method) override;
    void loadPathsForTangentCheck(std::vector<platform::Ref<platform::BezierPath>>* paths) const override;

    // Capabilities: for every member (an empty group accepts) or for some member.
    bool acceptsSnap() const override { return true; }
    bool acceptsStyle() const override { return true; }
    bool acceptsArrow() const override { return false; }
    bool isGraphicEditable() const override { return false; }
    bool acceptsFill() const override;
    bool acceptsDashes() const override;
    bool acceptsUniformScalingTransform() const override;
    bool acceptsRotationTransform() const override;
    bool acceptsScalingTransform() const override;
    bool acceptsReversePath() const override;
    bool acceptsGradientFill() const override;
    bool acceptsPattern() const override;
    bool acceptsHatch() const override;
    bool acceptsShadow() const override { return true; }
    bool acceptsCenterLock() const override { return true; }

    // Drawing: the group's shadow beneath every member, then the members in order.
    void drawWithRect(platform::GraphicsContext& context, const platform::Rect& rect,
                      const VLDColorModification& colorModification, bool toImage = false) const override;
    // A new outline for the shadow (VLDGroupShadow, which keeps it until the group changes or moves):
    // the members' drawing paths for path members, nested groups' outlines, the exact bounds of anything
    // else.
    virtual platform::Ref<platform::BezierPath> groupShadowBezier() const;
    std::vector<platform::Ref<VLDGraphic>> separateShadow() override;
    // The own shadow or a member's; scaling for export reaches the members only.
    bool anyBitmapShadows() const override;
    void scaleBitmapShadow(double factor) override;
    void restoreBitmapShadow(double factor) override;

    // Handles: the frame, the translucent highlight, the group knobs and, in Free and Rigid, the
    // members' handles.
    platform::Ref<const platform::Color> graphicHandleColor() const override;
    void drawHandlesInView(platform::GraphicsContext& context) const override;
    virtual void groupDrawHandlesInView(platform::GraphicsContext& context, std::int32_t mode) const;
    // The two ends of the group's handles: the frame around rect in color (with the move-lock frame of a
    // locked Solid group), and the group knobs and centre lock of the modes that show them.
    void groupDrawFrameInView(platform::GraphicsContext& context, std::int32_t mode,
                              const platform::Rect& rect, const platform::Color& color) const;
    void groupDrawKnobsInView(platform::GraphicsContext& context, std::int32_t mode) const;
    double groupHighlightOpacityWithGroupEdit(std::int32_t mode) const;
    void generateBezPathForRubberbandSelect() const override;

    // Node editing. A rectangle adds at most one group knob, and none while a node names the group. In
    // Free a group knob is always allowed (another group knob being edited is the conflict) and member
    // knobs are the members' to allow; other modes follow the rectangle rule of the base class.
    void selectNodes(std::vector<VLDNode>* nodes, const platform::Rect& rect) override;
    bool editKnob(std::int64_t knob, const std::vector<VLDNode>& nodes, VLDNode* conflict) const override;

    // Text: the group answers for its text members through its text target (VLDGroupText).
    VLDTextTarget* textTargetInterface() override { return &text; }
    VLDGroupText& groupText() { return text; }
    const VLDGroupText& groupText() const { return text; }
    VLDTextLinkTarget* textLinkTargetInterface() override { return &links; }
    VLDGroup* asGroup() override { return this; }
    bool hasTextTarget() const override { return text.hasText(); }
    platform::Ref<const platform::Font> selectionFont() const override { return text.selectionFont(); }
    void changeTextColorWithUndo(const platform::Ref<const platform::Color>& color) override {
        text.changeTextColorWithUndo(color);
    }
    void changeTextAttributes(const platform::FontPanel& sender) override {
        text.changeTextAttributes(sender);
    }
    bool anyHighlights() const override { return text.anyHighlights(); }
    bool anySpellingHighlights() const override { return text.anySpellingHighlights(); }

    // Text links: the group takes part through its members' link targets (VLDGroupLinkTargets).
    VLDGroupLinkTargets& linkTargets() { return links; }
    const VLDGroupLinkTargets& linkTargets() const { return links; }
    // The group allows links exactly while some text area inside it does.
    bool allowTextLink() const override;
    // Asked of the member that owns the knob (its last number not counted), in the Free and Rigid edit
    // modes while the group allows text links; no otherwise.
    bool isLinkKnob(std::int64_t knob) const override;
    bool textLinkAllowedToKnob(std::int64_t knob) const override;
    bool acceptsTextLink() const override;
    // A text-link path glued to the group registers with the member text its end reaches.
    void registerConnectionFromGraphic(VLDGraphic& graphic) override;
    void unRegisterConnectionFromGraphic(const VLDGraphic& graphic) override;

    // Flow-around and centre mark, for the members that accept them.
    bool acceptsFlowAround() const override;
    bool flowAround() const override;
    void setFlowAround(bool flow) override;
    void setNeedsReflow(bool reflow) override;
    void swapWithUndoFlowAround(bool newValue, bool oldValue);
    void flowAroundGraphics(std::vector<platform::Ref<VLDGraphic>>* graphics, const platform::Rect& bounds,
                            std::uint32_t textTag) override;
    bool acceptsMarkCenter() const override;
    bool markCenter() const override;
    void setMarkCenter(bool mark) override;
    void drawMarkCenterDoStroke(platform::GraphicsContext* context) override;

    // Conversions: the group itself when it takes the transform as it is; otherwise a new group of its own
    // class (default attributes) holding copies of the members that take it and the conversions of those
    // that do not, each with a fresh tag; members without a conversion are dropped.
    std::vector<platform::Ref<VLDGraphic>> convertForRotation() const override;
    std::vector<platform::Ref<VLDGraphic>> convertForScaling() const override;
    std::vector<platform::Ref<VLDGraphic>> convertForFreeTransform() const override;
    std::string_view conversionClassForRotation() const override { return className(); }
    std::string_view conversionClassForScaling() const override { return className(); }
    // An image from the cache; for a group, join or blend target a new group of the receiver's own class
    // carrying its shadow; nothing for other targets.
    std::vector<platform::Ref<VLDGraphic>> convertToClass(std::string_view className) const override;
    // Takes group's shadow, as a new group made for it.
    void initWithGroup(const VLDGroup& group);

    // Knife and vertex insertion reach into the members (VLDGroupKnife).
    std::vector<platform::Ref<VLDGraphic>> cutWithGraphicKnife(GraphicKnife& knife) override {
        return VLDGroupKnife(*this).cutWithKnife(knife);
    }
    std::vector<platform::Ref<VLDGraphic>> addVertexWithGraphicKnife(GraphicKnife& picker) override {
        return VLDGroupKnife(*this).addVertexWithInsertPicker(picker);
    }

    // Nested pivot knobs of the pivot groups inside, numbered through the members in member order.
    bool anyNestedPivots() const override;
    std::int64_t numberNestedPivotKnobs() const override;
    std::int64_t pivotNestedKnobUnderPoint(platform::Point point) const override;
    platform::Point nestedPivotForKnob(std::int64_t knob) const override;
    bool resizePivotKnob(std::int64_t knob, platform::Point* vector, std::uint64_t modifierFlags) override;
    void drawNestedPivotHandlesInView(platform::GraphicsContext& context) const override;

    // Other questions passed to the members.
    // Exactly two members, one exactly a rectangle and one exactly a text area.
    bool possibleIconSetSpecifier() const override;
    VLDGraphic* boundsIconSet() const override;
    platform::Ref<const platform::AttributedString> nameIconSet() const override;
    void drawLibRecordInRect(platform::GraphicsContext& context, const platform::Rect& rect) const override;
    std::optional<std::string> preferredTouchBar() const override;
    VLDGraphic* editableContentAtPoint(platform::Point point) override;
    VLDGraphic* focusGraphic() override;
    bool acceptsTextInsert() const override;
    bool acceptsConvertToFilledShape() const override;
    void convertToFilledShapes(std::vector<platform::Ref<VLDGraphic>>* graphics) override;
    void loadFontConversionInfo(std::vector<platform::Ref<VLDFontConversionRecord>>* records) const override;
    void addColorsToColorList(VLDColorList& list) const override;
    void addColorsToPairColorList(VLDPairColorList& list) const override;
    void loadAllColorSpaceTargets(std::vector<platform::Ref<VLDGraphic>>* targets) override;
    void loadActiveColorSpaceTargets(std::vector<platform::Ref<VLDGraphic>>* targets) override;
    void loadPDFImages(platform::Object* images) override;
    // The graphic's own description, then each member's under a line naming its index.
    std::string description() const override;
    double orientationGraphic() const override;
    platform::Ref<platform::BezierPath> bezPathForDrawing() const override { return bezPath(); }

    // The cached picture large groups are resized through.
    bool requiresCacheResize() const override;
    // A group that scales only uniformly keeps its aspect through the cached drag as well.
    std::int64_t cacheResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                         std::uint64_t modifierFlags) override;
    // The corner knobs 1 and 8 resize the cached bounds along their diagonal, about the centre while the
    // centre lock is in effect; sizes below the minimum leave the bounds and give a zero vector.
    std::int64_t groupUniformCacheResizeByMovingKnob(std::int64_t knob, platform::Point* vector,
                                                     std::uint64_t modifierFlags);

protected:
    // The group's link targets ask of its connections and members.
    friend class VLDGroupLinkTargets;
    // Keeps the shadow outline in the group.
    friend class VLDGroupShadow;
    // Measures its reach in half handles.
    friend class VLDGroupKnife;
    // Whether an AddingMembers of the group lives.
    bool addingMembersNow() const { return addingMembers != nullptr; }
    // Called as an AddingMembers of the group ends: kinds of group that order their members by their
    // shapes order them once there rather than after each addition. Nothing for a plain group.
    virtual void membersAdded() {}
    // The member holding group-wide nested pivot knob knob, and the number of knobs before it.
    VLDGraphic* memberForNestedPivotKnob(std::int64_t knob, std::int64_t* before) const;
    platform::Ref<VLDGraphic> makeGraphicOfSameClass() const override;
    // A conversion put replacement, made from original, into made: kinds of group that name a member by
    // tag string point it at the replacement. Nothing for a plain group.
    virtual void followConvertedMember(const VLDGraphic&, const VLDGraphic&, VLDGroup&) const {}
    // The knob member owning group knob knob, its first number written to base; null when none does.
    // With lastCounts off, a member's last knob number is left to the member after it.
    VLDGraphic* knobMemberForKnob(std::int64_t knob, std::int64_t* base, bool lastCounts = true) const;
    bool memberLinkKnobAnswer(std::int64_t knob, bool (VLDGraphic::*question)(std::int64_t) const) const;
    // The member whose index range holds index, and the range's start; null when none does.
    VLDGraphic* memberForConnectionIndex(std::int64_t index, const VLDConnectorSpec& spec,
                                         std::int64_t* start) const;

private:
    // Adds the members stored in a list of graphic dictionaries; one that cannot be read is counted as a
    // repair.
    void readMembers(const platform::PlistValue& stored);
    // Whether graphics lists graphic itself (not an equal one).
    static bool holdsGraphic(const std::vector<platform::Ref<VLDGraphic>>& graphics,
                             const VLDGraphic* graphic);
    std::vector<platform::Ref<VLDGraphic>>
    convertForTransform(bool (VLDGraphic::*accepts)() const,
                        std::vector<platform::Ref<VLDGraphic>> (VLDGraphic::*convert)() const) const;
    // Retags each of graphics, made from member, and adds it to made.
    void addConvertedMember(VLDGroup& made, const VLDGraphic& member,
                            const std::vector<platform::Ref<VLDGraphic>>& graphics) const;
    // Runs work, which retags the members' conversions, with the drawing's tags counted for a large group
    // or a deep nest of groups.
    void withMemberTagsCounted(const std::function<void()>& work) const;
    // The members at every level, counted up to most.
    std::size_t membersWithin(std::size_t most) const;
    // The first member that accepts, preferring the last tickled one.
    VLDGraphic* speakingMember(bool (VLDGraphic::*accepts)() const) const;
    void refreshInspectorRecord(VLDGraphic* target);
    platform::UndoManager* groupUndoManager() const;

    std::vector<platform::Ref<VLDGraphic>> members;
    // The members as a set while an AddingMembers lives; null otherwise.
    platform::AddressMap<VLDGraphic, char>* addingMembers = nullptr;
    bool isMember(const VLDGraphic* graphic) const;
    // Every scaling the frame's knobs applied, composed; undo uses only its change since a snapshot.
    platform::AffineTransform frameScalings;
    // An index, not a reference: it may fall out of range (see lastTickledGraphic).
    mutable std::uint64_t lastTickled = 0;
    std::int32_t ownEdit = kGroupEditFree;
    // Fixed to the own mode the first time the mode is resolved.
    mutable std::int32_t editInEffect = kGroupEditUnknown;
    platform::Ref<platform::BezierPath> buildPath;
    // The shadow outline, built on first need and dropped when the group changes or moves.
    mutable platform::Ref<platform::BezierPath> shadowOutline;
    VLDGroupText text{*this};
    VLDGroupLinkTargets links{*this};
};

// The flow-around walk of a group's members and a layer's graphics, back to front: with a tag, the first
// graphic holding it is asked with the tag and only the graphics after it take part; each of those whose
// visible bounds meet bounds is asked with 0, adding itself (or, for a group, its members) to collector.
void flowAroundGraphicsInFrontOfTag(std::vector<platform::Ref<VLDGraphic>>* collector,
                                    const std::vector<platform::Ref<VLDGraphic>>& graphics, std::uint32_t tag,
                                    const platform::Rect& bounds);
