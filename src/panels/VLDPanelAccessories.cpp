// The companions a panel puts up when its window loads: the units icon, the property drag icon and the
// two option buttons.
#include "panels/VLDPanel.h"

#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDFineScaleView.h"
#include "panels/VLDOptionButton.h"
#include "panels/VLDPropertyDragView.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Image.h"

#include <array>

using platform::Ref;

namespace {

// The icons' size when their artwork is missing.
constexpr platform::Size kAccessoryIconSize{14, 14};
// The icons stand left of the window-shade icon, in the title area's top-right corner.
constexpr double kFineScaleRightInset = 17;
// With a picture 14 wide, the units icon covers 17 to 31 points in from the right edge, so this
// inset of 32 leaves a gap of one point between the two icons. Wider artwork would need a larger
// value here, or the icons overlap.
constexpr double kPropertyDragRightInset = 32;
constexpr double kIconRaise = 2;

Ref<platform::Image> namedImage(std::string_view name) {
    // Missing artwork gives an image of the fallback size instead of null, so callers can
    // dereference the result and read its size without a check.
    if (Ref<platform::Image> image = VLDToolPalettes::current().imageNamed(name))
        return image;
    return platform::make<platform::Image>(kAccessoryIconSize);
}

// The order must match the columns of kNames, because these values index each row of four
// pictures.
enum FineImage { normal, locked, light, lightLocked };

// Per units (inches, millimetres, points, other) the four pictures, loaded once for the program.
const std::array<std::array<Ref<platform::Image>, 4>, 4>& fineScaleImages() {
    // The static is filled on the first call, from the palettes current at that moment. A name
    // that finds no picture then keeps its fallback image for the rest of the run.
    static const auto images = [] {
        // The last row borrows the points pictures and repeats the unlocked ones in the locked
        // columns, so for other units the icon looks the same whether or not the scale is locked.
        constexpr std::string_view kNames[4][4] = {
            {"VLDiFineUnits", "VLDiLockedFineUnits", "VLDiLightFineUnits", "VLDiLightLockedFineUnits"},
            {"VLDmFineUnits", "VLDmLockedFineUnits", "VLDmLightFineUnits", "VLDmLightLockedFineUnits"},
            {"VLDpFineUnits", "VLDpLockedFineUnits", "VLDpLightFineUnits", "VLDpLightLockedFineUnits"},
            {"VLDpFineUnits", "VLDpFineUnits", "VLDpLightFineUnits", "VLDpLightFineUnits"},
        };
        std::array<std::array<Ref<platform::Image>, 4>, 4> loaded;
        for (std::size_t units = 0; units < 4; ++units)
            for (std::size_t kind = 0; kind < 4; ++kind)
                loaded[units][kind] = namedImage(kNames[units][kind]);
        return loaded;
    }();
    return images;
}

const std::array<Ref<platform::Image>, 4>& fineScaleImagesFor(const VLDFineScale& scale) {
    switch (scale.unitsFineScale()->units()) {
    case VLDUnits::kInches:
        return fineScaleImages()[0];
    case VLDUnits::kMillimeters:
        return fineScaleImages()[1];
    case VLDUnits::kPoints:
        return fineScaleImages()[2];
    default:
        return fineScaleImages()[3];
    }
}

// These values index the array in dragImages, so both must keep the same order.
enum DragImage { dark, lightDrag, white };

const std::array<Ref<platform::Image>, 3>& dragImages() {
    static const std::array<Ref<platform::Image>, 3> images = {namedImage("DragPropertyCursorDark"),
                                                               namedImage("DragPropertyCursorLight"),
                                                               namedImage("DragPropertyCursorWhite")};
    return images;
}

// The panel must have a window, which the install methods check first. For a window 200 by 300
// with a title bar of 16, a 14 by 14 picture and an inset of 17, x is 200 - 14 - 17 = 169 and y is
// 284 - 14 + 2 = 272.
platform::Rect iconFrame(const VLDPanel& panel, const platform::Image& image, double rightInset) {
    const platform::Size size = image.size();
    const platform::Rect window = panel.window()->frame();
    const double contentHeight = window.size.height - panel.titleBarHeight();
    return platform::makeRect(window.size.width - size.width - rightInset,
                              contentHeight - size.height + kIconRaise, size.width, size.height);
}

} // namespace

Ref<platform::Image> VLDPanel::fineScaleImage() const {
    return fineScaleImagesFor(*scale)[scale->lockedFineScale() ? locked : normal];
}

Ref<platform::Image> VLDPanel::lightFineScaleImage() const {
    return fineScaleImagesFor(*scale)[scale->lockedFineScale() ? lightLocked : light];
}

Ref<platform::Image> VLDPanel::propertyDraggingImage() const {
    return nullptr;
}

Ref<platform::Image> VLDPanel::propertyDragImage(bool libraryAccepts) const {
    return dragImages()[libraryAccepts ? dark : lightDrag];
}

// One step paler than propertyDragImage for the same answer: light instead of dark when the
// library accepts, white instead of light when it does not.
Ref<platform::Image> VLDPanel::grayPropertyDragImage(bool libraryAccepts) const {
    return dragImages()[libraryAccepts ? lightDrag : white];
}

// The frame takes its size from the unlocked inches picture whatever the current units are, so
// pictures for other units are expected to have that size.
void VLDPanel::installFineScaleView() {
    if (!window())
        return;
    fineView = platform::make<VLDFineScaleView>(
        iconFrame(*this, *fineScaleImages()[0][normal], kFineScaleRightInset), this);
    fineView->invalidate();
}

// A panel with an empty drag type gets no drag icon, and dragView is then left as it was.
void VLDPanel::installPropertyDragView() {
    if (!window() || propertyDragType().empty())
        return;
    dragView = platform::make<VLDPropertyDragView>(
        iconFrame(*this, *dragImages()[dark], kPropertyDragRightInset), this);
}

void VLDPanel::installOptionButtons() {
    // The leading line break puts the hint on a line of its own below each button's tooltip.
    const std::string hint = "\n" + localizedAppString("Use Ctrl key (click then slide) to make permanent.");
    defaultButton = platform::make<VLDOptionButton>(localizedAppString("Default for New Items"));
    defaultButton->setOptionTitle("Factory");
    defaultButton->setToolTip(localizedAppString("Loads the default for new items.") + hint);
    currentButton = platform::make<VLDOptionButton>(localizedAppString("Current for New Items"));
    currentButton->setOptionTitle(localizedAppString("Current") + "*");
    currentButton->setToolTip(localizedAppString("Makes the selection's value the default for new items.") +
                              hint);
}

void VLDPanel::optionButtonClicked(VLDOptionButton& button, platform::ModifierFlags flags) {
    // The button must handle the click first, since the flags passed on below are read back from
    // it and not taken from the argument.
    button.mouseDown(flags);
    // The buttons are told apart by address, so a button that is neither of the two handles its
    // click but starts no panel action.
    if (&button == currentButton.get())
        useCurrentForNewItemsButtonAction(button.lastModifierFlags());
    else if (&button == defaultButton.get())
        useDefaultForNewItemsButtonAction(button.lastModifierFlags());
}
