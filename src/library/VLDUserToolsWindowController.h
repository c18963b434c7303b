#pragma once

#include "tools/VLDWindowController.h"

#include "platform/Object.h"

#include <cstdint>
#include <optional>
#include <string>

class VLDConstructUserToolsView;
class VLDUserToolPalettes;
class VLDUserTools;

// The user tools editor: the window in which one user tool set is built, its slots across and down set
// and tools dropped into its grid of slots from any tool palette or library button. Save writes the set;
// Cancel, or a close without saving, puts the set back as it was when the edit began. One editor serves
// the program; the user tool palettes start each edit. Main thread only.
class VLDUserToolsWindowController : public VLDWindowController {
public:
    // Grids with more slots than this are refused: every slot becomes a cell of the set's palette.
    static constexpr std::int64_t kMaxSlots = 4096;
    // The least size of the editor's window, and the room its controls take beside the grid.
    static constexpr double kMinWindowWidth = 280;
    static constexpr double kWindowSideMargin = 28;
    static constexpr double kControlsHeight = 110;

    static platform::Ref<VLDUserToolsWindowController> make(VLDUserToolPalettes& application);
    ~VLDUserToolsWindowController() override;

    VLDConstructUserToolsView& constructUserToolsView() const { return *grid; }
    VLDUserTools* targetUserTools() const { return target.get(); }
    // Shows a set (null: none) and lays the window out for it.
    void setTargetUserTools(platform::Ref<VLDUserTools> set);
    // The grid takes the set's size, and the window the grid's with room for the controls; the window
    // keeps its top edge.
    void layoutUserToolsWindow();
    // The editor shows the set as it is now.
    void syncUserToolsWindow();

    // The set-name field as typed; a usable name differing from the set's is taken up as the set's new
    // name at the next sync, at Save and at a close.
    void setNameFieldText(std::string text) { nameField = std::move(text); }
    // What the field shows: the new name, else the set's name.
    std::string nameFieldText() const;
    // Return in the field: a refused name beeps (false).
    bool nameUserToolsAction(const std::string& text);
    // The tool size of the set (a size code); the grid and window follow.
    void sizeUserToolsAction(std::int32_t size);

    // Slots across or down: a count below 1, or one that would make more than kMaxSlots slots, beeps and
    // changes nothing (false).
    bool nAcrossUserToolsAction(std::int64_t value);
    bool nDownUserToolsAction(std::int64_t value);
    // The selected slot is emptied.
    void removeUserTool();
    // Whether the selected slot holds a tool, and its name ("NA" without one).
    bool selectedSlotHoldsTool() const;
    std::string selectedToolName() const;
    void previewUserTools(bool on);
    static bool userToolsEditorPreview();

    // The set differs from what it was when the edit began; a new set always does.
    bool userToolsChanged() const;
    void saveUserToolsAction();
    void cancelUserToolsAction();
    // The window closes: by Save or Cancel, or by other means, when a changed set asks first whether to
    // keep the changes.
    void windowWillClose() override;

private:
    explicit VLDUserToolsWindowController(VLDUserToolPalettes& application);
    bool setCount(std::int64_t value, bool across);
    void takeUpNameField();
    // Writes the set, under its new name when one was taken up; false when that failed.
    bool storeSet(const std::optional<std::string>& name);
    void cancelOrSaveCheckMessage();
    void closeWindow();

    VLDUserToolPalettes& application;
    platform::Ref<VLDConstructUserToolsView> grid;
    platform::Ref<VLDUserTools> target;
    // Set by every sync, cleared by Save and Cancel: a close while set came by other means.
    bool editOpen = false;
    std::string nameField;
    std::optional<std::string> newName;
};
