/*
 * Builds the rows of the compact style panel from labels and empty placeholder views. The
 * constructor makes both and takes over the full form's units; once the window has loaded, each
 * label is paired with one or two of the views in a control set, and the sets are installed as
 * rows. Labels, views and sets are matched by position alone, so the label texts, the size table
 * and the set list have to change together with the enum and row count in the header.
 */
#include "panels/VLDStyleMiniPanel.h"

#include "foundation/VLDFineScale.h"
#include "panels/VLDControlSet.h"

#include "platform/Color.h"
#include "platform/View.h"

#include <utility>

using platform::Ref;

namespace {

// The places' sizes, in window points: what the window's widgets take.
constexpr platform::Size kLabelSize{38, 16};
constexpr platform::Size kCheckboxSize{18, 18};
constexpr platform::Size kStyleMiniPanelWellSize{44, 20};
constexpr platform::Size kSliderSize{130, 18};
constexpr platform::Size kPopUpSize{130, 22};
constexpr platform::Size kFieldSize{80, 22};

// Indexed by Control, so the entries follow the enum's order: index 4 is kLineWidthSlider and gets
// 130 by 18. An enumerator added without a size here still compiles, and its entry is
// value-initialised.
constexpr std::array<platform::Size, VLDStyleMiniPanel::kControlCount> kControlSizes = {
    kCheckboxSize, kStyleMiniPanelWellSize,  kCheckboxSize, kStyleMiniPanelWellSize,  kSliderSize, kPopUpSize,
    kPopUpSize,    kPopUpSize, kPopUpSize,    kFieldSize, kSliderSize, kFieldSize,
};

} // namespace

VLDStyleMiniPanel& VLDStyleMiniPanel::sharedPanelController() {
    return sharedPanelInstance<VLDStyleMiniPanel>();
}

// "Width" and "Miter" each appear twice because the slider and the typed field are separate rows:
// 2 and 7 for the width, 8 and 9 for the miter limit.
const std::array<std::string_view, VLDStyleMiniPanel::kRowCount>& VLDStyleMiniPanel::rowLabelTexts() {
    static constexpr std::array<std::string_view, kRowCount> texts = {
        "Fill", "Line", "Width", "Wind", "Join", "Cap", "Pos", "Width", "Miter", "Miter",
    };
    return texts;
}

VLDStyleMiniPanel::VLDStyleMiniPanel() {
    for (int i = 0; i < kRowCount; ++i)
        labels[i] = platform::make<VLDLabelControlSet>(platform::Rect{{0, 0}, kLabelSize},
                                                       std::string(rowLabelTexts()[i]));
    for (int i = 0; i < kControlCount; ++i)
        controls[i] = platform::make<platform::View>(platform::Rect{{0, 0}, kControlSizes[i]});
    // Both forms, and the attribute bar that changes them, show the same units.
    if (VLDPanel* full = otherController(); full && full != this)
        setFineScale(full->fineScale());
}

VLDPanel* VLDStyleMiniPanel::otherController() const {
    return &VLDStylePanel::sharedPanelController();
}

// Needs the labels and views the constructor made. The sets get plain pointers to them, while this
// panel keeps its own references.
void VLDStyleMiniPanel::initControlSetArray() {
    const auto view = [this](Control which) { return controls[which].get(); };
    const auto label = [this](int row) { return labels[row].get(); };
    const std::int32_t palette = kPanelPaletteTag;
    ControlSets sets = {
        platform::make<VLDColorCheckboxControlSet>(label(0), palette, kFillRow, view(kFillCheckbox),
                                                   view(kFillColorWell)),
        platform::make<VLDColorCheckboxControlSet>(label(1), palette, kLineRow, view(kLineCheckbox),
                                                   view(kLineColorWell)),
        platform::make<VLDSliderControlSet>(label(2), palette, kWidthSliderRow, view(kLineWidthSlider)),
        platform::make<VLDPopupControlSet>(label(3), palette, kWindingRow, view(kWindingRulePopUp)),
        platform::make<VLDPopupControlSet>(label(4), palette, kJoinRow, view(kJoinStylePopUp)),
        platform::make<VLDPopupControlSet>(label(5), palette, kCapRow, view(kCapStylePopUp)),
        platform::make<VLDPopupControlSet>(label(6), palette, kPositionRow, view(kStrokePositionPopUp)),
        platform::make<VLDTextControlSet>(label(7), palette, kWidthTextRow, view(kLineWidthTextField)),
        platform::make<VLDSliderControlSet>(label(8), palette, kMiterLimitSliderRow, view(kMiterLimitSlider)),
        platform::make<VLDTextControlSet>(label(9), palette, kMiterLimitTextRow, view(kMiterLimitTextField)),
    };
    // The first seven show at first; the typed width and the miter limit wait until the user asks.
    constexpr std::size_t kShownAtFirst = 7;
    // The shown count runs from the front of the list, so moving a set across position 7 changes
    // which rows start hidden.
    installControlSets(std::move(sets), kShownAtFirst, kFurlSlot, kRollupSlot, kShortenSlot);
}

void VLDStyleMiniPanel::windowDidLoad() {
    VLDStylePanel::windowDidLoad();
    // The rows have to be installed before a stored arrangement can be applied to them.
    initControlSetArray();
    loadStoredControlSetArrangement();
}
