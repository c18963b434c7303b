#pragma once

#include "platform/Controls.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class VLDConnector;
class VLDGDetailsDrawer;
class VLDGraphic;
class VLDLayer;
struct VLDFieldEntry;

// A stepper as the drawer sets it: its value, its range (without wrapping) and whether it takes clicks.
struct VLDGDetailsStepper {
    double value = 0;
    double minimum = -1;
    double maximum = 1;
    bool enabled = true;
};

// One end of a connector in its tab: the graphic it is glued to (its index in its layer, "None" when
// free) and the connection point on it, each with a stepper one step past either end so that stepping
// wraps.
struct VLDConnectorEndFields {
    platform::Ref<platform::TextField> graphicIndex = platform::make<platform::TextField>();
    VLDGDetailsStepper graphicStepper;
    platform::Ref<platform::TextField> attachIndex = platform::make<platform::TextField>();
    VLDGDetailsStepper attachStepper;
};

struct VLDConnectorTabFields {
    platform::Ref<platform::TextField> title = platform::make<platform::TextField>();
    // Spot 0 the start, spot 1 the end.
    std::array<VLDConnectorEndFields, 2> ends;
    platform::Ref<platform::PopUpButton> precision = platform::make<platform::PopUpButton>();
    // A straight connector's length and direction; "NA" for any other.
    platform::Ref<platform::TextField> length = platform::make<platform::TextField>();
    platform::Ref<platform::TextField> angle = platform::make<platform::TextField>();
};

// The details drawer's "Connector" tab: which graphic each end of a connector is glued to and at which
// connection point, the resolution of its connection points, and a straight connector's length and
// direction. Glue changes go through the connector's own undoable change of its connection target, which
// the tab names; a length or direction moves the free start, or the end while the end is free. Main
// thread only.
class VLDGDetailsConnectorTab {
public:
    explicit VLDGDetailsConnectorTab(VLDGDetailsDrawer& drawer);

    VLDConnectorTabFields& fields() { return connector; }
    // Fills the tab for graphic; false for another tab or a graphic that is no connector.
    bool loadTab(std::string_view identifier, VLDGraphic& graphic);

    // ---- Actions (spot 0 the start, spot 1 the end)
    // A connection point number; below 0 the last, at or past the count the first.
    void connectorAttachIndexActionForSender(std::int64_t value, int spot);
    // A graphic's index in the end's layer (the active layer for a free end), wrapping as the points do;
    // the connector itself is stepped over in the direction of travel.
    void connectorAttachGraphicIndexActionForSender(std::int64_t value, int spot);
    void connectorStartAttachIndexTextFieldAction(const VLDFieldEntry& entry);
    void connectorEndAttachIndexTextFieldAction(const VLDFieldEntry& entry);
    void connectorStartGraphicIndexTextFieldAction(const VLDFieldEntry& entry);
    void connectorEndGraphicIndexTextFieldAction(const VLDFieldEntry& entry);
    // A resolution code; both glued ends take the nearest point of the new resolution.
    void connectorPrecisionAction(std::int32_t resolution);
    void connectorPrecisionPopupAction(const std::string& title);
    // A straight connector's length (at least a quarter handle) and direction, in the drawing's units and
    // angle format.
    void connectorLengthAction(const VLDFieldEntry& entry);
    void connectorAngleAction(const VLDFieldEntry& entry);

private:
    void loadEnd(VLDConnector& graphic, int spot);
    void loadLengthAndAngle(VLDConnector& graphic);
    // An entry's whole number; nothing without one.
    static std::optional<std::int64_t> entryInteger(const VLDFieldEntry& entry);
    // Runs action with the entry's whole number; without one the tab shows its values again.
    void withEntryInteger(const VLDFieldEntry& entry, const std::function<void(std::int64_t)>& action);
    // The first two points of a connector starting with a move-to or line-to and a line-to.
    static bool straightStart(const VLDConnector& graphic, platform::Point& p0, platform::Point& p1);
    // The focus connector when it is straight and has a free end, with its first two points.
    VLDConnector* straightFocus(platform::Point& p0, platform::Point& p1);
    // Moves the free start (or the end while the end is free) so that the connector runs along vector.
    void moveFreeEnd(VLDConnector& graphic, platform::Point p0, platform::Point p1, platform::Point vector);
    void nameUndo(std::string_view name) const;

    VLDGDetailsDrawer& drawer;
    VLDConnectorTabFields connector;
};
