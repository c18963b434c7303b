#pragma once

#include "preferences/VLDUserInterfaceTheme.h"

#include "platform/Color.h"
#include "platform/Object.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the theme sheet and its naming sheet show on screen; the preferences window's Qt layer installs
// it. Without one the sheet runs unseen and tests drive its actions directly.
class VLDUIThemeView {
public:
    virtual ~VLDUIThemeView() = default;
    virtual void showSheet() = 0;
    virtual void closeSheet() = 0;
    // The controls follow the sheet's state again.
    virtual void sheetChanged() = 0;
    virtual void showNamingSheet() = 0;
};

// The theme sheet of the preferences window: chooses one of the four factory themes, a theme stored
// under a name, or the unnamed "Custom" theme; edits its colour roles, size factors, handle shape,
// outline flag and palette look on a working copy; stores it under a name or removes a stored one; and
// applies it to the whole program. Main thread only.
class VLDUIThemeController {
public:
    // Size factors typed in percent are kept within these.
    static constexpr double kLargestSizeFactor = 16;
    // A themes file this short holds no theme.
    static constexpr std::uintmax_t kShortestThemesFile = 21;
    // Palette insets further apart than this lay the tool palettes out again.
    static constexpr double kRepadInsetDifference = 0.6;
    // The colour role and size index the sheet starts on: "Graphic Handle" and "Handles".
    static constexpr int kFirstRole = 8;
    static constexpr int kFirstSize = 0;

    enum class ChooserAction { factory, custom, stored, save, remove, none };
    struct ChooserItem {
        std::string title;
        ChooserAction action = ChooserAction::none;
        bool separator = false;
        bool enabled = true;
    };
    struct ColorItem {
        std::string title;
        int role = 0;
        bool separator = false;
        bool enabled = true;
        platform::Ref<const platform::Color> swatch;
    };
    // The controls as the last sync left them.
    struct SheetState {
        std::vector<ChooserItem> themeNames;
        std::string selectedThemeName;
        std::vector<ColorItem> colors;
        std::string selectedColorName;
        std::vector<std::string> sizeNames;
        std::string selectedSizeName;
        platform::Ref<const platform::Color> wellColor;
        std::string wellToolTip;
        std::string sizeText;
        bool outline = false;
        std::vector<std::string> handleShapes;
        std::string handleShape;
        std::vector<std::string> paletteLooks;
        std::string paletteLook;
        bool okEnabled = false;
    };

    static std::string saveUITName();
    static std::string customUITName();
    static std::string removeUITName();
    // "Velonmar 8/UserInterfaceTheme.plist" in the user files folder.
    static std::filesystem::path uiThemesFileName();
    // The stored list, read afresh; empty when the file is missing, too short, no property list or no
    // array. Entries that are not dictionaries are skipped.
    static std::vector<platform::Ref<VLDUserInterfaceTheme>> userInterfaceThemes();
    static platform::Ref<VLDUserInterfaceTheme> storedCustomInterfaceTheme();
    // Writes the list, or deletes the file for an empty one; a failure shows an alert and answers false.
    static bool writeUIThemes(const std::vector<platform::Ref<VLDUserInterfaceTheme>>& themes);

    VLDUIThemeController();
    ~VLDUIThemeController();

    void setView(VLDUIThemeView* sheetView) { view = sheetView; }
    const SheetState& sheetState() const { return state; }
    const platform::Ref<VLDUserInterfaceTheme>& workingTheme() const { return working; }
    const platform::Ref<VLDUserInterfaceTheme>& holdCustomUserInterfaceTheme() const { return heldCustom; }
    int currentElementColor() const { return currentRole; }
    int currentElementSize() const { return currentSize; }

    // Shows the sheet on the working copy of the current theme; beeps without a current theme.
    void runUIThemeSheet();
    void syncUIThemeSheet();

    // The chooser's items by title.
    void themeFactoryAction(std::string_view title);
    void themeCustomAction();
    void themeNameAction(std::string_view title);
    void saveThemeAction();
    void removeThemeAction();
    // Stores the working theme under name; false, after the "Invalid Name" alert, when it is refused.
    bool saveCurrentUIThemeWithName(std::string_view name);

    void themeColorPopupAction(std::string_view title);
    void themeSizePopupAction(std::string_view title);
    void themeColorWellAction(const platform::Color& color);
    // The typed percentage; factors are kept within 0 to 16.
    void editingHandleSizeAction(std::string_view text);
    void editingHandleOutlineCheckboxAction();
    void paletteThemePopupAction(std::string_view title);
    void handleShapePopupAction(std::string_view title);
    void okUIThemeAction();
    void cancelUIThemeAction();
    void uiThemeHelpAction();

private:
    void windowDidLoad();
    void loadupUIThemeSheet();
    void buildThemeColorPopUp();
    void buildThemeSizesPopUp();
    void constructUIThemeNames();
    void checkName();
    void buildAndWriteThemes();
    void setChooserEnabled(ChooserAction action, bool enabled);
    void changed();

    VLDUIThemeView* view = nullptr;
    bool loaded = false;
    platform::Ref<VLDUserInterfaceTheme> working;
    platform::Ref<VLDUserInterfaceTheme> heldCustom;
    int currentRole = kFirstRole;
    int currentSize = kFirstSize;
    SheetState state;
};
