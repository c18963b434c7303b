#pragma once

#include "tools/VLDShadeControlSet.h"

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PlistValue.h"
#include "platform/View.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class VLDControlSet;
template <typename Owner> struct VLDStoredField;

// The label of a control-set row: its text, and the handle by which the user drags the row elsewhere.
class VLDLabelControlSet : public platform::View {
public:
    explicit VLDLabelControlSet(const platform::Rect& frame = {}, std::string text = {})
        : platform::View(frame), labelText(std::move(text)) {}

    const std::string& stringValue() const { return labelText; }
    void setStringValue(std::string text) { labelText = std::move(text); }
    const std::string& toolTip() const { return tip; }
    void setToolTip(std::string text) { tip = std::move(text); }
    // The set whose label this is; not retained.
    void initRepresentedControlSet(VLDControlSet* controlSet) { represented = controlSet; }
    VLDControlSet* representedControlSet() const { return represented; }

private:
    std::string labelText;
    std::string tip;
    VLDControlSet* represented = nullptr;
};

// One row of a compact panel form: a label and the controls it names, the panel family it belongs to
// (palette tag), which row it is (control-set tag), whether the user shows it and where (its slot). Its
// stored form names family and row by fixed strings, so it survives renumbering. The views are the
// panel's and are not retained. Main thread only.
class VLDControlSet : public VLDShadeControlSet {
public:
    // No family, no row.
    static constexpr std::int32_t kNoPaletteTag = 100000;
    static constexpr std::int32_t kNoControlSetTag = 0;
    // A slot that is not set.
    static constexpr std::uint64_t kNoSlot = static_cast<std::uint64_t>(INT64_MAX);
    // Gap between the label column and the controls, half on each side.
    static constexpr double kXMargins = 5;

    VLDControlSet() = default;
    VLDControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag);

    VLDLabelControlSet* labelControlSet() const { return label; }
    std::int32_t paletteTag() const { return palette; }
    std::int32_t controlSetTag() const { return row; }
    bool includeControlSet() const override { return included; }
    void setIncludeControlSet(bool include) override { included = include; }
    // The slot, -1 for none; a negative slot given means none.
    std::int64_t panelSlotControlSet() const override;
    void setPanelSlotControlSet(std::int64_t slot) override;

    // The label's height; subclasses give their controls' height.
    double heightControlSet() const override;
    // Lays the row out with the label column's right edge and the row's top at point (window points, y
    // upward); answers the same point for the next row.
    virtual platform::Point positionWithLableTopRight(platform::Point point);
    // The label's text and the kind words of the row's controls.
    std::string menuTitle() const override;
    std::string labelToolTip() const override;

    platform::PlistValue propertyListRepresentation() const;
    // Only the keys present change the set.
    void loadPropertyListRepresentation(const platform::PlistValue& dictionary);

    static std::optional<std::string> nameWithPaletteTag(std::int32_t tag);
    static std::int32_t paletteTagWithName(std::string_view name);
    static std::optional<std::string> nameWithControlSetTag(std::int32_t tag);
    static std::int32_t controlSetTagWithName(std::string_view name);

protected:
    // The words naming the controls' kinds, in the user's language.
    virtual std::string kindWords() const { return {}; }
    // Places a control right of the label column, centred on a row of height at top.
    static void placeControl(platform::View* control, platform::Point point, double height);
    static double heightOf(const platform::View* view) { return view ? view->frame().size.height : 0; }

private:
    static std::span<const VLDStoredField<VLDControlSet>> storedFields();

    VLDLabelControlSet* label = nullptr;
    std::int32_t palette = kNoPaletteTag;
    std::int32_t row = kNoControlSetTag;
    std::uint64_t slot = kNoSlot;
    bool included = false;
};

