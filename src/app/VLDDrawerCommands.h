#pragma once

#include <cstdint>

class VLDAppMenus;

// The menu commands that choose on which edge the layers drawer and the graphic details drawer open,
// open them, and show or hide the toolbar, attribute bar and rulers of the main drawing. Main thread
// only.
class VLDDrawerCommands {
public:
    explicit VLDDrawerCommands(VLDAppMenus& menus) : menus(menus) {}

    void drawersLeftLayers();
    void drawersRightLayers();
    void drawersAutoLayers();
    void drawersLeftGDetails();
    void drawersRightGDetails();
    void drawersAutoGDetails();
    // The main drawing opens or closes the drawer; the deferred sync queue is flushed in any case.
    void openLayers();
    void openGDetails();
    void openLayersDrawerMenuAction();
    void openGraphicDetailsDrawerMenuAction();

    // Window parts of the main drawing; nothing without one. Rulers and the attribute bar are page
    // settings and mark the drawing edited; the toolbar belongs to the window alone.
    void toggleDocToolbar();
    void toggleDocAttributeBar();
    void toggleRuler();
    void customizeToolbar();

private:
    enum class Drawer { layers, gDetails };
    void chooseEdge(Drawer drawer, std::int32_t preference);
    void chooseAuto(Drawer drawer);
    void recordPreferences();

    VLDAppMenus& menus;
};
