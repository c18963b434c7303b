#pragma once

#include "app/VLDAppSettings.h"
#include "document/VLDNumerate.h"

#include "platform/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class VLDAppDelegate;
class VLDDocument;
class VLDGraphic;

// The application's numbering settings kept under "DefaultNumerate.Tobrenn": the default for new
// drawings.
class VLDAppNumerateSettings : public VLDAppSettingsObject {
public:
    const platform::Ref<VLDNumerate>& numerate() const { return settings; }
    void setNumerate(platform::Ref<VLDNumerate> value) { settings = std::move(value); }
    platform::PlistValue propertyListRepresentation() const override {
        return settings->propertyListRepresentation();
    }
    void loadPropertyListRepresentation(const platform::PlistValue& list) override {
        settings->loadPropertyListRepresentation(list);
    }

private:
    platform::Ref<VLDNumerate> settings = platform::make<VLDNumerate>();
};

// The application's default numbering settings; null while none is kept.
VLDNumerate* defaultNumerate(const VLDAppSettings& settings);

// What the numbering sheet shows on screen; the Qt layer installs it. Without one the sheet runs unseen
// and tests drive its actions directly.
class VLDNumerateView {
public:
    virtual ~VLDNumerateView() = default;
    virtual void showSheet() = 0;
    virtual void closeSheet() = 0;
    // The controls follow the sheet's state again.
    virtual void sheetChanged() = 0;
    // The texts standing in the four fields now, typed or not confirmed.
    virtual void readFields(std::string* prefix, std::string* suffix, std::string* first,
                            std::string* step) = 0;
};

// What a run hands the application: the settings before the run, to become the default for new
// drawings, and after it, to become the last run that Repeat offers.
class VLDNumerateRunHooks {
public:
    virtual ~VLDNumerateRunHooks() = default;
    virtual void recordDefault(const VLDNumerate& settings) = 0;
    virtual void didRun(const VLDNumerate& settings) = 0;
};

// The "Auto Numerate" sheet of a drawing window: edits the drawing's numbering settings and runs them.
// Every change goes into the drawing's settings at once; only a run makes them the application's
// default and the last run, which Repeat offers again. Main thread only.
class VLDNumeratePanel {
public:
    // The controls as the last sync left them.
    struct SheetState {
        VLDNumerate::Popup target, choice, sequence, reference;
        bool pageSequence = false;
        bool pageSequenceEnabled = true;
        bool updateFirstNumber = false;
        bool usePrefix = false;
        bool useSuffix = false;
        std::string prefix, suffix, firstNumber, stepNumber;
        bool renumberEnabled = true;
        bool numberHighlighted = false;
        bool renumberHighlighted = false;
    };
    using SelectionSource = std::function<std::vector<platform::Ref<VLDGraphic>>()>;

    // Null hooks: a run changes only the drawing.
    VLDNumeratePanel(VLDDocument& document, SelectionSource selection,
                     std::unique_ptr<VLDNumerateRunHooks> hooks);

    void setView(VLDNumerateView* sheetView) { view = sheetView; }
    const SheetState& sheetState() const { return state; }
    VLDNumerate& settings() const;

    void runNumerate();
    void syncNumeratePanel();

    // Pop-ups by the chosen item's title.
    void targetNumeratePopupAction(std::string_view title);
    void choiceNumeratePopupAction(std::string_view title);
    void sequenceNumeratePopupAction(std::string_view title);
    void referenceNumeratePopupAction(std::string_view title);
    // Check boxes by their new state.
    void prefixNumerateCheckboxAction(bool on);
    void suffixNumerateCheckboxAction(bool on);
    void updateFirstNumberAction(bool on);
    void pageSequenceNumerateAction(bool on);
    // Fields confirmed with Return.
    void prefixNumerateTextAction(std::string_view text);
    void suffixNumerateTextAction(std::string_view text);
    void firstNumberumerateTextAction(std::string_view text);
    void stepNumberumerateTextAction(std::string_view text);
    // Typing without confirming: the field shows text, the settings do not change yet.
    void typeInFields(std::string_view prefix, std::string_view suffix, std::string_view first,
                      std::string_view step);
    void numberNumerate();
    void renumberNumerate();
    void cancelNumberumerate();
    void helpNumeratePanelAction();

private:
    void setupNumeratePopups();
    void takeAffixes();
    void callNumerate();
    void readFields();

    VLDDocument& document;
    SelectionSource selection;
    std::unique_ptr<VLDNumerateRunHooks> hooks;
    VLDNumerateView* view = nullptr;
    SheetState state;
};

// What a run does for the application: the settings become the default for new drawings (used-once off)
// and are recorded under "DefaultNumerate.Tobrenn"; the settings after the run become the last run, which
// Repeat offers as "Auto Numerate" on the main drawing's selection.
std::unique_ptr<VLDNumerateRunHooks> applicationNumerateHooks(VLDAppDelegate& delegate);
// A sheet controller for the main drawing, whose selection it numbers, wired to the application.
std::unique_ptr<VLDNumeratePanel> makeMainDrawingNumeratePanel(VLDAppDelegate& delegate);
