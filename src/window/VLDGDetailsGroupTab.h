#pragma once

#include "window/VLDGDetailsShapeTab.h"

#include <cstdint>

class VLDGroup;

// The details drawer's "Group" tab: a group's size as a whole, the member picked for editing and its
// place in the group's painting order, taking it out of the group, and the group's edit mode. Width and
// height scale the group about its centre; the member position counts from 1 and wraps; restacking and
// removing go through the group's own undoable operations. The edit-mode popup colours each mode by
// whether the drawing's own group edit level overrides it. Main thread only.
class VLDGDetailsGroupTab : public VLDGDetailsShapeTab {
public:
    explicit VLDGDetailsGroupTab(VLDGDetailsDrawer& drawer);

    bool loadTab(std::string_view identifier, VLDGraphic& graphic,
                 const platform::Ref<const platform::Color>& lockColor) override;
    std::vector<std::string_view> identifiers() const override;
    std::vector<VLDGDetailsRow> rows(std::string_view identifier) override;

    // A typed width (height) about the group's centre: a group two handles wide or less beeps and keeps
    // its size; a size below four half-handle widths becomes that; a negative one mirrors the group.
    void groupWidthTextFieldAction(const VLDFieldEntry& entry);
    void groupHeightTextFieldAction(const VLDFieldEntry& entry);
    // The member picked, counted from 1: 0 or less picks the last, past the count the first.
    void groupMemberPositionTextFieldAction(const VLDFieldEntry& entry);
    void groupMemberPositionStepperAction(std::int64_t value);
    void groupSendToFrontButtonAction();
    void groupSendToBackButtonAction();
    void groupSendForwardButtonAction();
    void groupSendBackwardButtonAction();
    // Takes the picked member out into the drawing just behind the group, both left selected.
    void groupRemoveFromButtonAction();
    // The edit mode of a localised mode name, as the popup chooses it.
    void groupEditPopupAction(const std::string& title);
    void loadGroupEdit(const std::string& name);
    // The popup's titles coloured for the drawing's group edit level, the group's mode selected.
    void buildGroupEditPopup(platform::PopUpButton& popup, const VLDGroup& group);

    // Modes below the drawing's level are overridden by it and shown in this colour; the others in blue.
    static platform::Ref<const platform::Color> overriddenModeColor();
    static platform::Ref<const platform::Color> ownModeColor();

    platform::TextField& kindField() const { return *kind; }
    platform::PopUpButton& pinPopUpButton() const { return *pin; }
    platform::TextField& xField() const { return *x; }
    platform::TextField& yField() const { return *y; }
    platform::TextField& widthField() const { return *width; }
    platform::TextField& heightField() const { return *height; }
    platform::TextField& memberPositionField() const { return *memberPosition; }
    const VLDDetailsStepper& memberPositionStepper() const { return memberStepper; }
    platform::TextField& memberClassNameField() const { return *memberClassName; }
    const VLDDrawerControl& sendToFrontButton() const { return toFront; }
    const VLDDrawerControl& sendToBackButton() const { return toBack; }
    const VLDDrawerControl& sendForwardButton() const { return forward; }
    const VLDDrawerControl& sendBackwardButton() const { return backward; }
    const VLDDrawerControl& removeFromButton() const { return removeFrom; }
    platform::PopUpButton& editPopupButton() const { return *editPopup; }

private:
    void sizeAction(const VLDFieldEntry& entry, bool across);
    // The member position of an entry: nothing for text without a number.
    std::optional<double> memberNumber(const VLDFieldEntry& entry) const;
    // Runs a restacking of the focus group, which names and registers its own undo.
    void restack(void (VLDGroup::*send)());
    void applyGroupEdit(VLDGroup& group, std::int32_t mode);
    // Whether the picked member may leave the group: it keeps two, and nothing is connected to it.
    static bool mayRemoveMember(const VLDGroup& group);

    Field kind = makeField();
    platform::Ref<platform::PopUpButton> pin = platform::make<platform::PopUpButton>();
    Field x = makeField();
    Field y = makeField();
    Field width = makeField();
    Field height = makeField();
    Field memberPosition = makeField();
    VLDDetailsStepper memberStepper;
    Field memberClassName = makeField();
    VLDDrawerControl toFront;
    VLDDrawerControl toBack;
    VLDDrawerControl forward;
    VLDDrawerControl backward;
    VLDDrawerControl removeFrom;
    platform::Ref<platform::PopUpButton> editPopup = platform::make<platform::PopUpButton>();
    // The drawing level the popup's titles were last coloured for; unset at first.
    std::int32_t cacheGroupPopup;
};
