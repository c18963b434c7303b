/*
 * Turns clicks and menu choices on the window-shade icon into height and form changes of its
 * panel, and shows the picture the panel supplies. A height change goes to the panel first and is
 * followed by setting the matching divider slot, or none when no preset applies. The picture
 * depends on whether the panel's window is key, on hijacking and on the tracking flag, and each
 * change of it passes through setImage. The view holds a plain pointer to the panel, and its
 * handlers do nothing when that is null.
 */
#include "panels/VLDRollupView.h"

#include "foundation/VLDLocalization.h"
#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/GraphicsContext.h"
#include "platform/Image.h"
#include "platform/Menu.h"

using platform::Menu;
using platform::MenuItem;
using platform::Ref;

VLDRollupView::VLDRollupView(const platform::Rect& frame, VLDPanel* owner) : View(frame), panel(owner) {}

// Localized once, on first use; later calls return the same string.
const std::string& VLDRollupView::toolTip() {
    static const std::string tip = localizedAppString(
        "Window shade\nclick to shorten\nthree preset levels\n or Ctrl click along right margin.");
    return tip;
}

void VLDRollupView::setImage(Ref<platform::Image> image) {
    // Compares identity, so setting the picture already shown causes no redraw.
    if (image == shown)
        return;
    shown = std::move(image);
    setNeedsDisplay(true);
}

void VLDRollupView::beginTracking() {
    if (tracking)
        return;
    static std::int64_t lastTag = 0;
    // Tags start at 1 and the counter is shared by all these views, which leaves 0 free to mean
    // that no tracking is on.
    trackingTag = ++lastTag;
    tracking = true;
}

void VLDRollupView::stopTracking() {
    if (!tracking)
        return;
    trackingTag = 0;
    tracking = false;
}

namespace {

bool panelWindowIsKey(const VLDPanel& panel) {
    return panel.window() && panel.window()->isKeyWindow();
}

} // namespace

void VLDRollupView::mouseEntered(const platform::Event&) {
    // The pointer lights up the icon only in a window that is not key; in a key window the picture
    // is left to syncRollupImage.
    if (panel && !panelWindowIsKey(*panel))
        setImage(panel->rollupImage());
}

void VLDRollupView::mouseExited(const platform::Event&) {
    if (panel && !panelWindowIsKey(*panel))
        setImage(panel->grayRollupImage());
}

void VLDRollupView::syncRollupImage() {
    if (!panel)
        return;
    const bool active = (panelWindowIsKey(*panel) && !panel->hijacked()) || tracking;
    setImage(active ? panel->rollupImage() : panel->grayRollupImage());
}

// Goes gray directly, because syncRollupImage would keep the active picture while tracking is on.
void VLDRollupView::hostPanelResignedKey() {
    if (panel)
        setImage(panel->grayRollupImage());
}

void VLDRollupView::mouseDownInIcon(platform::Point point, platform::ModifierFlags flags) {
    if (!panel || panel->hijacked())
        return;
    // The zones are tested from the top down with strict limits, so a click right on a border
    // belongs to the zone below it. A click at y = 50 rolls the panel to its mid height, and one
    // at y = 44 to its max height. On a panel with a single form a click at y = 65 fails this test
    // and furls the panel.
    if (point.y > kFormSwitchBorder && panel->hasMultipleForms()) {
        panel->changeForm();
    } else if (point.y > kMinBorder) {
        panel->rollupToMinHeight();
        panel->setCurrentDividerSlot(panel->furlDividerSlot());
    } else if (point.y > kMidBorder) {
        panel->rollupToMidHeight();
        panel->setCurrentDividerSlot(panel->rollupDividerSlot());
    } else if (point.y > kMaxBorder) {
        panel->rollupToMaxHeight();
        panel->setCurrentDividerSlot(panel->shortenDividerSlot());
    } else {
        // The icon lies in the content, whose bottom is the window's.
        if (flags & platform::kCommandKeyFlag)
            panel->rollupWithHitPoint({frame().origin.x + point.x, frame().origin.y + point.y});
        // No preset height belongs to this zone, so the divider slot is cleared, as it is after
        // Unfurl.
        panel->setCurrentDividerSlot(VLDPanel::kNotFound);
    }
}

Ref<Menu> VLDRollupView::menuForEvent() {
    if (!panel || panel->hijacked())
        return nullptr;
    Ref<Menu> menu = platform::make<Menu>();
    menu->setAutoenablesItems(false);
    VLDPanel* owner = panel;
    if (owner->hasMultipleForms()) {
        // The title names the form the item leads to, not the one now showing.
        const char* title = owner->panelForm() == VLDPanel::kPanelFormFull ? "Mini" : "Full";
        menu->addItem(
            platform::make<MenuItem>(localizedAppString(title), [owner](MenuItem&) { owner->changeForm(); }));
        menu->addItem(MenuItem::separatorItem());
    }
    struct Height {
        const char* title;
        void (VLDRollupView::*action)();
        bool (VLDPanel::*checked)() const;
    };
    // Each row ties a title to the action it runs and to the panel's test for its check mark, so a
    // further height needs just one more row.
    constexpr Height kHeights[] = {
        {"Furl", &VLDRollupView::furlRollupViewAction, &VLDPanel::isFurled},
        {"Roll Up", &VLDRollupView::rollUpRollupViewAction, &VLDPanel::isRolledUp},
        {"Shorten", &VLDRollupView::shortenRollupViewAction, &VLDPanel::isShortened},
        {"Unfurl", &VLDRollupView::unfurlRollupViewAction, &VLDPanel::isUnfurled},
    };
    for (const Height& height : kHeights) {
        // The closure holds a plain pointer to this view and does not keep it alive.
        Ref<MenuItem> item =
            platform::make<MenuItem>(localizedAppString(height.title),
                                     [this, action = height.action](MenuItem&) { (this->*action)(); });
        item->setTarget(this);
        item->setState((owner->*height.checked)() ? platform::ControlState::on : platform::ControlState::off);
        menu->addItem(std::move(item));
    }
    if (owner->hasMultipleForms())
        owner->appendControlSetMenu(*menu);
    return menu;
}

// The menu actions use the panel's setTo calls, where a click in the icon uses the rollupTo calls;
// the divider slots are the same in both.
void VLDRollupView::furlRollupViewAction() {
    if (!panel)
        return;
    panel->setToMinHeight();
    panel->setCurrentDividerSlot(panel->furlDividerSlot());
}

void VLDRollupView::rollUpRollupViewAction() {
    if (!panel)
        return;
    panel->setToMidHeight();
    panel->setCurrentDividerSlot(panel->rollupDividerSlot());
}

void VLDRollupView::shortenRollupViewAction() {
    if (!panel)
        return;
    panel->setToMaxHeight();
    panel->setCurrentDividerSlot(panel->shortenDividerSlot());
}

void VLDRollupView::unfurlRollupViewAction() {
    if (!panel)
        return;
    panel->setToFullHeight();
    panel->setCurrentDividerSlot(VLDPanel::kNotFound);
}

void VLDRollupView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    if (shown)
        context.drawImage(*shown, bounds());
}

platform::Ref<platform::Menu> VLDRollupView::menuForEvent(const platform::Event&) {
    return menuForEvent();
}
