#pragma once

#include "panels/VLDDashSaveNamed.h"

#include "exchange/fontmaps/VLDFontMapSet.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class VLDCharacterMap;
class VLDDocument;
class VLDFontAnalysis;
class VLDPaletteWindow;
namespace platform {
class Pasteboard;
} // namespace platform

// The private pasteboard type of font-map rows, and what an empty cell shows.
inline constexpr std::string_view kRowFontMapPasteboardType = "RowFontMapPasteboardType";
inline constexpr std::string_view kEmptyFontMapCell = " - - - - ";
// The two columns of the rows table.
enum class VLDFontMapColumn { osxFontName, mappedFontName };

// What the font-map panel's window does for the controller. The window implements it; tests use a fake.
class VLDFontMapPanelView {
public:
    virtual ~VLDFontMapPanelView() = default;
    // Shows every control and the rows again from the controller's state.
    virtual void showPanelState() = 0;
    virtual void setWindowShown(bool shown) = 0;
    virtual bool windowShown() const = 0;
    // The window sheets run on.
    virtual VLDPaletteWindow* paletteWindow() = 0;
    // The file dialogs of character maps, starting in folder; none when cancelled.
    virtual std::optional<std::filesystem::path>
    chooseCharacterMapToOpen(const std::filesystem::path& folder) = 0;
    virtual std::optional<std::filesystem::path>
    chooseCharacterMapToSave(const std::string& name, const std::filesystem::path& folder) = 0;
    // Shows the analysis sheet, whose state the controller has just set, on the panel's window.
    virtual void runFontAnalysisSheet(VLDFontAnalysis& analysis) = 0;
};

// The set menu as the panel shows it.
struct VLDFontMapSetMenu {
    std::string nameTitle;
    std::vector<std::string> chooseTitles;
    bool duplicateEnabled = false;
    bool renameEnabled = false;
    std::string removeTitle;
    bool removeEnabled = false;
};

// The font-map panel: edits the application's active font-map set. The user picks the file type and
// direction of the map to edit, enters a mapped name and a system font to add, replace or remove a row,
// moves rows by dragging, cuts, copies and pastes them, assigns character maps and the embedded-glyph
// choice, and chooses, duplicates, renames, removes or clears the saved sets. Every edit is written to the
// set's file. Main thread only; the set itself is shared with readers on other threads and edited under
// its lock.
class VLDFontMapController : public VLDNamedDashSheet {
public:
    VLDFontMapController();
    ~VLDFontMapController() override;
    VLDFontMapController(const VLDFontMapController&) = delete;
    VLDFontMapController& operator=(const VLDFontMapController&) = delete;

    static VLDFontMapController& sharedPanelController();
    static bool sharedPanelVisible();

    // The window (not owned); null detaches. Attaching loads the panel: the factory sets, the pop-ups.
    void setView(VLDFontMapPanelView* window);
    bool windowHasLoaded() const { return view != nullptr; }
    // The menu command: closes the panel when it shows, else shows it.
    void showVLDFontMapPaletteAction();
    // Makes the panel's window, which attaches itself with setView, the first time the panel shows; the
    // program's launch does not pay for a panel the user may never open.
    void setWindowMaker(std::function<void()> maker) { windowMaker = std::move(maker); }
    // Shows the panel, making its window first when needed; closes it.
    void showWindow();
    void closeWindow();
    // The window was closed by its close box.
    void windowWillClose();
    // Told each time the panel shows or closes (the menu item's check mark).
    void setVisibilityObserver(std::function<void(bool shown)> observer) {
        visibilityObserver = std::move(observer);
    }
    // The names the system-font pop-up lists; a row's font is picked only when listed.
    void setOSXFontNames(std::vector<std::string> names) { fontNames = std::move(names); }
    const std::vector<std::string>& osxFontNames() const { return fontNames; }

    // The active set, made when the application has none.
    platform::Ref<VLDFontMapSet> panelTarget() const;
    // The map of the set's focus; with force, added empty when missing.
    platform::Ref<VLDFontMap> targetFontMapForce(bool force);
    platform::Ref<VLDFontMap> focusFontMap() const { return findFocusMap(); }
    // The row of the entered key: the system font for Export, the mapped name for Import.
    platform::Ref<VLDFontMapRecord> focusFontMapRecord() const;

    void syncFontMapPanel();
    // Focuses the file type and direction; with records of a document, runs the analysis sheet on them.
    void syncFontMapPanelWithFileType(std::int32_t fileType, std::int32_t direction,
                                      const VLDDocument* document);
    void updateAfterUse(std::int32_t fileType, std::int32_t direction);
    void saveFontMapSet();

