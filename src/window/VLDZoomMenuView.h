#pragma once

#include "platform/Color.h"
#include "platform/Menu.h"
#include "platform/Object.h"
#include "platform/View.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VLDDocument;
class VLDDocumentView;
class VLDDocumentWindowController;
class VLDLayer;
class VLDZoomMenuController;

// Codes of the zoom menu's entries.
inline constexpr std::int64_t kZoomSelection25 = 1116;
inline constexpr std::int64_t kZoomSelection100 = 1119;
inline constexpr std::int64_t kZoomSelection800 = 1125;
inline constexpr std::int64_t kZoomSelectionCalibrate = 1126;
inline constexpr std::int64_t kZoomSelectionDocument = 1127;
inline constexpr std::int64_t kZoomSelectionSelection = 1128;
inline constexpr std::int64_t kZoomSelectionDrag = 1129;
inline constexpr std::int64_t kZoomSelectionZoomTools = 1130;
inline constexpr std::int64_t kZoomSelectionCurrent = 1131;
inline constexpr std::int64_t kZoomSelectionDivider = 1132;

// Tags of the bar's menu items: the one a pop-up shows as its title, any other, the "Layers" item.
inline constexpr std::int64_t kZoomBarTitleItemTag = 29;
inline constexpr std::int64_t kZoomBarOtherItemTag = 30;
inline constexpr std::int64_t kZoomBarLayersItemTag = 31;

// The bar at the bottom left of a drawing window with the zoom pop-up and the layer pop-up. It builds
// both menus; the controller answers their actions. Its face shows the two pop-ups over the view's frame.
class VLDZoomMenuView : public platform::View {
public:
    // A listed percent counts as the zoom when the zoom lies within this many points of it.
    static constexpr double kZoomMatchTolerance = 2;
    // The bar's width when no drawer is open on the left.
    static constexpr double kBarWidth = 200;

    bool isFlipped() const override { return true; }
    void setController(VLDDocumentWindowController* controller, VLDDocument* document, VLDDocumentView* view,
                       VLDZoomMenuController* zoomMenuController);
    void cleanControllerTriad();
    void initBorderPath();
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void setWindowIsMain(bool isMain);
    bool windowIsMain() const { return isMain; }
    void setZoomWasCalibrated(bool calibrated) { zoomWasCalibrated = calibrated; }
    void setCalibratedZoom(double percent) { calibratedZoom = percent; }
    bool wasCalibrated() const { return zoomWasCalibrated; }

    // The two pop-ups' menus; the item tagged kZoomBarTitleItemTag is the one shown as the title.
    const platform::Ref<platform::Menu>& zoomMenu() const { return zoomItems; }
    const platform::Ref<platform::Menu>& layerMenu() const {
        ensureLayersPopUpMenu();
        return layerItems;
    }
    // The title each pop-up shows: its selected item's; empty when none is selected.
    std::string zoomMenuTitle() const;
    std::string layerMenuTitle() const;
    // Whether the item's title shows in the calibrated blue; in the off-layer colour.
    bool showsCalibratedColor(const platform::MenuItem& item) const;
    bool showsOffLayerColor(const platform::MenuItem& item) const;

    // Zoom names and percents by code; an unknown code has no name and 0 percent.
    static std::optional<std::string> zoomSelectionName(std::int64_t code, bool localize);
    // The code of the first matching name; 100 % when none matches.
    static std::int64_t zoomSelectionFromName(std::string_view name, bool localize);
    static const std::vector<std::string>& zoomSelectionStrings();
    static double percentZoomSelection(std::int64_t code);

    // Null for a code that makes no item.
    platform::Ref<platform::MenuItem> zoomSelectionMenuItem(std::int64_t code, double currentZoomPercent,
                                                            double checkLimit);
    void buildZoomPopUpMenu();
    // The layer menu is rebuilt when next read: a command making layer after layer active asks for it at
    // each switch, and each build lists every layer.
    void buildLayersPopUpMenu();
    // Just before the layer menu opens: "Various" goes, the "Layers" item shows the drawer's state, and
    // while watching the selection the active layer is shown.
    void layersMenuPoppingUp();
    // Tells the face that a menu was rebuilt or the bar moved.
    void setChangeHandler(std::function<void()> handler) { changed = std::move(handler); }
    void tellFace() const {
        if (changed)
            changed();
    }

private:
    void ensureLayersPopUpMenu() const;
    void rebuildLayersPopUpMenu();
    platform::Ref<platform::MenuItem> nuLayerMenuItem();
    platform::Ref<platform::MenuItem> layersDrawerMenuItem();
    void buildSimpleLayerPopupMenu();
    platform::Ref<platform::MenuItem> layerItemWithLayer(VLDLayer& layer);
    platform::Ref<platform::MenuItem> enabledActionsMenuItem();
    platform::Ref<platform::MenuItem>
    layerNamesMenuItem(const std::string& title, const std::vector<platform::Ref<VLDLayer>>& layers,
                       void (VLDZoomMenuController::*action)(const std::string&));
    void buildFullLayerPopupMenuWithLayers(const std::vector<platform::Ref<VLDLayer>>& layers,
                                           VLDLayer* targetLayer);

    VLDDocumentWindowController* controller = nullptr;
    VLDDocument* document = nullptr;
    VLDDocumentView* view = nullptr;
    VLDZoomMenuController* zoomMenuController = nullptr;
    platform::Ref<platform::Menu> zoomItems = platform::make<platform::Menu>();
    platform::Ref<platform::Menu> layerItems = platform::make<platform::Menu>();
    bool isMain = false;
    bool zoomWasCalibrated = false;
    double calibratedZoom = 0;
    platform::Rect borderLine;
    std::function<void()> changed;
    // Items drawn in the calibrated blue and in the off-layer colour.
    std::vector<const platform::MenuItem*> calibratedItems;
    std::vector<const platform::MenuItem*> offLayerItems;
    bool layersStale = false;
};
