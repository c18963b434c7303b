#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

class GraphicView;
class VLDDashPattern;
class VLDTabLeader;
class VLDTabStop;
class VLDTabs;
class VLDTextArea;
namespace platform {
class Event;
class GraphicsContext;
class Menu;
} // namespace platform

// The tab markers shown above a text area while it is edited: a strip holding one tag per stop, on which
// Command-click adds or removes a stop and a drag moves one (with Option, those right of it too), and the
// markers' context menu of alignments and leaders. The stops are those the tab panel edits; every change
// goes through the text area's tab setter, so it is undone with the text. Made for one call; holds nothing
// of its own. Main thread only.
class VLDTextAreaTabMarkers {
public:
    explicit VLDTextAreaTabMarkers(VLDTextArea& area) : area(area) {}

    double tabMarkerHeight() const;
    platform::Rect tabMarkersRect() const;
    // The tag of the stop at position (from the box's left edge).
    platform::Rect tabMarkerRect(double position) const;
    // Markers answer the mouse only while more than one character is selected.
    bool tabMarkersActive() const;
    // The strip and its markers, in the main window only.
    void drawTabs(platform::GraphicsContext& context) const;
    // A press in the strip: Command adds a stop or removes the one pressed, a press on a marker drags it.
    // False when the press is not for the markers.
    bool checkTabAdjustWithEvent(const platform::Event& event, GraphicView& view);
    // One drag step of stop index to x (from the box's left edge); the new reference position.
    double moveTabStop(std::size_t index, double x, double reference, bool together);
    // The alignment and leader items of the marker under at (a point of the view) added to menu; false
    // when no marker lies there. Each item is one undo step.
    bool tabsContextualMenu(platform::Menu& menu, platform::Point at);
    void loadNamedLeaderMenu(platform::Menu& menu, const VLDTabLeader* leader, std::int64_t index);
    // Leader and alignment choices for stop index; an index past the stops does nothing.
    void setTabLeader(std::int64_t index, std::int32_t type, const platform::Ref<const VLDDashPattern>& dash);
    void tabNoneLeaderAction(std::int64_t index);
    // The named dash pattern called name as the leader; nothing when no pattern has that name.
    void tabDashLeaderAction(std::int64_t index, std::string_view name);
    void tabAlignAction(std::int64_t index, std::string_view name);

private:
    void drawTabMarkerAtPosition(platform::GraphicsContext& context, platform::Point at, double height,
                                 bool enabled) const;
    void addTabStopAt(const VLDTabs& tabs, double x);
    void changeTabStop(std::int64_t index, const std::function<void(VLDTabStop&)>& change);
    void dragTabStop(std::size_t index, GraphicView& view);

    VLDTextArea& area;
};
