#pragma once

#include "tools/VLDWindowController.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDPaletteWindow;

// What the save-name sheet asks of the object that runs it: the names already taken, where a new name
// goes, and the window the sheet runs on. Panels and drawers that keep named values (dash patterns,
// shadows, arrows, ruler styles, layer configurations, font maps) adopt it.
class VLDNamedDashSheet {
public:
    virtual ~VLDNamedDashSheet() = default;
    // The names in use; the sheet refuses each of them, letter for letter.
    virtual std::vector<std::string> currentDashNames() const = 0;
    // Keeps the host's current value under the name.
    virtual void addCurrentDashWithName(const std::string& name) = 0;
    // The window the sheet is modal to; null makes it modal to the application's active window.
    virtual VLDPaletteWindow* namedDashSheetWindow() const = 0;
};

// The small sheet that asks for a new name for its host: a title, a name field, Cancel and Save. Save is
// enabled only for a name that is not empty and not among the host's names; it is then the default
// button, otherwise Cancel is. A host that keeps more than one kind of named value (the hatch panel's
// hatches and dash patterns) answers for the kind it asked for before running the sheet. The name typed
// stays for the next run. Its window is made through the palettes' window factory, as the panels' are;
// without one the sheet cannot run. Main thread only.
class VLDDashSaveNamed : public VLDWindowController {
public:
    VLDDashSaveNamed() = default;

    // The host (not owned); null detaches.
    void setHostDashesPanel(VLDNamedDashSheet* host) { hostPanel = host; }
    VLDNamedDashSheet* hostDashesPanel() const { return hostPanel; }

    // Shows the sheet on the host's window; false when it cannot be shown (no host or no window).
    bool runSaveNamedDash();
    // Keeps the title (replacing one kept before) and runs the sheet.
    bool runSaveNamedDashWithTitle(std::string_view title);
    bool isRunning() const { return running; }

    // Re-checks the name against the host's names and refreshes the window.
    void syncSaveNamedDashPanel();
    // The name field's text changed.
    void controlTextDidChange(std::string_view text);
    // Save: an acceptable name goes to the host, except the single space, which only closes the sheet; the
    // sheet ends in every case.
    void saveSaveNamedDashAction();
    // Return in the name field presses the default button: Save for an acceptable name, else Cancel.
    void nameSaveNamedDashAction();
    void cancelSaveNamedDashAction() { endSheet(); }

    // What the window shows.
    const std::string& nameText() const { return name; }
    // The kept title, else the sheet's own.
    std::string titleText() const;
    bool saveEnabled() const { return acceptable; }
    bool saveIsDefaultButton() const { return acceptable; }

    std::string panelName() const override { return "Save Name"; }
    std::string_view controllerClassName() const override { return "VLDDashSaveNamed"; }

private:
    bool nameIsAcceptable() const;
    void endSheet();

    VLDNamedDashSheet* hostPanel = nullptr;
    std::string name;
    std::optional<std::string> saveTitle;
    bool acceptable = false;
    bool running = false;
};