    // ---- What the controls show
    std::string fileTypeTitle() const;
    std::string directionTitle() const;
    const std::vector<std::string>& fileTypeTitles() const;
    const std::vector<std::string>& directionTitles() const;
    const std::string& osxFontTitle() const { return osxFont; }
    const std::string& mappedFontText() const { return mappedText; }
    const std::set<std::size_t>& selectedRows() const { return selection; }
    const std::string& addButtonTitle() const { return addTitle; }
    bool addButtonEnabled() const { return addEnabled; }
    bool removeButtonEnabled() const { return !selection.empty(); }
    // The key column, whose header is highlighted.
    VLDFontMapColumn keyColumn() const;
    VLDFontMapSetMenu setMenu() const;
    bool cutCopyEnabled() const { return !selection.empty(); }
    bool pasteEnabled() const;
    // The character-map pop-up: the maps, the one shown (none: "None"), and its Save and Remove items.
    std::vector<std::string> characterMapTitles() const;
    const std::optional<std::string>& shownCharacterMap() const { return shownMap; }
    bool characterMapItemsEnabled() const { return shownMap.has_value(); }
    // The pop-up's preview item: "Preview", with " -> " and the system font of the entered Import row
    // when that row's map exists; the map to list in its submenu, drawn in that font. No map: no submenu
    // and the item disabled.
    struct CharMapPreview {
        std::string title;
        platform::Ref<const VLDCharacterMap> map;
        std::string fontName;
    };
    CharMapPreview charMapPreviewMenu() const;
    // The embedded-glyph check box.
    const std::string& embeddedGlyphsTitle() const { return glyphsTitle; }
    bool embeddedGlyphsEnabled() const { return glyphsEnabled; }
    bool embeddedGlyphsOn() const { return glyphsOn; }

    // ---- The rows table
    std::size_t numberOfRows() const;
    std::string cellText(VLDFontMapColumn column, std::size_t row) const;
    void setCellText(VLDFontMapColumn column, std::size_t row, const std::string& text);
    void tableViewSelectionDidChange(const std::set<std::size_t>& rows);
    // The rows as pasteboard data of the private type; none without a focused map.
    std::optional<std::vector<std::uint8_t>> rowsData(const std::set<std::size_t>& rows) const;
    bool writeRowsToPasteboard(const std::set<std::size_t>& rows, platform::Pasteboard& pasteboard) const;
    // A drop is taken only between rows, and moves the dragged rows there.
    bool validateDrop(bool onRow) const;
    bool acceptDrop(const std::vector<std::uint8_t>& data, std::size_t row, bool onRow);

    // ---- Actions
    void osxFontPopupAction(const std::string& title);
    void mappedFontTextAction(const std::string& text);
    void fileTypeFontMapPopupAction(const std::string& title);
    void directionFontMapPopupAction(const std::string& title);
    void addRecordFontMapAction();
    // Opens the manual at the font maps' section.
    static void fontMapHelpAction();
    void removeRecordFontMapAction();
    void chooseFontMapAction(const std::string& title);
    void duplicateFontMapAction();
    // Runs the name sheet; the name comes back through addCurrentDashWithName.
    void renameFontMapAction();
    void removeFontMapAction();
    void copyFontMapAction();
    void cutFontMapAction();
    void pasteFontMapAction();
    // Character maps of the entered row: none removes it, a map name sets it.
    void setCharacterMapWithName(const std::optional<std::string>& name);
    void saveCharacterMapAction();
    void removeCharacterMapAction();
    void openCharacterMapAction();
    void useEmbeddedGlyphsAction(bool on);

    // ---- The name sheet's host
    std::vector<std::string> currentDashNames() const override;
    void addCurrentDashWithName(const std::string& name) override;
    VLDPaletteWindow* namedDashSheetWindow() const override;
    VLDDashSaveNamed* renameSheet() const { return renameSheetController.get(); }
    VLDFontAnalysis* fontAnalysis() const { return analysis.get(); }

private:
    platform::Ref<VLDFontMap> findFocusMap() const;
    bool isImportFocus() const;
    std::string enteredKey() const;
    void clearSelectionFontMap() { selection.clear(); }
    void markAsEditedAndSyncFontMapPanel();
    void activateSet(platform::Ref<VLDFontMapSet> set);
    void syncAddButton();
    void syncEmbeddedGlyphsCheckbox();
    void refreshView();

    VLDFontMapPanelView* view = nullptr;
    std::string osxFont;
    std::string mappedText;
    std::set<std::size_t> selection;
    std::string addTitle;
    bool addEnabled = false;
    std::optional<std::string> shownMap;
    std::string glyphsTitle;
    bool glyphsEnabled = false;
    bool glyphsOn = false;
    std::filesystem::path characterMapFolder;
    std::vector<std::string> fontNames;
    std::function<void(bool)> visibilityObserver;
    std::function<void()> windowMaker;
    platform::Ref<VLDDashSaveNamed> renameSheetController;
    std::unique_ptr<VLDFontAnalysis> analysis;
};

// The name of a duplicate of the set named base: base and the localized " Copy", numbered " 002" and up
// when the folder holds a set of that name. A name already ending in the word gets no second one.
std::string duplicateFontMapSetName(std::string_view base, const std::filesystem::path& folder);
