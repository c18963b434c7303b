#pragma once

#include "canvas/VLDDocumentView.h"

// The connections of the view's graphics kept across group and ungroup, with their undo.
// Holds nothing but the view: make one where a command runs.
class GroupConnections {
public:
    using Graphics = VLDDocumentView::Graphics;
    using LayerSwitches = VLDDocumentView::LayerSwitches;

    explicit GroupConnections(VLDDocumentView& view) : view(view) {}

    // The ordered selection as a group takes it in: text link paths whose two texts are not both
    // selected stay out, and the unselected links between two listed texts join at the end, allowed to
    // dangle (undoably). The selection itself when no text link is involved.
    Graphics arrangeTextLinkConnectors();
    // graphics without the connectors the group would leave dangling: a connector stays when both its
    // ends are free, or both are glued to graphics of the list; text links and report dimensions stay.
    static Graphics cleanDanglingConnectors(const VLDDocumentView& view, const Graphics& graphics);
    // The stored forms of the connectors among graphics; empty when none.
    static std::vector<platform::PlistValue> prepConnectionsForGroupBuild(const VLDDocumentView& view,
                                                                          const Graphics& graphics);
    // A mark for each outside connector glued to an element of graphics, per element it is glued to.
    static std::vector<VLDConnectedMark> prepConnectionsToForGroupBuild(const VLDDocumentView& view,
                                                                        const Graphics& graphics);
    // The text link paths leading out of the linking graphics of graphics, now allowed to dangle.
    Graphics flipOnAllowToDangle(const Graphics& graphics);
    void flipOffAllowToDangle(const Graphics& graphics);
    static std::vector<platform::PlistValue> prepConnectionsAfterGroupBuild(const VLDDocumentView& view,
                                                                            const Graphics& graphics);
    // One mark naming group for each connector glued to it.
    static std::vector<VLDConnectedMark> prepConnectionsForUngroup(const VLDDocumentView& view,
                                                                   const VLDGroup& group);
    // The undo pairs: each record registers its restore, and each restore works and registers its record,
    // so undo and redo alternate through them.
    void recordConnectionsBeforeGroupBuild(const std::vector<platform::PlistValue>& dictionaries);
    void restoreConnectionsAfterGroupUndo(const std::vector<platform::PlistValue>& dictionaries);
    void recordConnectionsToBeforeGroupBuild(const std::vector<VLDConnectedMark>& marks);
    void restoreConnectionsToAfterGroupUndo(const std::vector<VLDConnectedMark>& marks);
    void recordConnectionsToBeforeUnGroup(const std::vector<VLDConnectedMark>& marks);
    void restoreConnectionsToAfterUngroupUndo(const std::vector<VLDConnectedMark>& marks);
    void restoreConnectionsToAfterUngroupUndoRedo(const std::vector<VLDConnectedMark>& marks);
    void restoreConnectionsToAfterUngroup(const std::vector<VLDConnectedMark>& marks);
    // Registers the marks of members' connections for the redo of an ungroup; nothing when there are none.
    void recordConnectionsToAfterUnGroup(const Graphics& members);

private:
    VLDDocumentView& view;
};
