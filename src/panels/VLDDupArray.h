#pragma once

#include "document/VLDDupArrayValues.h"

#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentView;
class VLDLayer;

// What the duplicate-array sheet tells the application above it.
class VLDDupArrayHooks {
public:
    virtual ~VLDDupArrayHooks() = default;
    // A duplication ran: a copy of the settings with the tab performed, and that tab's label.
    virtual void didDuplicate(const VLDDupArrayValues& last, const std::string& tabLabel) = 0;
    // A press of Duplicate empties the last duplication before anything runs.
    virtual void clearLastDuplicate() = 0;
    // A refusal the user must read.
    virtual void showMessage(const std::string& message) = 0;
};

// The "Duplicate Array" sheet of a drawing window, without its controls: it edits the drawing's
// duplicate-array settings, shows them in the drawing's display formats, hands the duplication to the
// drawing view and keeps the settings (files, defaults, the drawing). The screen layer shows state()
// and sends the actions. Main thread only.
class VLDDupArray {
public:
    // The largest settings file read, and the smallest that can hold the settings at all.
    static constexpr std::uintmax_t kLargestSettingsFile = 649999;
    static constexpr std::uintmax_t kSmallestSettingsFile = 201;

    struct LayerItem {
        std::string title;
        bool enabled = true;
    };
    // What the controls show after the last sync.
    struct SheetState {
        std::int64_t tab = 0;
        bool duplicateEnabled = true;
        bool arrayX = false, arrayY = false;
        std::string arrayXCopies, arrayYCopies, arrayXOffset, arrayYOffset;
        std::string polarCopies, polarRadius, polarStart, polarStep, polarXCenter, polarYCenter;
        bool polarSpin = false, polarRelative = false;
        std::string linearCopies, linearScale, linearXOffset, linearYOffset, linearRotation;
        std::vector<LayerItem> layerItems;
        std::int64_t layerSelected = -1;
        bool layerPopupEnabled = false;
        bool allLayersEnabled = false, onLayersEnabled = false, selectedLayerEnabled = false;
        std::int32_t layerChoice = VLDDupArrayValues::kToSelectedLayer;
        std::string layersMessage;
        bool saveWithDrawing = false;
    };

    // Null hooks: nothing is told.
    VLDDupArray(VLDDocument& document, VLDDocumentView& view,
                std::unique_ptr<VLDDupArrayHooks> hooks = nullptr);

    // The tab's label: the performed tab's becomes part of Repeat's menu name.
    static std::string tabLabel(std::int64_t tab);
    // Why a chosen settings file cannot be read; nothing when it can.
    static std::optional<std::string> settingsFileRefusal(const std::string& path);

    VLDDupArrayValues& dupArrayValues() const { return *values; }
    VLDDocument& drawing() const { return document; }
    const SheetState& state() const { return sheet; }
    std::int64_t lastNonManageTabIndex() const { return lastNonManageTab; }
    // The layer whose scale and units the sheet uses.
    VLDLayer* focusLayer() const;

    // Before each showing: the tab last used, synchronised against the current layers.
    void runDupArray();
    // A tab was chosen.
    void selectTab(std::int64_t tab);
    void syncDupArraySheet();
    // Opens the manual at the section of the tab shown.
    void helpDupArrayPanelAction() const;

    void arrayXCheckBoxAction(bool on);
    void arrayYCheckBoxAction(bool on);
    void arrayXCopiesTextFieldAction(std::string_view entry);
    void arrayYCopiesTextFieldAction(std::string_view entry);
    void arrayXOffsetTextFieldAction(std::string_view entry);
    void arrayYOffsetTextFieldAction(std::string_view entry);
    void polarCopiesTextFieldAction(std::string_view entry);
    void polarRadiusTextFieldAction(std::string_view entry);
    void polarStartAngleTextFieldAction(std::string_view entry);
    void polarStepAngleTextFieldAction(std::string_view entry);
    void polarXCenterTextFieldAction(std::string_view entry);
    void polarYCenterTextFieldAction(std::string_view entry);
    void polarSpinCheckboxAction(bool on);
    void polarRelativeCheckboxAction(bool on);
    void linearCopiesTextFieldAction(std::string_view entry);
    void linearXOffsetTextFieldAction(std::string_view entry);
    void linearYOffsetTextFieldAction(std::string_view entry);
    void linearScaleTextFieldAction(std::string_view entry);
    void linearRotationTextFieldAction(std::string_view entry);
    void layersDupButtonAction(std::int32_t choice);
    void layerDupPopupAction(std::int64_t index);
    void saveWithDrawingAction(bool on);

    // The Duplicate button: the shown tab's duplication, left for Repeat; the management tab beeps.
    void duplicateDuplicateAction();
    // Repeat: the duplication the given settings describe, the sheet's own settings put back afterwards.
    void performWithDupArrayValues(const VLDDupArrayValues& given);

    // Settings management; each answers the message of a failure, nothing on success.
    std::optional<std::string> saveToFile(const std::string& path);
    std::optional<std::string> readFromFile(const std::string& path);
    void setAsDefault();
    void restoreFactoryDefaults();

private:
    void syncTab(std::int64_t tab);
    void syncArrayDupArraySheet();
    void syncPolarDupArraySheet();
    void syncLinearDupArraySheet();
    void syncLayersDupArraySheet();
    void loadLayerGraphicPopup();
    // Each answers whether it ran.
    bool performArrayDup();
    bool performPolarDup();
    bool performLinearDup();
    bool performLayersDup();
    bool performTab(std::int64_t tab);
    // False, after telling the user, when copies of the selection would make too many graphics.
    bool withinGraphicsLimit(std::uint64_t copies) const;
    std::optional<double> typedLength(std::string_view entry, int axis) const;
    std::optional<double> typedDegrees(std::string_view entry) const;
    std::optional<std::int64_t> typedCount(std::string_view entry) const;
    // The settings with the tab last synchronised before the management tab.
    platform::PlistValue storedSettings() const;

    VLDDocument& document;
    VLDDocumentView& view;
    std::unique_ptr<VLDDupArrayHooks> hooks;
    platform::Ref<VLDDupArrayValues> values;
    std::int64_t lastNonManageTab = 0;
    SheetState sheet;
};
