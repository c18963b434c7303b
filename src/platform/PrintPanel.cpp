#include "platform/PrintPanel.h"

#include "platform/HookSlot.h"
#include "platform/PrintPanelHooks.h"

#include <algorithm>

namespace platform {

namespace {

HookSlot<PrintPanelHooks> printPanelHooksSlot;

// What a presenter gave back, brought into range: at least one copy, and a page range that starts on
// a page of the job and does not end before it starts.
void keepChoicesInRange(PrintInfo& info, std::int64_t pageCount) {
    info.copies = std::max<std::int64_t>(info.copies, 1);
    if (info.allPages)
        return;
    const std::int64_t last = std::max<std::int64_t>(pageCount, 1);
    info.firstPage = std::clamp<std::int64_t>(info.firstPage, 1, last);
    if (info.lastPage != -1)
        info.lastPage = std::clamp<std::int64_t>(info.lastPage, info.firstPage, last);
}

} // namespace

void installPrintPanelHooks(PrintPanelHooks* hooks) {
    printPanelHooksSlot.install(hooks);
}

int PrintPanel::runModal() {
    PrintPanelHooks* hooks = printPanelHooksSlot.installed();
    if (!hooks || !hooks->presentPrintPanel(*this))
        return kModalResponseCancel;
    keepChoicesInRange(info, pages);
    return kModalResponseOK;
}

} // namespace platform
