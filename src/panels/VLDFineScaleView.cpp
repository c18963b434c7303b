/*
 * Displays a panel's fine scale units as an image, steps to the next allowed unit on a click, and
 * builds a menu for units, precisions, angle forms and the lock. The menu actions write into the
 * panel's scale and end in changed, which records the panel states and calls invalidate.
 * invalidate brings image, formatters, tooltip and panel back in line with the scale, so code
 * elsewhere that alters the scale has to call it as well. The panel is held as a plain pointer and
 * may be null, in which case clicks do nothing and the menu is empty.
 */
#include "panels/VLDFineScaleView.h"

#include "foundation/VLDAngleFormat.h"
#include "foundation/VLDFineScale.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDUnits.h"
#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"
#include "tools/VLDToolPalettes.h"

#include "platform/Image.h"
#include "platform/Menu.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <charconv>

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

namespace {

// The number a precision item's title (" 3") shows; -1 for none.
std::int64_t titleNumber(const MenuItem& item) {
    std::string_view text = item.title();
    // from_chars accepts no leading blanks, so the one that precisionSubmenu puts before each
    // number is removed first: " 3" gives 3. A title without a number leaves -1, which the callers
    // raise to 0.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    std::int64_t number = -1;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::string filled(std::string_view format, std::int64_t number) {
    std::string text = localizedAppString(format);
    // The placeholder is searched for after translation, so a translation may put it anywhere.
    // With 2, a text "Fine Precision (%ld)" becomes "Fine Precision (2)"; a text without the
    // placeholder is returned unchanged.
    if (const std::size_t at = text.find("%ld"); at != std::string::npos)
        text.replace(at, 3, std::to_string(number));
    return text;
}

} // namespace

VLDFineScaleView::VLDFineScaleView(const platform::Rect& frame, VLDPanel* panel)
    : platform::View(frame), panel(panel) {
    if (panel)
        setToolTipWithUnits(panel->fineScale()->unitsFineScale()->units());
}

void VLDFineScaleView::setToolTipWithUnits(std::int32_t units) {
    const std::string title = localizedAppString("Panel fine scale units");
    const std::string rest =
        localizedAppString("click to change") + "\n" + localizedAppString("control click for menu");
    // Just these three units have their abbreviation added after the title; for others the tooltip
    // shows the title and the click hints alone.
    const bool listed =
        units == VLDUnits::kInches || units == VLDUnits::kMillimeters || units == VLDUnits::kPoints;
    tip = listed ? title + ": " + VLDUnits::unitAbbreviationFromIndex(units).value_or("") + "\n" + rest
                 : title + "\n" + rest;
}

void VLDFineScaleView::invalidate() {
    if (!panel)
        return;
    // The image is picked here and not while drawing, so a change of key window shows only after
    // another invalidate.
    shown = panel->window() && panel->window()->isKeyWindow() ? panel->fineScaleImage()
                                                              : panel->lightFineScaleImage();
    panel->fineScale()->syncFormatters();
    setToolTipWithUnits(panel->fineScale()->unitsFineScale()->units());
    panel->queueSyncPanel();
    setNeedsDisplay(true);
}

void VLDFineScaleView::mouseDown() {
    // A click on a hijacked panel is dropped entirely, without even a redraw.
    if (!panel || panel->hijacked())
        return;
    const auto& list = VLDFineScale::allowedUnitsFineScale();
    const std::int32_t current = panel->fineScale()->unitsFineScale()->units();
    // Compared by unit code, since the list holds its own units objects and not the one in the
    // panel's scale.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [current](const auto& units) { return units->units() == current; });
    if (found != list.end()) {
        // Wraps around: in a list of three, the third unit is followed by the first. A current
        // unit that is not in the list stays as it is, and the click merely refreshes the view.
        const auto next = std::next(found) == list.end() ? list.begin() : std::next(found);
        panel->fineScale()->changeUnitsFineScale(VLDUnits::unitsFromIndex((*next)->units()));
        VLDToolPalettes::recordPanelStates();
        // The fine scale palette observes this for any panel and syncs its controls, so it must
        // come after the units have changed.
        platform::NotificationCenter::defaultCenter().postNotificationName(kFineScaleChangeNotification,
                                                                           panel);
    }
    invalidate();
}

Ref<Menu> VLDFineScaleView::precisionSubmenu(void (VLDFineScaleView::*action)(const MenuItem&),
                                             std::int64_t precision, std::int64_t maxPrecision) {
    Ref<Menu> submenu = platform::make<Menu>();
    // The limit is exclusive: a maxPrecision of 4 gives the items 0 to 3. A current precision
    // outside that range leaves all of them unchecked.
    for (std::int64_t value = 0; value < maxPrecision; ++value) {
        // The number in the title is the only thing that tells the action which item was chosen,
        // so titleNumber must be able to read any new title format. The handler captures this, so
        // the view has to outlive the menu.
        Ref<MenuItem> item = platform::make<MenuItem>(
            " " + std::to_string(value), [this, action](MenuItem& sender) { (this->*action)(sender); });
        item->setState(value == precision ? platform::ControlState::on : platform::ControlState::off);
        submenu->addItem(std::move(item));
    }
    return submenu;
}

