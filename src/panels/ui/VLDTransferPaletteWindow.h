#pragma once

#include "panels/ui/VLDPanelWindow.h"

#include "panels/VLDTransferPalette.h"

#include <functional>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

// The transfer palette's window: the target pop-up with the inspection modes and the target's name, the
// use-instructions box, and two tabs: what travels (the whole graphic or the attributes), and how a
// whole graphic is placed, the second veiled while only attributes travel.
class VLDTransferPaletteWindow : public VLDPanelWindow {
public:
    explicit VLDTransferPaletteWindow(VLDTransferPalette& palette);

    QPushButton* containerTargetTransferPopup() const { return targetPopup; }
    QMenu* containerTargetMenu() const { return targetMenu; }
    QLabel* graphicTargetTransferTextField() const { return targetName; }
    QComboBox* positionTransferPopup() const { return position; }
    QTabWidget* transferPaletteTabview() const { return tabs; }

protected:
    void showPanelState() override;

private:
    using TitleAction = std::function<void(VLDTransferPalette&, std::string_view)>;
    using BoxAction = std::function<void(VLDTransferPalette&, bool)>;
    QComboBox* namePopUp(const std::vector<std::string>& names, TitleAction action);
    QCheckBox* scopeBox(const char* title, BoxAction action);
    void rebuildTargetMenu();

    VLDTransferPalette& palette;
    QPushButton* targetPopup;
    QMenu* targetMenu;
    QLabel* targetName;
    QCheckBox* useInstructions;
    QTabWidget* tabs;
    QComboBox* reference;
    QComboBox* position;
    QComboBox* size;
    QComboBox* format;
    QComboBox* interaction;
    QCheckBox* graphicScope;
    QCheckBox* colorAndStyle;
    QCheckBox* fillColor;
    QCheckBox* lineStyle;
    QCheckBox* gradient;
    QCheckBox* pattern;
    QCheckBox* hatch;
    QCheckBox* dashes;
    QCheckBox* crossOver;
    QCheckBox* arrows;
    QCheckBox* brush;
    QCheckBox* shadow;
    QCheckBox* annotation;
    QCheckBox* dimension;
};
