#include "window/VLDGDetailsInteractiveTab.h"

#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "model/VLDInteractive.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

using platform::Ref;

namespace tab = gdetails_tab;

VLDGDetailsInteractiveTab::VLDGDetailsInteractiveTab(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    fillPinPopup(*pin);
}

Ref<const platform::Color> VLDGDetailsInteractiveTab::frozenSizeColor() {
    static const Ref<const platform::Color> color = platform::Color::calibratedRGB(1, 0, 0, 1);
    return color;
}

std::vector<std::string_view> VLDGDetailsInteractiveTab::identifiers() const {
    return {tab::kInteractive};
}

std::vector<VLDGDetailsRow> VLDGDetailsInteractiveTab::rows(std::string_view identifier) {
    if (identifier != tab::kInteractive)
        return {};
    VLDGDetailsDrawer& d = drawer;
    // The size is shown for reading: a row without an action takes no typing.
    const auto shownRow = [](std::string label, platform::TextField& field) {
        VLDGDetailsRow row;
        row.label = std::move(label);
        row.field = &field;
        return row;
    };
    return {
        titleRow(*title),
        pinRow(*pin),
        fieldRow("X", *x, [&d](const VLDFieldEntry& e) { d.rectXTextFieldAction(e); }),
        fieldRow("Y", *y, [&d](const VLDFieldEntry& e) { d.rectYTextFieldAction(e); }),
        titleRow(*opposite),
        fieldRow("X", *xLowerRight, [&d](const VLDFieldEntry& e) { d.rectXLowerRightTextFieldAction(e); }),
        fieldRow("Y", *yLowerRight, [&d](const VLDFieldEntry& e) { d.rectYLowerRightTextFieldAction(e); }),
        shownRow("Width", *width),
        shownRow("Height", *height),
    };
}

bool VLDGDetailsInteractiveTab::loadTab(std::string_view identifier, VLDGraphic& graphic,
                                        const Ref<const platform::Color>&) {
    VLDDisplayDetails* details = drawer.displayDetails();
    auto* group = dynamic_cast<VLDInteractive*>(&graphic);
    if (identifier != tab::kInteractive || !details || !group)
        return false;
    const GraphicLayer* layer = group->graphicLayer();
    title->setStringValue(group->graphicDetailsName());
    const NumericPinDisplay shown = showPin(*group, group->hiddenBounds(), *pin, *x, *y);
    opposite->setStringValue(shown.oppositeName);
    const VLDGraphic* sized = group->graphicToSize();
    const platform::Rect sizeBounds = sized ? sized->hiddenBounds() : platform::Rect{};
    details->reportLength(width.get(), sizeBounds.size.width, layer);
    details->reportLength(height.get(), sizeBounds.size.height, layer);
    details->reportAcross(xLowerRight.get(), shown.oppositePoint.x, layer);
    details->reportDown(yLowerRight.get(), shown.oppositePoint.y, layer);
    // This tab does not take the lock colour: a frozen group's size is red, any other's black.
    const bool frozen = dynamic_cast<VLDFreezeInteractive*>(group) != nullptr;
    colour(frozen ? frozenSizeColor() : platform::Color::black(), {width.get(), height.get()});
    colour(platform::Color::black(), {x.get(), y.get(), xLowerRight.get(), yLowerRight.get()});
    width->setEnabled(!frozen);
    height->setEnabled(!frozen);
    return true;
}
