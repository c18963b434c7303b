#pragma once

#include "platform/Controls.h"
#include "platform/Object.h"

#include <cstdint>
#include <optional>

class VLDGDetailsDrawer;
class VLDTextArea;
class VLDTextBubble;
struct VLDFieldEntry;

// Where a bubble's tip goes: its place across and down the box, as fractions.
struct VLDBubbleTipPlace {
    double across = 0;
    double down = 0;
    // The parameter the field shows next: the tip went round a corner onto an edge of the other kind.
    bool turnedCorner = false;
};

// The text-bubble supplement of the text tab: a popup that picks one parameter of the bubble's tip and a
// field that shows and edits it. The supplement is moved out of sight for texts that are not bubbles.
// Typed values are held to what the tip can take; a place past the box's corner carries the tip round
// onto the next edge. Each change is one undo step replayed with the old value. Main thread only.
class VLDGDetailsTextBubbleTab {
public:
    // The code that makes the next load build the popup first.
    static constexpr std::int32_t kRebuildPopup = 9931;
    // Hidden supplements sit this far to the left; one left of the threshold is hidden.
    static constexpr double kHidingShift = 500;
    static constexpr double kHiddenThreshold = -200;
    // Typed across or down fractions this close to an end count as that end.
    static constexpr double kSnapTolerance = 0.008;

    explicit VLDGDetailsTextBubbleTab(VLDGDetailsDrawer& drawer);

    // Fills the popup with the seven parameters, tagged with their codes.
    void loadTxtBubbleInspectPopup();
    // Shows or hides the supplement for text and fills the field with the parameter now picked.
    void loadTxtBubbleWithText(VLDTextArea& text);
    // The popup's item with code was chosen: the field shows that parameter.
    void selectParameter(std::int32_t code);
    // Applies the field to the parameter now shown.
    void txtSupplimentValueAction(const VLDFieldEntry& entry);

    platform::PopUpButton& txtSupplimentPopupButton() const { return *popup; }
    const platform::TextField& txtSupplimentTextField() const { return *field; }
    // Where the popup and the field sit in the tab.
    const platform::Rect& popupFrame() const { return popupPlace; }
    bool supplementHidden() const { return popupPlace.origin.x < kHiddenThreshold; }

    // The edge rules: a typed across (down) fraction for a tip now at current.
    static VLDBubbleTipPlace placeForAcross(double typed, double currentAcross, double currentDown);
    static VLDBubbleTipPlace placeForDown(double typed, double currentAcross, double currentDown);
    // The limits of the bend (degrees, signed), the base width and the tip length.
    static double heldBend(double degrees);
    static double heldBase(double fraction);
    static double heldTipLength(double fraction);

private:
    void shift(double dx);
    void showParameter(VLDTextBubble& bubble);
    std::optional<double> ratioOfEntry(const VLDFieldEntry& entry) const;
    std::optional<double> angleOfEntry(const VLDFieldEntry& entry, const VLDTextBubble& bubble) const;
    // Sets the parameter now shown to entry; false when nothing changes.
    bool applyEntry(VLDTextBubble& bubble, const VLDFieldEntry& entry);
    // The bubble recomputes its outline and is announced.
    void refreshOutline(VLDTextBubble& bubble);
    // Undo (and then redo) puts the tip back at its present place.
    void registerTipPlaceUndo(VLDTextBubble& bubble, std::int32_t code);

    VLDGDetailsDrawer& drawer;
    platform::Ref<platform::PopUpButton> popup = platform::make<platform::PopUpButton>();
    platform::Ref<platform::TextField> field = platform::make<platform::TextField>();
    platform::Rect popupPlace = platform::makeRect(8, 0, 90, 22);
};