Ref<Menu> VLDFineScaleView::menuForEvent() {
    Ref<Menu> menu = platform::make<Menu>();
    if (!panel)
        return menu;
    VLDFineScale& scale = *panel->fineScale();
    const auto addItem = [&](std::string title, void (VLDFineScaleView::*action)(const MenuItem&), bool on) {
        Ref<MenuItem> item = platform::make<MenuItem>(
            std::move(title), [this, action](MenuItem& sender) { (this->*action)(sender); });
        item->setState(on ? platform::ControlState::on : platform::ControlState::off);
        // The menu and the caller share the same item, which lets the precision entries attach
        // their submenu after the item has been added.
        menu->addItem(item);
        return item;
    };
    // Each section appears only if the scale says it uses that kind of value. With none in use,
    // the menu still ends with a separator and the lock item.
    if (scale.precisionUsed()) {
        for (const auto& units : VLDFineScale::allowedUnitsFineScale())
            addItem(VLDUnits::unitNameFromIndex(units->units(), true).value_or(""),
                    &VLDFineScaleView::changeFineUnitsAction,
                    units->units() == scale.unitsFineScale()->units());
        addItem(filled("Fine Precision (%ld)", scale.precisionFineScale()), nullptr, false)
            ->setSubmenu(precisionSubmenu(&VLDFineScaleView::changeFinePrecisionAction,
                                          scale.precisionFineScale(), scale.maxPrecision()));
    }
    if (scale.percentUsed()) {
        menu->addItem(MenuItem::separatorItem());
        addItem(filled("Percent Precision (%ld)", scale.precisionPercent()), nullptr, false)
            ->setSubmenu(precisionSubmenu(&VLDFineScaleView::changePercentPrecisionAction,
                                          scale.precisionPercent(), scale.maxPrecision()));
    }
    if (scale.angleUsed()) {
        menu->addItem(MenuItem::separatorItem());
        const VLDAngleFormat& angles = *scale.angleFormat();
        const auto& names = VLDAngleFormat::angleFormNames();
        // The check mark compares the form looked up by name, not the loop index, so the order of
        // the names need not match the form codes.
        for (std::size_t form = 0; form < names.size(); ++form)
            addItem(names[form], &VLDFineScaleView::changeAngleFormAction,
                    VLDAngleFormat::angleFormWithName(names[form], true) == angles.angleForm());
        addItem(filled("Angle Precision (%ld)", angles.precisionAngle()), nullptr, false)
            ->setSubmenu(precisionSubmenu(&VLDFineScaleView::changeAnglePrecisionAction,
                                          angles.precisionAngle(), scale.maxPrecision()));
    }
    menu->addItem(MenuItem::separatorItem());
    addItem(localizedAppString("Locked"), &VLDFineScaleView::lockedFineScaleAction, scale.lockedFineScale());
    return menu;
}

// Common end of the menu actions; it has to run after the scale is altered, or the recorded states
// and the redrawn view would show the old value.
void VLDFineScaleView::changed() {
    VLDToolPalettes::recordPanelStates();
    invalidate();
}

void VLDFineScaleView::changeFineUnitsAction(const MenuItem& sender) {
    // The flag must match the one used for the names in menuForEvent, as the title is the only
    // link back to the unit code.
    const std::int32_t units = VLDUnits::unitsIndexFromString(sender.title(), true);
    panel->fineScale()->changeUnitsFineScale(VLDUnits::unitsFromIndex(units));
    changed();
}

void VLDFineScaleView::changeFinePrecisionAction(const MenuItem& sender) {
    VLDFineScale& scale = *panel->fineScale();
    scale.setPrecisionFineScale(std::max<std::int64_t>(0, titleNumber(sender)));
    // Recorded after the new precision is set. The percent and angle precisions do not enter this
    // history.
    scale.recordGlobalPrecisionHistory();
    scale.syncFormatters();
    changed();
}

void VLDFineScaleView::changePercentPrecisionAction(const MenuItem& sender) {
    panel->fineScale()->setPrecisionPercent(std::max<std::int64_t>(0, titleNumber(sender)));
    panel->fineScale()->syncFormatters();
    changed();
}

void VLDFineScaleView::changeAngleFormAction(const MenuItem& sender) {
    panel->fineScale()->angleFormat()->changeAngleForm(
        VLDAngleFormat::angleFormWithName(sender.title(), true));
    panel->fineScale()->syncFormatters();
    changed();
}

void VLDFineScaleView::changeAnglePrecisionAction(const MenuItem& sender) {
    panel->fineScale()->angleFormat()->setPrecisionAngle(std::max<std::int64_t>(0, titleNumber(sender)));
    // The formatters are renewed by invalidate, which changed calls last, so this action has no
    // call of its own.
    changed();
}

void VLDFineScaleView::lockedFineScaleAction(const MenuItem&) {
    panel->fineScale()->setLockedFineScale(!panel->fineScale()->lockedFineScale());
    changed();
}

// The event is not used: the menu depends on the panel's scale alone, wherever in the view the
// click landed.
platform::Ref<platform::Menu> VLDFineScaleView::menuForEvent(const platform::Event&) {
    return menuForEvent();
}
