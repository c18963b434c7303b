#pragma once

#include "platform/Object.h"

#include <memory>
#include <string>
#include <vector>

class VLDDocumentView;
class VLDFillet;
class VLDGraphic;
class VLDLayer;

// The recent-fillets menu as the fillet sheet sees it.
class VLDFilletSheetHooks {
public:
    virtual ~VLDFilletSheetHooks() = default;
    virtual std::vector<platform::Ref<const VLDFillet>> history() const = 0;
    virtual bool frozen() const = 0;
    virtual void remember(const VLDFillet& fillet) = 0;
};

// What the fillet sheet shows on screen; the Qt layer installs it. Without one the sheet runs unseen and
// tests drive its actions directly.
class VLDFilletView {
public:
    virtual ~VLDFilletView() = default;
    virtual void showSheet() = 0;
    virtual void closeSheet() = 0;
    // The controls follow the sheet's state again.
    virtual void sheetChanged() = 0;
    // The text standing in the radius field now, confirmed or not.
    virtual std::string radiusText() = 0;
};

// The Fillet… and Chamfer… sheet over a drawing window: the radius (or length) of the corner in the units
// of the layer the fillet goes to, the add-circles and add-to-menu boxes. OK applies the setting to the
// selection. The last fillet and chamfer settings are kept for the whole run. Main thread only.
class VLDFilletPanel {
public:
    struct SheetState {
        std::string title;
        std::string label;
        std::string okTitle;
        std::string radius;
        bool addCircles = false;
        bool addCirclesEnabled = true;
        bool addToMenu = false;
        bool addToMenuEnabled = true;
    };
    // Null hooks: no history, not frozen, nothing remembered.
    VLDFilletPanel(VLDDocumentView& view, std::unique_ptr<VLDFilletSheetHooks> recent);
    ~VLDFilletPanel();
    VLDFilletPanel(const VLDFilletPanel&) = delete;
    VLDFilletPanel& operator=(const VLDFilletPanel&) = delete;

    // Forgets the settings kept for the run, as a new run would: the next sheet starts from the history.
    static void forgetRunState();

    void setView(VLDFilletView* sheetView) { view = sheetView; }

    // Start the sheet for a fillet or a chamfer from the remembered settings; false (with a beep) and no
    // sheet while nothing is selected.
    bool runFilletSheet();
    bool runChamferSheet();

    // The setting the sheet stands at; null before the first run.
    const platform::Ref<const VLDFillet>& setting() const;
    const SheetState& state() const { return sheet; }

    // Actions.
    void okFilletAction();
    void cancelFilletAction();
    // Opens the manual at fillets and chamfers.
    static void filletHelpAction();
    void radiusFilletTextFieldAction();
    void addToMenuFilletAction();
    void addCirclesFilletAction();

    // Writes the state from the setting: labels by type, the radius in the units of the first action
    // graphic's layer.
    void syncFilletSheet();
    // Reads the radius field in that layer's units; an entry that reads as nothing or lies within 0.005
    // of the setting leaves it as it is.
    void readCurrentRadii();

private:
    bool runSheetOfType(int type);
    VLDLayer* scaleLayer() const;
    void endSheet();

    VLDDocumentView& documentView;
    std::unique_ptr<VLDFilletSheetHooks> recentFillets;
    VLDFilletView* view = nullptr;
    std::vector<platform::Ref<VLDGraphic>> actionGraphics;
    SheetState sheet;
    bool observing = false;
};