// A row of one control whose kind word is word; the row is as high as the label or the control.
class VLDSingleControlSet : public VLDControlSet {
public:
    platform::View* control() const { return view; }
    double heightControlSet() const override;
    platform::Point positionWithLableTopRight(platform::Point point) override;

protected:
    enum class Height { label, control };
    VLDSingleControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                        platform::View* control, std::string_view word, Height height);
    std::string kindWords() const override;

private:
    platform::View* view;
    std::string_view word;
    Height height;
};

class VLDCheckboxControlSet : public VLDSingleControlSet {
public:
    VLDCheckboxControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                          platform::View* checkboxButton)
        : VLDSingleControlSet(label, paletteTag, controlSetTag, checkboxButton, "Checkbox", Height::label) {}
    platform::View* buttonCheckboxControlSet() const { return control(); }
};

// Label, colour well, check box from left to right, centred on the well.
class VLDColorCheckboxControlSet : public VLDCheckboxControlSet {
public:
    VLDColorCheckboxControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                               platform::View* checkboxButton, platform::View* colorWell)
        : VLDCheckboxControlSet(label, paletteTag, controlSetTag, checkboxButton), well(colorWell) {}
    platform::View* colorWellControlSet() const { return well; }
    double heightControlSet() const override { return heightOf(well); }
    platform::Point positionWithLableTopRight(platform::Point point) override;

protected:
    std::string kindWords() const override;

private:
    platform::View* well;
};

class VLDColorControlSet : public VLDSingleControlSet {
public:
    VLDColorControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                       platform::View* colorWell)
        : VLDSingleControlSet(label, paletteTag, controlSetTag, colorWell, "Colorwell", Height::control) {}
    platform::View* colorWellControlSet() const { return control(); }
};

class VLDPopupControlSet : public VLDSingleControlSet {
public:
    VLDPopupControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                       platform::View* popUp)
        : VLDSingleControlSet(label, paletteTag, controlSetTag, popUp, "Popup Menu", Height::control) {}
    platform::View* popUpControlSet() const { return control(); }
};

class VLDSliderControlSet : public VLDSingleControlSet {
public:
    VLDSliderControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                        platform::View* slider)
        : VLDSingleControlSet(label, paletteTag, controlSetTag, slider, "Slider", Height::label) {}
    platform::View* sliderControlSet() const { return control(); }
};

class VLDStepperControlSet : public VLDSingleControlSet {
public:
    VLDStepperControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                         platform::View* stepper)
        : VLDSingleControlSet(label, paletteTag, controlSetTag, stepper, "Stepper", Height::label) {}
    platform::View* stepperControlSet() const { return control(); }
};

class VLDTextControlSet : public VLDSingleControlSet {
public:
    VLDTextControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                      platform::View* textField)
        : VLDSingleControlSet(label, paletteTag, controlSetTag, textField, "Text Field", Height::control) {}
    platform::View* textFieldControlSet() const { return control(); }
};

// A table with add and delete buttons below it; the label sits near the row's bottom.
class VLDTableViewControlSet : public VLDControlSet {
public:
    static constexpr double kTopTableGap = 8;
    static constexpr double kButtonTableGap = 5;
    // The table's scroll view stands this far from the panel's left edge.
    static constexpr double kTableLeft = 12;

    // scrollView is the view that frames the table (the table's scroll view).
    VLDTableViewControlSet(VLDLabelControlSet* label, std::int32_t paletteTag, std::int32_t controlSetTag,
                           platform::View* scrollView, platform::View* addButton,
                           platform::View* deleteButton)
        : VLDControlSet(label, paletteTag, controlSetTag), table(scrollView), add(addButton),
          remove(deleteButton) {}
    platform::View* tableViewControlSet() const { return table; }
    platform::View* addButtonControlSet() const { return add; }
    platform::View* deleteButtonControlSet() const { return remove; }
    double heightControlSet() const override;
    platform::Point positionWithLableTopRight(platform::Point point) override;

protected:
    std::string kindWords() const override;

private:
    platform::View* table;
    platform::View* add;
    platform::View* remove;
};
