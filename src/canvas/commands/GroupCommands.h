#pragma once

#include "canvas/VLDDocumentView.h"

// Group, bind, join, weld, blend, crop and frame of the selected graphics of the view it acts on, and taking
// them apart again. Holds nothing but the view: make one where a command runs.
class GroupCommands {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit GroupCommands(VLDDocumentView& view) : view(view) {}

    // Group: the selection, bottom-most first, becomes one group in the document's group edit mode, at
    // the place of its topmost graphic; named "Group".
    void groupGraphicsAction();
    // Asked of each graphic that may go into a group; no acceptor takes every graphic.
    using GraphicAcceptor = bool (VLDGraphic::*)() const;
    // Moves the ordered selection that acceptor takes into group, in the document's group edit mode, puts
    // group at the topmost selected graphic's place and selects it. The caller names the action.
    void buildGroup(const platform::Ref<VLDGroup>& group, GraphicAcceptor acceptor);
    // Bind, Join and Weld: as Group with their own group kinds; Join and Weld take only the graphics that
    // accept a join, the rest staying where they are. Named "Group", "Join" and "Weld". A selection of
    // which no graphic is taken changes nothing.
    void bindGraphicsAction();
    void joinGraphics();
    void weldGraphics();
    // Ungroup under the names "Unjoin", "Unweld", "Unblend", "Remove Crop" and "Remove Frame".
    void unjoinGraphics();
    void unweldGraphics();
    void unblendGraphicsAction();
    void uncropGraphics();
    void unframeGraphics();
    // Blend: as Join with the graphics that accept a blend, in a blend group that BlendGroupHooks makes;
    // named "Blend". Nothing while none is installed.
    void blendGraphicsAction();
    // As Join, while blends can be made at all.
    static bool canEnableBlend(const VLDDocumentView& view);
    // One of the first ten selected graphics is a crop (a frame).
    static bool selectionCanUncrop(const VLDDocumentView& view);
    static bool selectionCanUnframe(const VLDDocumentView& view);
    // Ungroup: every selected group gives its members back to its layer at its place; named "Ungroup".
    // Selected pivot groups are applied through the free transform instead, and stay selected as results.
    void unGroupGraphicsAction();
    // Dissolves every selected group, the connections glued to it handed to its members with undo, and
    // selects the members together with the selected graphics that were no groups.
    void callUngroupGraphics();
    // Readies a group's members to stand on their own, each added to keep.
    static void takeOutOfGroup(const VLDGroup& group, const Graphics& members, Graphics* keep);
    // Marks rect for redrawing now and again on undo and redo.
    void invalidateWithRedo(const platform::Rect& rect);
    static void makeConnectionsConsistentForGraphics(const Graphics& graphics);
    // Redo of a group build glues the outside connectors to the rebuilt group, as the build did.
    void attachGroupConnectorsOnRedo(const platform::Ref<VLDGroup>& group);
    // Two or more selected graphics; where the layer-select mode selects on other layers, all on one.
    static bool canEnableGroup(const VLDDocumentView& view);
    static bool anySelectedGroup(const VLDDocumentView& view);
    // Some selected graphic carries text that text commands apply to.
    static bool anySelectedHasTextTarget(const VLDDocumentView& view);
    // As Group, with at least two of the graphics joinable and every one a path or a join.
    static bool canEnableJoinOrBlend(const VLDDocumentView& view);
    // As Group, with the graphics' centres spread along both axes.
    static bool canEnableBind(const VLDDocumentView& view);
    // The index in the active layer at which a graphic takes key's place once removing is gone.
    static std::size_t predictInsertIndexWithKeyGraphic(const VLDDocumentView& view, const VLDGraphic& key,
                                                        const Graphics& removing);
    // Crop: the selection, bottom-most first, becomes one crop whose topmost graphic is the crop path, at
    // that graphic's place; named "Crop". Frame: the same, the graphic below the topmost being the frame
    // path; named "Frame". Fewer than two graphics change nothing.
    void cropGraphics();
    void frameGraphics();
    // Two or more graphics, the topmost able to crop and meeting another; for a frame the two topmost
    // able to crop and meeting each other.
    static bool selectionCanCrop(const VLDDocumentView& view);
    static bool selectionCanFrame(const VLDDocumentView& view);

private:
    // Ungroup named actionName.
    void unGroupRenamed(std::string_view actionName);
    // Builds group, names the action and flushes.
    void buildGroupCommand(const platform::Ref<VLDGroup>& group, GraphicAcceptor acceptor,
                           std::string_view actionName);
    // Moves the ordered selection into crop, the topmost specials graphics last and named as its special
    // members, and puts crop at the topmost graphic's place; named actionName.
    void buildCropGroup(const platform::Ref<VLDCrop>& crop, std::size_t specials,
                        std::string_view actionName);
    VLDDocumentView& view;
};
