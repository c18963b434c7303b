#pragma once

#include "preferences/VLDMenuRecord.h"

#include "platform/Object.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class VLDMenuKeysPanel;

// What the menu keys window and its change sheet show on screen; the application's Qt layer installs
// it. Without one the window "shows" unseen and tests drive the actions directly.
class VLDMenuKeysWindowView {
public:
    virtual ~VLDMenuKeysWindowView() = default;
    virtual void showWindow() = 0;
    virtual void closeWindow() = 0;
    virtual bool isWindowVisible() const = 0;
    // The effective set changed as a whole; or one record changed (its row, not its children).
    virtual void reloadOutline() = 0;
    virtual void reloadRecord(const VLDMenuRecord& record) = 0;
    // The buttons' enabling changed.
    virtual void buttonsChanged() = 0;
    // The change sheet shows, or brings its controls in line with the sheet's state, or ends.
    virtual void showChangeSheet() = 0;
    virtual void changeSheetChanged() = 0;
    virtual void endChangeSheet() = 0;
};

// A key and its modifiers as this system writes them in menus: "Ctrl+Shift+S", "F12", "Alt+F4". The
// menu bar shows shortcuts so, and the window shows the same text.
std::string menuKeyDisplayText(const VLDMenuRecord& record);

// The change sheet of the menu keys window: edits a copy of one item's record; Change records the copy
// (asking first when another item uses the key), Cancel drops it.
class VLDChangeMenuKeys {
public:
    // The modifier boxes' flags.
    static constexpr std::uint64_t kCommandFlag = 0x100000;
    static constexpr std::uint64_t kShiftFlag = 0x20000;
    static constexpr std::uint64_t kControlFlag = 0x40000;
    static constexpr std::uint64_t kOptionFlag = 0x80000;
    // The function keys a typed "F" and number may name.
    static constexpr int kLastTypedFunctionKey = 34;

    // The controls as the last sync left them; the face writes the field texts back as they are typed.
    struct SheetState {
        std::string fullPath;
        std::string title;
        std::string key;
        bool command = false;
        bool shift = false;
        bool control = false;
        bool option = false;
        // The key field and the four boxes; shift alone is off for a key without letters.
        bool keysEnabled = true;
        bool shiftEnabled = true;
        bool changeEnabled = false;
    };

    explicit VLDChangeMenuKeys(VLDMenuKeysPanel& panel) : host(panel) {}

    // The record becomes the target, a copy of it the edited record; the sheet shows.
    void runChangeMenuKeysWithParentWindow(VLDMenuRecord& record);
    bool running() const { return edited != nullptr; }
    const VLDMenuRecord* editedRecord() const { return edited.get(); }
    const SheetState& sheetState() const { return state; }

    // The field texts as typed; read by the next action.
    void setTitleText(std::string text) { state.title = std::move(text); }
    void setKeyText(std::string text) { state.key = std::move(text); }

    void syncChangeMenuKeysPanel();
    void readTextStrings();
    // The title or key field changed while typing.
    void controlTextDidChange();
    void titleChangeMenuKeysTextAction();
    void keyEquivalentChangeMenuKeysTextAction();
    void shiftChangeMenuKeysButton(bool on);
    void commandChangeMenuKeysButton(bool on);
    void controlChangeMenuKeysButton(bool on);
    void alternateChangeMenuKeysButton(bool on);
    void cancelChangeMenuKeysButton();
    void changeChangeMenuKeysButton();

private:
    void syncFullMenuPath();
    void syncKeyModifier();
    void syncTitle();
    void syncChangeButtonEnable();
    // A modifier box: the mask held before reading, with the box's flag set or cleared.
    void modifierBox(std::uint64_t flag, bool on);
    void applyChangesAndExit();
    void endSheet();

    VLDMenuKeysPanel& host;
    platform::Ref<VLDMenuRecord> edited;
    platform::Ref<VLDMenuRecord> target;
    SheetState state;
};

// The menu keys window: the whole main menu as an outline of the effective set with each item's title
// and key; Change edits an item (in the change sheet), Clear gives one item back its factory title and
// key, Reset all of them, Save and Load write and read the user's changes as a menu keys file. Every
// change is applied to the menus and stored under "MenuKeys.Tobrenn" at once. One shared controller;
// main thread only.
class VLDMenuKeysPanel {
public:
    static VLDMenuKeysPanel& sharedVLDMenuKeysPanel();
    static bool sharedPanelVisible();
    // The factory set becomes the menus as they are now; the effective set the factory set with the
    // user's over it.
    static void loadFactoryMenuKeys();

    VLDMenuKeysPanel();
    ~VLDMenuKeysPanel();

    void setWindowView(VLDMenuKeysWindowView* view);
    bool windowHasLoaded() const { return loaded; }

    // The menu command: closes the window when it shows, shows it otherwise.
    void menuKeysAction();
    void showWindow();
    void cancelMenuKeysAction();

    // ---- The outline's data: the effective set's top records are the root's children.
    enum class TextStyle { plain, locked, changed };
    static std::size_t numberOfChildrenOfItem(const VLDMenuRecord* item);
    static bool isItemExpandable(const VLDMenuRecord* item);
    // A child index outside the list answers an empty record, kept for the run.
    static VLDMenuRecord* childOfItem(std::size_t index, const VLDMenuRecord* item);
    static std::string nameColumnValue(const VLDMenuRecord& record);
    static std::string commandColumnValue(const VLDMenuRecord& record);
    static TextStyle textStyle(const VLDMenuRecord& record);

    bool shouldSelectItem(const VLDMenuRecord* record) const { return record && record->changeAllowed(); }
    // The outline's selection changed (null: none).
    void outlineViewSelectionDidChange(VLDMenuRecord* record);
    VLDMenuRecord* selectedRecord() const { return selected.get(); }

    // ---- Buttons
    void syncMenuKeysPanel();
    bool clearEnabled() const { return clearOn; }
    bool changeEnabled() const { return changeOn; }
    bool saveEnabled() const { return saveOn; }
    bool resetEnabled() const { return resetOn; }

    // Asks first; then every item goes back to its factory title and key.
    void resetAllMenuKeysAction();
    void clearMenuKeysAction();
    void executeClearWithRecord(VLDMenuRecord& record);
    void saveMenuKeysAction();
    void loadMenuKeysAction();
    // A menu keys file's list becomes the user set; false (and nothing changed) unless it is a
    // dictionary.
    bool loadMenuKeysList(const platform::PlistValue& list);
    void changeMenuKeysAction();
    // A double click on a row.
    void doubleClickMenuKeys() { changeMenuKeysAction(); }
    void refreshOutlineView();

    VLDChangeMenuKeys& changeSheet();
    VLDMenuKeysWindowView* windowView() const { return view; }
    // Stores the user set's stored form (an empty dictionary when emptyWhenNone and there is none; else
    // the key is removed).
    static void storeUserMenuKeys(bool emptyWhenNone);

private:
    VLDMenuKeysWindowView* view = nullptr;
    std::unique_ptr<VLDChangeMenuKeys> change;
    // Held: a rebuilt effective set must not leave the window pointing into the old one.
    platform::Ref<VLDMenuRecord> selected;
    bool loaded = false;
    bool shown = false;
    bool clearOn = false;
    bool changeOn = false;
    bool saveOn = false;
    bool resetOn = false;
};
