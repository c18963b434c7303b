#pragma once

#include "panels/VLDPagesPanel.h"

#include "platform/Object.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QStackedWidget;
class VLDPagesView;

// The page layout panel's floating window: the page background (a colour or a checkerboard) and whether
// it prints, the canvas band's margin and colours, pages across and down with the page and total sizes,
// the numbering, page-break, ruler and attribute-bar switches, and the pages miniature. Each control
// passes the user's edit to the panel's action; a sync writes the controls without passing anything back.
class VLDPagesPanelWindow : public QWidget, public VLDPagesPanel {
public:
    explicit VLDPagesPanelWindow(QWidget* parent = nullptr);
    ~VLDPagesPanelWindow() override;

    bool isPanelVisible() const override { return isVisible(); }
    void orderFrontPanel() override;
    void closePanel() override { hide(); }

    QComboBox* backgroundPopup() const { return background; }
    QLineEdit* pagesAcrossField() const { return across; }
    QLineEdit* pagesDownField() const { return down; }
    QLineEdit* canvasMarginTextField() const { return margin; }
    QLineEdit* sizeCheckerTextField() const { return checkerSize; }
    QLabel* pageWidthField() const { return pageWidth; }
    QLabel* pageHeightField() const { return pageHeight; }
    QCheckBox* pagesNumberAcrossFirstBox() const { return acrossFirst; }
    QCheckBox* pagesShowBreaksBox() const { return breaks; }
    QPushButton* canvasColorWell() const { return canvasWell; }
    QPushButton* canvasBorderColorWell() const { return borderWell; }
    QPushButton* useCurrentButton() const { return useCurrent; }
    VLDPagesView& pagesView() const { return *miniature; }

protected:
    void showPanelState(const VLDPagesPanelState& state) override;
    void redrawPagesView() override;

private:
    void buildControls();
    void connectControls();
    // A colour button that opens the colour dialog and passes the chosen colour to action.
    void connectWell(QPushButton* well, void (VLDPagesPanel::*action)(const platform::Color&));

    QComboBox* background;
    QStackedWidget* backgroundHost;
    QPushButton* backgroundWell;
    QCheckBox* printBackground;
    QPushButton* aCheckerWell;
    QPushButton* bCheckerWell;
    QLineEdit* checkerSize;
    QSlider* checkerSlider;
    QPushButton* canvasWell;
    QPushButton* borderWell;
    QLineEdit* margin;
    QLineEdit* across;
    QLineEdit* down;
    QLabel* pageWidth;
    QLabel* pageHeight;
    QLabel* totalWidth;
    QLabel* totalHeight;
    QCheckBox* acrossFirst;
    QCheckBox* breaks;
    QCheckBox* rulers;
    QCheckBox* attributesBar;
    QPushButton* useCurrent;
    QPushButton* help;
    QWidget* miniatureHost = nullptr;
    platform::Ref<VLDPagesView> miniature;
    // Set while a sync writes the controls, whose change signals are then not the user's.
    bool syncing = false;
};
