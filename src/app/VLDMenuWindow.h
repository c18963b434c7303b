#pragma once

#include <cstdint>

class VLDDocument;
class VLDMenuView;

// The drawer edges a drawer reports.
inline constexpr std::int32_t kVLDDrawerEdgeLeft = 0;
inline constexpr std::int32_t kVLDDrawerEdgeRight = 2;
// Its states.
inline constexpr std::int32_t kVLDDrawerClosed = 0;
inline constexpr std::int32_t kVLDDrawerOpen = 2;

// A drawer of a drawing window, as the drawer commands of the menus see it.
class VLDMenuDrawer {
public:
    virtual ~VLDMenuDrawer() = default;
    virtual std::int32_t vldDrawerState() const = 0;
    virtual std::int32_t vldDrawerEdge() const = 0;
    virtual void vldOpenDrawerOnEdge(std::int32_t edge) = 0;
    virtual void vldCloseDrawer() = 0;
};

// What the menus of the application ask of the main drawing's window controller. The window layer
// implements it; tests use fakes. Main thread only.
class VLDMenuWindow {
public:
    virtual ~VLDMenuWindow() = default;

    // Whether the controller is a drawing window controller itself rather than a subclass of it: only
    // such a controller serves the menu commands that act on the main drawing.
    virtual bool isPlainDocumentController() const = 0;
    // The drawing and its view; null when there is none.
    virtual VLDDocument* document() const = 0;
    virtual VLDMenuView* graphicView() const = 0;

    // The toolbar: whether the window has one and shows it; showing or hiding it; its customisation.
    virtual bool hasToolbar() const = 0;
    virtual bool isToolbarVisible() const = 0;
    virtual void setToolbarVisible(bool visible) = 0;
    virtual void runToolbarCustomizationPalette() = 0;
    // The attribute bar: whether the window has its controller and shows it; refreshing it.
    virtual bool hasAttributeViewController() const = 0;
    virtual bool attributesBarVisible() const = 0;
    virtual void syncAttributesBar() = 0;
    // Show or hide the attribute bar, the rulers, as the drawing's page settings say.
    virtual void setAttributesBarOn() = 0;
    virtual void setRulerOn() = 0;
    // Titles and check marks of the window's menu items.
    virtual void fixMainMenu() = 0;

    // The drawers, and opening (or closing) them by the drawing's preferences.
    virtual VLDMenuDrawer* layersDrawer() const = 0;
    virtual VLDMenuDrawer* graphicDetailsDrawer() const = 0;
    virtual void openLayersDrawer() = 0;
    virtual void openGDetailsDrawer() = 0;
};
