#pragma once

#include "tools/VLDWindowController.h"

#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class VLDConstructUserToolsView;
class VLDInspectUserToolView;
class VLDUserToolPalettes;
class VLDUserTools;

// The user tools editor: the window in which one user tool set is built, its slots across and down set
// and tools dropped into its grid of slots from any tool palette or library button, the selected slot's
// tool inspected beside it, and the set exported to and imported from a file. Save writes the set;
// Cancel, or a close without saving, puts the set back as it was when the edit began. One editor serves
// the program; the user tool palettes start each edit. Main thread only.
class VLDUserToolsWindowController : public VLDWindowController {
public:
    // The application state of the window's top-left corner.
    static constexpr std::string_view kTopLeftStateKey = "UserToolEditTopLeft";
    // The size of the tool inspector.
    static constexpr double kInspectorWidth = 200;
    static constexpr double kInspectorHeight = 110;
    // Import and export files.
    static constexpr std::string_view kSetFileType = "txt";

    static platform::Ref<VLDUserToolsWindowController> make(VLDUserToolPalettes& application);
    ~VLDUserToolsWindowController() override;

    VLDConstructUserToolsView& constructUserToolsView() const { return *grid; }
    VLDInspectUserToolView& inspectUserToolView() const { return *inspector; }
    VLDUserTools* targetUserTools() const { return target.get(); }
    // Shows a set (null: none) and lays the window out for it.
    void setTargetUserTools(platform::Ref<VLDUserTools> set);
    // The grid takes the set's size, and the window the grid's with the inspector to its right (a grid no
    // wider than tall) or below it; the window's top-left corner is the one last recorded, moved onto a
    // screen when it lies off every one.
    void layoutUserToolsWindow();
    // Where the last layout put the grid and the inspector in the window (y upward from its bottom); the
    // window's face keeps them there.
    platform::Point gridOrigin() const { return laidOutGridOrigin; }
    platform::Point inspectorOrigin() const { return laidOutInspectorOrigin; }
    // The editor shows the set as it is now.
    void syncUserToolsWindow();
    // The window moved: its top-left corner is recorded for the next layout.
    void windowDidMove() override;

    // The set-name field as typed; a usable name differing from the set's is taken up as the set's new
    // name at the next sync, at Save and at a close.
    void setNameFieldText(std::string text) { nameField = std::move(text); }
    // What the field shows: the new name, else the set's name.
    std::string nameFieldText() const;
    // Return in the field: a refused name beeps (false).
    bool nameUserToolsAction(const std::string& text);
    // The tool size of the set (a size code); the grid and window follow.
    void sizeUserToolsAction(std::int32_t size);

    // Slots across or down: a count below 1 beeps and changes nothing (false). The editor sets no upper
    // bound; the grid builds no more cells than a palette would.
    bool nAcrossUserToolsAction(std::int64_t value);
    bool nDownUserToolsAction(std::int64_t value);
    // The selected slot is emptied.
    void removeUserTool();
    // Whether the selected slot holds a tool, its name and tool tip ("NA" without one).
    bool selectedSlotHoldsTool() const;
    std::string selectedToolName() const;
    std::string selectedToolTip() const;
    // The column and row of the selected slot, as the steppers show them.
    std::int64_t selectedColumn() const;
    std::int64_t selectedRow() const;
    // The column or row stepper: a value past the last wraps to 0, one below 0 to the last.
    void acrossInspectorUserToolAction(std::int64_t column);
    void downInspectorUserToolAction(std::int64_t row);
    // The selected slot's tool takes the tool tip; nothing for an empty slot.
    void toolTipUserToolsAction(const std::string& text);
    void previewUserTools(bool on);
    static bool userToolsEditorPreview();

    // The set differs from what it was when the edit began; a new set always does.
    bool userToolsChanged() const;
    void saveUserToolsAction();
    void cancelUserToolsAction();
    // Export and import through a panel (VLDUserToolsWindowFiles.cpp). Import beeps and changes nothing
    // for a file that holds no set; export shows why a write failed.
    void exportUserToolsAction();
    void importUserToolsAction();
    // The set's file as written by export: an XML property list.
    bool exportUserToolsToPath(const std::filesystem::path& path);
    bool importUserToolsFromPath(const std::filesystem::path& path);
    // The window closes: by Save or Cancel, or by other means, when a changed set asks first whether to
    // keep the changes.
    void windowWillClose() override;

private:
    explicit VLDUserToolsWindowController(VLDUserToolPalettes& application);
    bool setCount(std::int64_t value, bool across);
    platform::Point recordedTopLeft() const;
    platform::Rect placedWindowFrame(platform::Point topLeft, platform::Size size) const;
    void inspectSelectedTool();
    static void rememberSetFile(const std::filesystem::path& path);
    void takeUpNameField();
    // Writes the set, under its new name when one was taken up; false when that failed.
    bool storeSet(const std::optional<std::string>& name);
    void cancelOrSaveCheckMessage();
    void closeWindow();

    VLDUserToolPalettes& application;
    platform::Ref<VLDConstructUserToolsView> grid;
    platform::Ref<VLDInspectUserToolView> inspector;
    platform::Point laidOutGridOrigin;
    platform::Point laidOutInspectorOrigin;
    platform::Ref<VLDUserTools> target;
    // Set by every sync, cleared by Save and Cancel: a close while set came by other means.
    bool editOpen = false;
    std::string nameField;
    std::optional<std::string> newName;
};
