#pragma once

#include "model/VLDNode.h"
#include "platform/Event.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include <cstdint>
#include <optional>
#include <vector>

class VLDDocumentView;
class VLDGraphic;
class VLDTextArea;

// The drag of a knob of one graphic, or of the selected nodes, with the mouse from the press to the
// release, and the undo steps it leaves. Owned by its view; main thread only.
class ViewKnobTracking {
public:
    using Graphics = std::vector<platform::Ref<VLDGraphic>>;

    explicit ViewKnobTracking(VLDDocumentView& view) : view_(view) {}
    ViewKnobTracking(const ViewKnobTracking&) = delete;
    ViewKnobTracking& operator=(const ViewKnobTracking&) = delete;

    // Takes the mouse from a press on knob of graphic until the button goes up: the graphic reshapes
    // through its own knob operations (its gradient fill's for the adjuster knobs), with the modifier keys
    // of each drag but Option as it was at the press, and one undo step "Resize" is kept. True when a
    // drag was followed; false for a click, a press held still (the context menu instead) or a view
    // without a document or events. T, N or P held during the drag look for tangents or normals.
    bool trackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event);
    // A new link dragged out of a text area's link handle: to the text released on, or to a new text
    // area of the same size made at the release point; Escape makes nothing.
    bool outLinkTextTrackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event);
    // The text (or group) under point that takes a link dragged out of host: a selected one before an
    // unselected one, then the one on the lower layer of the list, then the one painted in front.
    VLDGraphic* linkTargetAtPoint(platform::Point point, VLDTextArea& host, bool linkingOut) const;
    // A press while a text inside a shape is edited: on a free link handle it drags out a new link, on
    // one of the text's link connectors it ends the editing and selects the connector.
    bool checkLinkHandlesWithEvent(VLDTextArea& text, const platform::Event& event);
    // The undo and redo of a knob drag: drags knob of graphic by from - to with grid snapping off, so
    // that it is exact, and registers the drag the other way. firstKnob is only carried along.
    void undoKnob(std::int64_t firstKnob, std::int64_t knob, const platform::Ref<VLDGraphic>& graphic,
                  platform::Point from, platform::Point to, std::uint64_t modifierFlags);
    // The undo of an annotation knob drag: puts the annotation back at place along graphic's path, and
    // registers the way back.
    void registerAnnotationPlaceUndo(const platform::Ref<VLDGraphic>& graphic, double place);

    // ---- Node tracking

    // Takes the mouse from a press on a selected node until the button goes up: every selected node
    // moves with the one nearest the press, by what its graphic made of the drag. The graphics owning
    // nodes are replaced by copies first, so one undo step ("Edit Nodes") puts them all back. True when
    // a drag was followed.
    bool trackNodesWithEvent(const platform::Event& event);

private:
    // Knob tracking helpers.
    class KnobHoldOff;
    bool individualTrackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event,
                             KnobHoldOff& hold);
    // For graphics that stretch a cached picture while dragged and change once at the release.
    bool cacheImageTrackKnob(std::int64_t knob, VLDGraphic& graphic, const platform::Event& event,
                             KnobHoldOff& hold);
    // The first event after press within mask: a periodic one when the press was held still past the
    // hold delay, and the context menu has then been shown; none when the window lost the events.
    std::optional<platform::Event> firstEventAfterPress(const platform::Event& press,
                                                        platform::EventMask mask);
    // The steps of a node drag: each node's knob point, each node's graphic asked again about its
    // knob-tracking line, the other nodes following the anchor by shift (lastTarget gets the target of the
    // last one moved), and the selection handed to the copies at the release. owners holds each tracked
    // node's graphic (null where none), found once for the drag.
    using NodeOwners = std::vector<VLDGraphic*>;
    std::vector<platform::Point> knobPointsOfNodes(const std::vector<VLDNode>& tracked,
                                                   const NodeOwners& owners) const;
    void checkNodesKnobTracking(const NodeOwners& owners, std::uint64_t modifierFlags) const;
    void moveNodesWithAnchor(std::vector<VLDNode>* tracked, const NodeOwners& owners,
                             std::vector<platform::Point>* points, std::size_t anchor, platform::Point shift,
                             platform::Point* lastTarget);
    void finishNodeTracking(const Graphics& owners, const Graphics& replacements,
                            const std::vector<VLDNode>& tracked, const NodeOwners& nodeOwners);

    VLDDocumentView& view_;
};
