#pragma once

#include "foundation/VLDDeferredPanelSync.h"
#include "window/VLDDrawer.h"

#include "platform/Color.h"
#include "platform/PlistValue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDLayer;
class VLDLayersConfiguration;
class VLDLayersDataSource;
class VLDLayersTableView;

// The request that has the layers drawer re-read the document, and the one that refreshes its rows.
inline constexpr std::string_view kSyncLayersDrawerRequest = "syncLayersDrawer";
inline constexpr std::string_view kRefreshLayersDrawerRequest = "refreshLayersDrawer";

// A pop-up button as the drawer sets it: its items (an empty title is a separator), which of them can
// be chosen, the title shown and whether the button can be used.
struct VLDDrawerPopup {
    struct Item {
        std::string title;
        bool enabled = true;
    };
    std::vector<Item> items;
    std::string selectedTitle;
    bool enabled = true;

    void setTitles(const std::vector<std::string>& titles);
    // Null when no item has the title.
    Item* itemWithTitle(std::string_view title);
    const Item* itemWithTitle(std::string_view title) const;
    bool itemEnabled(std::string_view title) const;
};

// A check box, slider or text field of the drawer.
struct VLDDrawerControl {
    bool enabled = true;
    bool on = false;
    double value = 0;
    std::string text;
};

// The layers drawer: the table of the document's layers and the controls that edit the selected layers
// (state, colour modification, hidden dimensions, colour space), the document's layer-select mode and
// active-above flag, adding, deleting and flattening layers, and named layer configurations. Its face
// shows the controls as they are set here and sends the user's choices to the actions. Colour
// modification and state changes are one undo step each, through layer-state records. Main thread only.
class VLDLayersDrawer : public VLDDrawer, public VLDDeferredSyncTarget {
public:
    // The widths the resize strip lets the drawer take.
    static constexpr double kMinimumWidth = 175;
    static constexpr double kMaximumWidth = 275;

    VLDLayersDrawer();
    ~VLDLayersDrawer() override;

    void setupDrawer(VLDDocumentWindowController* controller) override;
    void cleanControllerTriad() override;
    void clearLayersDrawer();
    void vldOpenDrawerOnEdge(std::uint64_t edge) override;
    void vldCloseDrawer() override;
    void resizeDrawer() override;
    // The width the resize strip gives for a drag of travel points from startWidth, within the limits;
    // the page layout takes it and the window is laid out again.
    static double clampedDrawerWidth(double startWidth, double travel);
    void resizeToWidth(double width);

    VLDLayersTableView& layersTableView() const { return *table; }
    VLDLayersDataSource& layersDataSource() const { return *dataSource; }

    // Synchronising
    void performDeferredSync(std::string_view selector) override;
    void syncLayersDrawer();
    void refreshLayersDrawer();
    void syncLayerStatePopupForSelectedLayers();
    void syncLayerSelectPopup();
    void syncLayerColorSpacePopup();
    void syncLayerColorModForSelectedLayers();
    void syncLayerDeleteButton();
    void buildLayerConfigurationPopup();
    void syncLayersConfigPopup();

    // The controls as the face shows them
    const VLDDrawerPopup& layerStatePopup() const { return statePopup; }
    const VLDDrawerPopup& layerSelectPopup() const { return selectPopup; }
    const VLDDrawerPopup& layerColorSpacePopup() const { return colorSpacePopup; }
    const VLDDrawerPopup& layerConfigPopup() const { return configPopup; }
    const VLDDrawerControl& layerColorModOnCheckBox() const { return colorModOn; }
    const VLDDrawerControl& layerOpacity() const { return opacity; }
    const VLDDrawerControl& layerTintFraction() const { return tintFraction; }
    const VLDDrawerControl& layerTintColorWell() const { return tintWell; }
    platform::Ref<const platform::Color> layerTintColor() const { return tintColor; }
    const VLDDrawerControl& layerHideDimensionsCheckBox() const { return hideDimensions; }
    const VLDDrawerControl& layerActiveAboveCheckBox() const { return activeAbove; }
    const VLDDrawerControl& layerDeleteButton() const { return deleteButton; }
    const VLDDrawerControl& layerConfigAddButton() const { return configAdd; }
    const VLDDrawerControl& layerConfigDeleteButton() const { return configDelete; }
    static std::string multipleSelectionLayersPopupStateName() { return "Multiple"; }

    // Actions
    void layerStatePopupButtonAction(const std::string& title);
    void layerSelectPopupButtonAction(const std::string& title);
    void layerActiveAboveAction();
    void layerHideDimensionsAction(bool on);
    void layerColorModOnAction(bool on);
    void layerOpacityAction(double value);
    void layerTintFractionAction(double value);
    void layerTintColorWellAction(const platform::Color& color);
    void layerColorSpaceAction(const std::string& title);
    void layerAddButton();
    void layerDeleteButtonAction();
    void layerFlattenButton();
    void layerConfigDeleteAction();
    void loadLayerConfig(const std::string& name);
    // The names of the document's configurations; stores a new one under a name.
    std::vector<std::string> currentDashNames() const;
    void addCurrentDashWithName(const std::string& name);

    // Forwarding
    void selectLayer(const VLDLayer* layer);
    void applyColorMod();

    // Asks the face to show the controls again after a sync.
    void setFaceHandler(std::function<void()> handler) { faceChanged = std::move(handler); }

private:
    // Records the states, lets apply change every selected layer, records again and registers the
    // restoring step under name.
    void changeSelectedLayers(std::string_view actionName, const std::function<void(VLDLayer&)>& apply);
    void restoreValuesForLayersWithNewRecordArray(const platform::PlistArray& newRecord,
                                                  const platform::PlistArray& oldRecord);
    void unflattenLayers(std::int32_t mode, const platform::Ref<VLDLayer>& layer);
    void reflattenLayers(std::int32_t mode, const platform::Ref<VLDLayer>& layer);
    void storeConfigurations(std::vector<platform::Ref<VLDLayersConfiguration>> configurations);
    void queueSync();
    void tellFace() const;

    platform::Ref<VLDLayersTableView> table;
    platform::Ref<VLDLayersDataSource> dataSource;
    VLDDrawerPopup statePopup;
    VLDDrawerPopup selectPopup;
    VLDDrawerPopup colorSpacePopup;
    VLDDrawerPopup configPopup;
    VLDDrawerControl colorModOn;
    VLDDrawerControl opacity;
    VLDDrawerControl tintFraction;
    VLDDrawerControl tintWell;
    platform::Ref<const platform::Color> tintColor;
    VLDDrawerControl hideDimensions;
    VLDDrawerControl activeAbove;
    VLDDrawerControl deleteButton;
    VLDDrawerControl configAdd;
    VLDDrawerControl configDelete;
    std::vector<platform::Ref<VLDLayersConfiguration>> currentLayersConfigs;
    bool refreshHoldOff = false;
    bool syncHoldOff = false;
    std::function<void()> faceChanged;
};
