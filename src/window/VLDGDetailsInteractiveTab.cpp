#include "window/VLDGDetailsInteractiveTab.h"

#include "attributes/VLDGridRef.h"
#include "attributes/VLDLock.h"
#include "document/VLDDisplayDetails.h"
#include "model/VLDInteractive.h"
#include "window/VLDGDetailsDrawer.h"
#include "window/VLDGDetailsTabRules.h"

using platform::Ref;

namespace tab = gdetails_tab;

VLDGDetailsInteractiveTab::VLDGDetailsInteractiveTab(VLDGDetailsDrawer& owner) : VLDGDetailsShapeTab(owner) {
    for (const std::string& name : VLDGridRef::gridRefPositionsGeometric())
        pin->addItemWithTitle(name);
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
    VLDGDetailsRow pinRow;
    pinRow.kind = VLDGDetailsRow::Kind::popup;
    pinRow.label = "Pin";
    pinRow.popup = pin.get();
    pinRow.action = [&d](const std::string& chosen) { d.rectPinPopupAction(chosen); };
    // The size is shown for reading: a row without an action takes no typing.
    const auto shownRow = [](std::string label, platform::TextField& field) {
        VLDGDetailsRow row;
        row.label = std::move(label);
        row.field = &field;
        return row;
    };
    return {
        titleRow(*title),
        pinRow,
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
    const NumericPinDisplay shown =
        loadNumericPinControls(VLDFieldEditStep::graphicPin(*group), group->hiddenBounds());
    pin->selectItemAtIndex(static_cast<std::size_t>(shown.pin - kGridRefTopLeft));
    opposite->setStringValue(shown.oppositeName);
    const VLDGraphic* sized = group->graphicToSize();
    const platform::Rect sizeBounds = sized ? sized->hiddenBounds() : platform::Rect{};
    details->reportLength(width.get(), sizeBounds.size.width, layer);
    details->reportLength(height.get(), sizeBounds.size.height, layer);
    details->reportAcross(x.get(), shown.pinPoint.x, layer);
    details->reportDown(y.get(), shown.pinPoint.y, layer);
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
