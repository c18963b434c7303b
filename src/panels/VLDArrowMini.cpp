#include "panels/VLDArrowMini.h"

#include "panels/VLDControlSet.h"

#include "platform/View.h"

#include <utility>

using platform::Ref;

namespace {

// The places' sizes, in window points: what the window's widgets take.
constexpr platform::Size kLabelSize{44, 16};
constexpr platform::Size kCheckboxSize{18, 18};
constexpr platform::Size kWellSize{44, 20};
constexpr platform::Size kSliderSize{130, 18};
constexpr platform::Size kPopUpSize{130, 22};
constexpr platform::Size kFieldSize{80, 22};

platform::Size controlSize(VLDArrowMini::Control control) {
    using Mini = VLDArrowMini;
    switch (control) {
    case Mini::kFillColorWell:
    case Mini::kOutlineColorWell:
        return kWellSize;
    case Mini::kOffsetSlider:
    case Mini::kSizeSlider:
    case Mini::kAngleSlider:
    case Mini::kStrokeWidthSlider:
        return kSliderSize;
    case Mini::kFormPopUp:
    case Mini::kJoinPopUp:
        return kPopUpSize;
    case Mini::kOffsetTextField:
    case Mini::kSizeTextField:
    case Mini::kAngleTextField:
    case Mini::kStrokeWidthTextField:
        return kFieldSize;
    default:
        return kCheckboxSize;
    }
}

} // namespace

const std::array<VLDArrowMini::Row, VLDArrowMini::kRowCount>& VLDArrowMini::rows() {
    using K = RowKind;
    static constexpr std::array<Row, kRowCount> table = {{
        {400001, K::checkbox, "Start", kStartCheckbox, kStartCheckbox},
        {400002, K::checkbox, "End", kEndCheckbox, kEndCheckbox},
        {400003, K::slider, "Offset", kOffsetSlider, kOffsetSlider},
        {400004, K::popUp, "Form", kFormPopUp, kFormPopUp},
        {400005, K::slider, "Size", kSizeSlider, kSizeSlider},
        {400006, K::slider, "Angle", kAngleSlider, kAngleSlider},
        {400007, K::checkbox, "Curve", kFromCurveCheckbox, kFromCurveCheckbox},
        {400008, K::colorCheckbox, "Fill", kFillCheckbox, kFillColorWell},
        {400009, K::colorCheckbox, "Line", kOutlineCheckbox, kOutlineColorWell},
        {400010, K::slider, "Width", kStrokeWidthSlider, kStrokeWidthSlider},
        {400011, K::popUp, "Join", kJoinPopUp, kJoinPopUp},
        {400012, K::checkbox, "Segs", kEachSegmentCheckbox, kEachSegmentCheckbox},
        {400013, K::text, "Offset", kOffsetTextField, kOffsetTextField},
        {400014, K::text, "Size", kSizeTextField, kSizeTextField},
        {400015, K::text, "Angle", kAngleTextField, kAngleTextField},
        {400016, K::text, "Width", kStrokeWidthTextField, kStrokeWidthTextField},
    }};
    return table;
}

VLDArrowMini& VLDArrowMini::sharedPanelController() {
    return sharedPanelInstance<VLDArrowMini>();
}

bool VLDArrowMini::sharedPanelVisible() {
    return sharedPanelController().windowShows();
}

VLDArrowMini::VLDArrowMini() {
    for (int i = 0; i < kRowCount; ++i)
        labels[i] = platform::make<VLDLabelControlSet>(platform::Rect{{0, 0}, kLabelSize},
                                                       std::string(rows()[i].label));
    for (int i = 0; i < kControlCount; ++i)
        controls[i] =
            platform::make<platform::View>(platform::Rect{{0, 0}, controlSize(static_cast<Control>(i))});
    // Both forms, and the attribute bar that changes them, show the same units.
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDArrowMini::otherController() const {
    return &VLDArrowPanel::sharedPanelController();
}

void VLDArrowMini::initControlSetArray() {
    ControlSets sets;
    for (int i = 0; i < kRowCount; ++i) {
        const Row& row = rows()[i];
        VLDLabelControlSet* label = labels[i].get();
        platform::View* view = controls[row.control].get();
        Ref<VLDControlSet> set;
        switch (row.kind) {
        case RowKind::checkbox:
            set = platform::make<VLDCheckboxControlSet>(label, kPanelPaletteTag, row.tag, view);
            break;
        case RowKind::colorCheckbox:
            set = platform::make<VLDColorCheckboxControlSet>(label, kPanelPaletteTag, row.tag, view,
                                                             controls[row.second].get());
            break;
        case RowKind::slider:
            set = platform::make<VLDSliderControlSet>(label, kPanelPaletteTag, row.tag, view);
            break;
        case RowKind::popUp:
            set = platform::make<VLDPopupControlSet>(label, kPanelPaletteTag, row.tag, view);
            break;
        case RowKind::text:
            set = platform::make<VLDTextControlSet>(label, kPanelPaletteTag, row.tag, view);
            break;
        }
        sets.push_back(set);
    }
    installControlSets(std::move(sets), kShownAtFirst, kFurlSlot, kRollupSlot, kShortenSlot);
}

void VLDArrowMini::windowDidLoad() {
    VLDArrowPanel::windowDidLoad();
    initControlSetArray();
    loadStoredControlSetArrangement();
}
