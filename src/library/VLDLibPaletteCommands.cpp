// The palette's window placement, its warning before deletions and the commands of its menu.
#include "library/VLDLibPalette.h"

#include "foundation/HookSlot.h"
#include "foundation/VLDLocalization.h"
#include "foundation/VLDStoredTimeStamp.h"
#include "library/LibPaletteClockHooks.h"
#include "library/VLDLib.h"
#include "library/VLDLibCollectionElement.h"
#include "library/VLDLibDocument.h"
#include "library/VLDLibPaletteMenu.h"
#include "library/VLDLibPresentationView.h"
#include "preferences/VLDAppHooks.h"

#include "platform/Menu.h"
#include "platform/Screen.h"

using platform::Rect;
using platform::Ref;

namespace {

// Where setNextWarnDate records the end of the warning-free time in the application state; a null
// value recorded here means the warning is on again.
constexpr std::string_view kNextWarnDeleteDateKey = "NextWarnLibNoUndoDeleteDate";

HookSlot<LibPaletteClockHooks> libPaletteClockHooksSlot;

// Edges may touch, but the whole frame must lie inside this one screen. On a screen 1000 wide at x
// 0, a frame at x 900 with width 200 ends at 1100 and does not fit, even if a second screen shows
// the rest.
bool fitsScreen(const Rect& frame, const Rect& screen) {
    return frame.origin.x >= screen.origin.x && frame.origin.y >= screen.origin.y &&
           frame.origin.x + frame.size.width <= screen.origin.x + screen.size.width &&
           frame.origin.y + frame.size.height <= screen.origin.y + screen.size.height;
}

} // namespace

// Both the check in removeLibElementButtonAction and the day set by the check box read this clock,
// so an installed hook shifts them together.
platform::Date VLDLibPalette::now() {
    if (const LibPaletteClockHooks* hooks = libPaletteClockHooksSlot.installed())
        return hooks->now();
    return platform::Date::now();
}

void installLibPaletteClockHooks(LibPaletteClockHooks* hooks) {
    libPaletteClockHooksSlot.install(hooks);
}

void VLDLibPalette::positionLibPalette() {
    Rect frame = lib->paletteFrameLib();
    const std::vector<Rect> screens = platform::Screen::screenFrames();
    const bool fits = std::any_of(screens.begin(), screens.end(),
                                  [&frame](const Rect& screen) { return fitsScreen(frame, screen); });
    // With no screens reported the stored frame is used as it stands; the second test also keeps
    // front() off an empty list.
    if (!fits && !screens.empty()) {
        const Rect& first = screens.front();
        // The origin is the bottom-left corner, since y runs upward. For a 200 by 400 frame on a
        // 1440 by 900 screen at 0,0 this gives x 1220 and y 465, so the top edge lies at 865, 35
        // below the screen's top.
        frame.origin = {first.origin.x + first.size.width - frame.size.width - kOffScreenRightInset,
                        first.origin.y + first.size.height - frame.size.height - kOffScreenTopInset};
    }
    // Set here as well as requested, so windowFrame() answers with the new place before the window
    // has taken it.
    reportedFrame = frame;
    requestedFrame = frame;
    syncPalette();
}

void VLDLibPalette::paletteResize(const Rect& frame) {
    reportedFrame = frame;
    lib->setPaletteFrameLib(frame);
    // The library takes the frame in either case; loading, or a document that went, only holds
    // back the change mark.
    if (!initialLoad && document)
        document->updateChangeCount(platform::DocumentChange::done);
}

void VLDLibPalette::removeLibElementButtonAction() {
    VLDAppHooks* hooks = appHooks();
    // Without application hooks there is no date to read, which counts as no permission to skip
    // the warning.
    const std::optional<platform::Date> until = hooks ? hooks->nextWarnLibNoUndoDeleteDate() : std::nullopt;
    // The end moment itself still belongs to the quiet time: ticked at second 1000, the day ends
    // at 87400, and the warning is back once the clock is past that.
    if (!until || until->secondsSince1970 < now().secondsSince1970) {
        // Nothing is deleted on this path; okDeleteWarnLibDeleteAction does it if the user agrees.
        warnNoUndoForLibraryDelete();
        return;
    }
    currentPresentationLibView().removeSeletedLibraryElements();
    updateChangeCount();
    syncPalette();
}

