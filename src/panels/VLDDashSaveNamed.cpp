#include "panels/VLDDashSaveNamed.h"

#include "foundation/VLDLocalization.h"
#include "tools/VLDPaletteWindow.h"

#include <algorithm>

namespace {

// The title the sheet shows when its host gives none.
constexpr std::string_view kSheetTitle = "Name:";
// A name the buttons accept that closes the sheet without saving.
constexpr std::string_view kBackOutName = " ";

} // namespace

bool VLDDashSaveNamed::runSaveNamedDash() {
    if (!hostPanel || !loadWindow())
        return false;
    running = true;
    syncSaveNamedDashPanel();
    window()->orderFront();
    return true;
}

bool VLDDashSaveNamed::runSaveNamedDashWithTitle(std::string_view title) {
    saveTitle = std::string(title);
    return runSaveNamedDash();
}

std::string VLDDashSaveNamed::titleText() const {
    return saveTitle ? *saveTitle : localizedAppString(kSheetTitle);
}

bool VLDDashSaveNamed::nameIsAcceptable() const {
    if (!hostPanel || name.empty())
        return false;
    const std::vector<std::string> taken = hostPanel->currentDashNames();
    return std::find(taken.begin(), taken.end(), name) == taken.end();
}

void VLDDashSaveNamed::syncSaveNamedDashPanel() {
    acceptable = nameIsAcceptable();
    if (window())
        window()->controlsDidChange();
}

void VLDDashSaveNamed::controlTextDidChange(std::string_view text) {
    name = std::string(text);
    syncSaveNamedDashPanel();
}

void VLDDashSaveNamed::saveSaveNamedDashAction() {
    if (!running)
        return;
    // The name is checked again, as the button may not have caught up with the last keystroke: an empty or
    // taken name would otherwise be stored blank or twice. A single space is how a user backs out.
    const bool keep = nameIsAcceptable() && name != kBackOutName;
    VLDNamedDashSheet* host = hostPanel;
    const std::string chosen = name;
    endSheet();
    if (keep)
        host->addCurrentDashWithName(chosen);
}

void VLDDashSaveNamed::nameSaveNamedDashAction() {
    if (nameIsAcceptable())
        saveSaveNamedDashAction();
    else
        cancelSaveNamedDashAction();
}

void VLDDashSaveNamed::endSheet() {
    running = false;
    if (window())
        window()->orderOut();
}
