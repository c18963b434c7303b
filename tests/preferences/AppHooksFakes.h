/*
 * Answers the application hooks from public fields that a test can set beforehand and inspect
 * afterwards. Several setters feed their getters, so code under test reads back what it wrote;
 * others just log or count what they were given. Application states live in one dictionary, while
 * recorded panel states go to a separate list and do not change what storedPanelStates returns.
 */
#pragma once

// A stand-in for the application's services, for tests of the floors below it: application states kept in
// memory, the look, pointer settings and main window a test sets. Installed while it lives; the hooks
// installed before come back when it goes.

#include "document/VLDDisplayDetails.h"
#include "preferences/VLDAppHooks.h"
#include "preferences/VLDCursorSettings.h"
#include "preferences/VLDTrackpadSettings.h"

#include "platform/PlistValue.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class FakeAppHooks : public VLDAppHooks {
public:
    // The hooks in place are remembered before this object replaces them. The member previous is
    // declared last, so the other fields are already initialised when it is read, and the object
    // is complete when it is installed.
    FakeAppHooks() : previous(appHooks()) { installAppHooks(this); }
    // Puts back whatever was installed at construction. Nested fakes must therefore go in the
    // reverse order of their creation; otherwise a later destructor would reinstall one that no
    // longer exists.
    ~FakeAppHooks() override { installAppHooks(previous); }
    // A copy would carry the same previous pointer, and its destructor would put the old hooks
    // back while the original is still in use.
    FakeAppHooks(const FakeAppHooks&) = delete;
    FakeAppHooks& operator=(const FakeAppHooks&) = delete;

    platform::PlistValue appStateObjectForKey(std::string_view key) const override {
        return states.value(key);
    }
    void recordAppState(const platform::PlistValue& value, std::string_view key) override {
        // A null value deletes the entry instead of storing a null under the key.
        if (value.isNull())
            states.remove(key);
        else
            states.set(std::string(key), value);
    }
    platform::PlistValue storedPanelStates() const override { return panelStates; }
    // Only counts the request; panelStates keeps what the test put there.
    void recordPanelStates() override { ++panelStateRecords; }
    platform::Ref<const VLDUserInterfaceTheme> userInterfaceTheme() const override { return theme; }
    std::int32_t paletteTheme() const override { return look; }
    platform::Ref<VLDCursorSettings> cursorSettings() const override { return cursors; }
    platform::Ref<VLDTrackpadSettings> trackpadSettings() const override { return trackpad; }
    bool showNamesMyMenu() const override { return showNames; }
    VLDDocumentController* mainWindowDocumentController() const override { return mainController; }
    bool flowAround() const override { return flow; }
    void setFlowAround(bool on) override { flow = on; }
    bool tabsOnScreen() const override { return tabs; }
    void setTabsOnScreen(bool on) override { tabs = on; }
    // Keeps the last setting for each key, so a repeated call overwrites the earlier one.
    void setNewDocumentSnap(std::string_view key, bool on) override {
        newDocumentSnaps[std::string(key)] = on;
    }
    void recordPanelState(const platform::PlistValue& value, std::string_view key) override {
        panelStateEntries.emplace_back(std::string(key), value);
    }
    std::int32_t distributeAlongOrder() const override { return alongOrder; }
    std::int32_t distributeAlongOrient() const override { return alongOrient; }
    std::int32_t textTableSeparator() const override { return separator; }
    // Follows the current separator code. The initial 2 gives a tab alone, while 0 and other codes
    // without a case of their own give a tab and a space.
    std::string textTableSeparatorString() const override {
        switch (separator) {
        case 1:
            return ",";
        case 2:
            return "\t";
        case 4:
            return " ";
        case 3:
            return ",\t";
        case 5:
            return ", ";
        default:
            return "\t ";
        }
    }
    void setAndUpdateTextTableSeparator(std::int32_t value) override { separator = value; }
    void setVLDDisplayDetails(const VLDDisplayDetails& details) override {
        // Keeps the property list form and not the object, so the test can look at it after the
        // caller's details are gone. Just the latest is held; the counter tells how often it was
        // set.
        displayDetails = details.propertyListRepresentation();
        ++displayDetailsCount;
    }
    void setPinGridRefPosition(std::int32_t pin) override { pinPosition = pin; }
    std::int32_t arcReport() const override { return arcReportCode; }
    void setArcReport(std::int32_t code) override { arcReportCode = code; }
    std::optional<platform::Date> nextWarnLibNoUndoDeleteDate() const override { return nextWarnDate; }
    void setNextWarnLibNoUndoDeleteDate(std::optional<platform::Date> date) override { nextWarnDate = date; }
    // Logs the configuration and also files it as an application state, wrapped in a dictionary
    // with one entry, so code that reads "OpenPalettesInfo" finds it. It reports success in every
    // case.
    bool makeDefaultLibrary(const platform::PlistValue& configuration) override {
        defaultLibraries.push_back(configuration);
        recordAppState(platform::PlistValue::dictionary({{"DefaultLibraryConfig", configuration}}),
                       "OpenPalettesInfo");
        return true;
    }
    std::optional<std::string> libButtonsIconPath() const override { return iconPath; }
    // Calling the setter also logs a panel state, whereas a test that assigns iconPath directly
    // leaves the log untouched. The colour list path works the same way.
    void setLibButtonsIconPath(const std::string& path) override {
        iconPath = path;
        recordPanelState(platform::PlistValue::string(path), "LibButtonsIconPath");
    }
    std::optional<std::string> colorListPath() const override { return colorList; }
    void setColorListPath(const std::string& path) override {
        colorList = path;
        recordPanelState(platform::PlistValue::string(path), "ColorListPath");
    }

    platform::PlistDictionary states;
    platform::PlistValue panelStates;
    int panelStateRecords = 0;
    platform::Ref<const VLDUserInterfaceTheme> theme = VLDUserInterfaceTheme::factoryUserInterfaceTheme();
    std::int32_t look = kPaletteThemeFlat;
    // Each fake makes its own cursor and trackpad settings. The getters hand out references to
    // these same objects, so changes made through them are visible to the test.
    platform::Ref<VLDCursorSettings> cursors = platform::make<VLDCursorSettings>();
    platform::Ref<VLDTrackpadSettings> trackpad = platform::make<VLDTrackpadSettings>();
    bool showNames = true;
    // What the application was given for new drawings: the formats' property list, and the pin.
    platform::PlistValue displayDetails;
    int displayDetailsCount = 0;
    std::int32_t arcReportCode = 0;
    std::int32_t pinPosition = 0;
    // Not owned. It is null until a test sets it, and the controller must then outlive its use
    // through the hooks.
    VLDDocumentController* mainController = nullptr;
    bool flow = false;
    bool tabs = false;
    std::map<std::string, bool> newDocumentSnaps;
    std::int32_t alongOrder = kDistributeAlongNearest;
    std::int32_t alongOrient = kDistributeAlongOrientNone;
    std::int32_t separator = 2;
    std::optional<platform::Date> nextWarnDate;
    // Each configuration passed to makeDefaultLibrary, oldest first, repeats included.
    std::vector<platform::PlistValue> defaultLibraries;
    std::optional<std::string> iconPath;
    std::optional<std::string> colorList;
    // Each panel state recorded, in order.
    std::vector<std::pair<std::string, platform::PlistValue>> panelStateEntries;

private:
    // Not owned; the hooks it points to must still exist when this object is destroyed.
    VLDAppHooks* previous;
};