void VLDLibPalette::setNextWarnDate(std::optional<platform::Date> date) {
    VLDAppHooks* hooks = appHooks();
    if (!hooks)
        return;
    // The hook holds the date for the running application, the state entry carries it to the next
    // launch; both must change together.
    hooks->setNextWarnLibNoUndoDeleteDate(date);
    // Kept as the shared time-stamp text, which the launch reads back.
    hooks->recordAppState(date ? platform::PlistValue::string(storedTimeStampString(*date)) : platform::PlistValue(),
                          kNextWarnDeleteDateKey);
}

void VLDLibPalette::warnNoUndoForLibraryDelete() {
    // Cleared before the sheet is asked for, so a box ticked on the sheet writes its date
    // afterwards and is not wiped.
    setNextWarnDate(std::nullopt);
    if (deleteWarning)
        deleteWarning();
}

// Shares one stored date with the box for a day: the box changed last wins, and unticking either
// clears what the other set.
void VLDLibPalette::neverShowAgainWarnLibDeleteAction(bool on) {
    setNextWarnDate(on ? std::optional<platform::Date>(platform::Date::distantFuture()) : std::nullopt);
}

void VLDLibPalette::todayShowAgainWarnLibDeleteAction(bool on) {
    setNextWarnDate(on ? std::optional<platform::Date>(
                             platform::Date{now().secondsSince1970 + kWarnAgainAfterSeconds})
                       : std::nullopt);
}

// Acts on the selection as it is when OK is pressed, not as it was when the sheet was asked for.
void VLDLibPalette::okDeleteWarnLibDeleteAction() {
    currentPresentationLibView().removeSeletedLibraryElements();
    updateChangeCount();
    syncPalette();
}

void VLDLibPalette::sortLibraryPopUpAction() {
    lib->libCollectionElement().sortLibElements();
    currentPresentationLibView().numberOfLibElementsChanged();
    // Marked, unlike the order a drag makes: closing must not drop the sorted order unasked.
    updateChangeCount();
    syncPalette();
}

void VLDLibPalette::makeDefaultPopUpAction() {
    if (VLDAppHooks* hooks = appHooks())
        hooks->makeDefaultLibrary(lib->returnConfigDict());
    syncPalette();
}

Ref<platform::Menu> VLDLibPalette::buildMainLibPopup() {
    const Ref<platform::Menu> menu = platform::make<platform::Menu>(std::string());
    const std::optional<std::string> shown = VLDLib::presentationLibName(lib->presentationLib(), true);
    for (const std::string& name : VLDLib::presentationLibStrings()) {
        // The action captures the palette by plain pointer, so the menu must not be used after the
        // palette is gone. The name is copied because the menu outlives the loop.
        const Ref<platform::MenuItem> item = platform::make<platform::MenuItem>(
            name, [this, name](platform::MenuItem&) { presentationMainLibPopUpAction(name); });
        // A presentation without a name leaves shown empty, which equals no entry, so no item is
        // ticked.
        item->setState(shown == name ? platform::ControlState::on : platform::ControlState::off);
        menu->addItem(item);
    }
    menu->addItem(platform::MenuItem::separatorItem());
    VLDLibPaletteMenu::addLibPaletteCopyPasteMenuItemsToMenu(*this, *menu);
    menu->addItem(platform::MenuItem::separatorItem());
    menu->addItem(platform::make<platform::MenuItem>(localizedAppString("Sort"),
                                                     [this](platform::MenuItem&) { sortLibraryPopUpAction(); }));
    menu->addItem(platform::make<platform::MenuItem>(localizedAppString("Make Default"),
                                                     [this](platform::MenuItem&) { makeDefaultPopUpAction(); }));
    return menu;
}
