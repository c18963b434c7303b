/*
 * Keeps the drag icon in step with two outside facts, whether the installed library hooks accept a
 * property drag and whether the panel's window is key, and packs the panel's value for a drag.
 * libAcceptPropertyDragChange stores the hooks' answer, rewrites the tip and ends in invalidate,
 * which picks the picture. propertyDraggingItem goes by the stored answer and does not ask the
 * hooks again, so the answer has to be re-read when the library side changes.
 */
#include "panels/VLDPropertyDragView.h"

#include "foundation/HookSlot.h"
#include "foundation/VLDLocalization.h"
#include "panels/LibraryPropertyDragHooks.h"
#include "panels/VLDPanel.h"
#include "tools/VLDPaletteWindow.h"

#include "platform/DraggingSession.h"
#include "platform/Image.h"
#include "platform/PropertyListSerialization.h"

namespace {

HookSlot<LibraryPropertyDragHooks> libraryPropertyDragHooksSlot;

} // namespace

void installLibraryPropertyDragHooks(LibraryPropertyDragHooks* hooks) {
    libraryPropertyDragHooksSlot.install(hooks);
}

VLDPropertyDragView::VLDPropertyDragView(const platform::Rect& frame, VLDPanel* panel)
    : platform::View(frame), panel(panel) {
    libAcceptPropertyDragChange();
}

void VLDPropertyDragView::libAcceptPropertyDragChange() {
    const LibraryPropertyDragHooks* hooks = libraryPropertyDragHooksSlot.installed();
    libraryAccepts = hooks && hooks->libraryAcceptsPropertyDrag();
    const std::string usage =
        localizedAppString("Library drag icon, use to drag\npanel properties to a user library.");
    tip = libraryAccepts ? usage
                         : usage + localizedAppString("\nAn open library window is required\nto enable.");
    invalidate();
}

void VLDPropertyDragView::invalidate() {
    if (!panel)
        return;
    // A panel without a window counts as not key and gets the gray picture.
    const bool key = panel->window() && panel->window()->isKeyWindow();
    shown = key ? panel->propertyDragImage(libraryAccepts) : panel->grayPropertyDragImage(libraryAccepts);
    setNeedsDisplay(true);
}

std::optional<platform::DraggingItem> VLDPropertyDragView::propertyDraggingItem() const {
    if (!panel || !libraryAccepts || panel->propertyDragType().empty())
        return std::nullopt;
    // A value that is missing, or that cannot be written as a binary property list, yields no item
    // at all rather than one without data.
    const std::optional<platform::PlistValue> value = panel->propertyDragData();
    platform::PlistData data;
    if (!value || !platform::PropertyListSerialization::dataFromPropertyList(
                      *value, platform::PropertyListFormat::binary, &data, nullptr))
        return std::nullopt;
    platform::DraggingItem item;
    item.data.push_back(
        {std::string(panel->propertyDragType()), std::vector<std::uint8_t>(data.begin(), data.end())});
    const platform::Ref<platform::Image> picture = panel->propertyDraggingImage();
    // The icon as now shown stands in when the panel has no dragging picture.
    item.image = picture ? picture : shown;
    item.frame = bounds();
    return item;
}
