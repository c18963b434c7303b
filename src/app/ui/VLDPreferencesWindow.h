#pragma once

#include "app/VLDPreferencesPanel.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QToolButton;
class VLDShellActionRouter;
class VLDUIThemeSheet;

// The host area of the preferences window: a tinted border behind a hosted panel, or the caution text
// (one text field, made on first need and kept) while none is hosted.
class VLDPrefGrabView : public QWidget {
public:
    explicit VLDPrefGrabView(QWidget* parent);
    void setHavePanel(bool have);
    bool havePanel() const { return havePanelYN; }
    QLabel* clueTextView() const { return clueText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool havePanelYN = false;
    QLabel* clueText = nullptr;
};

// The second button strip of the preferences window: its greys are darker while the window is the
// application's main (active) window.
class VLDPrefSecondToolbar : public QWidget {
public:
    explicit VLDPrefSecondToolbar(QWidget* parent);
    // The fill and stroke greys the strip draws with now, 0 to 255.
    std::pair<int, int> greys() const;
    // Whether the window is main, as the strip was last told; the window tells it on every change.
    void setWindowIsMain(bool main);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool windowIsMain = false;
};

// The preferences window: the toolbar of the fifteen panel items, the second strip with the sheet and
// reset buttons, the host area on the left and the options and the copy and paste order on the right. A
// hosted panel's window is taken into the host area with a button to detach it.
class VLDPreferencesWindow : public QWidget, public VLDPreferencesWindowView {
public:
    explicit VLDPreferencesWindow(VLDPreferencesPanel& controller);
    ~VLDPreferencesWindow() override;

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;
    void embedHostedPanel(VLDPanel& panel) override;
    void releaseHostedPanel(VLDPanel& panel) override;
    std::optional<platform::Size> panelWindowSize(const VLDPanel& panel) const override;

    QToolBar* toolbar() const { return prefToolbar; }
    VLDPrefGrabView* grabView() const { return prefGrabView; }
    VLDPrefSecondToolbar* secondToolbar() const { return strip; }
    QPushButton* detachButton() const { return detach; }
    QPushButton* cursorsButton() const { return cursors; }
    QPushButton* trackpadButton() const { return trackpad; }
    QPushButton* themeButton() const { return theme; }
    QPushButton* textBubblesButton() const { return textBubbles; }
    QToolButton* otherPanelsButton() const { return otherPanels; }
    QComboBox* nameDefaultsComboBox() const { return nameDefaults; }
    QPushButton* saveToNamedButton() const { return saveToNamed; }
    QPushButton* setFromNamedButton() const { return setFromNamed; }
    QPushButton* clearNamedButton() const { return clearNamed; }
    QPushButton* applyAsDefaultButton() const { return applyAsDefault; }
    VLDUIThemeSheet* uiThemeSheet() const { return themeSheet; }
    QComboBox* newDrawingsPopupButton() const { return newDrawingsPopup; }
    QSpinBox* toolTipSecondsText() const { return toolTipSeconds; }
    QSpinBox* copyDPIText() const { return copyDPI; }
    QCheckBox* copyIncludeButton(int type) const { return copyInclude[type]; }
    QCheckBox* pasteAcceptButton(int type) const { return pasteAccept[type]; }
    QSpinBox* copyOrderText(int type) const { return copyOrder[type]; }
    QSpinBox* pasteOrderText(int type) const { return pasteOrder[type]; }
    // The widget a panel's window is, whether the framework made it or the panel is its own window.
    static QWidget* widgetOfPanel(const VLDPanel& panel);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildToolbar();
    void buildStrip();
    QWidget* buildOptions();
    QWidget* buildCopyPaste();
    QWidget* buildNamedSets();
    void showNamedSets();
    void layOutBody();
    void placeHostedPanel();

    VLDPreferencesPanel& owner;
    QToolBar* prefToolbar = nullptr;
    VLDPrefSecondToolbar* strip = nullptr;
    QWidget* body = nullptr;
    VLDPrefGrabView* prefGrabView = nullptr;
    QPushButton* detach = nullptr;
    QScrollArea* rightColumn = nullptr;
    QPushButton* cursors = nullptr;
    QPushButton* trackpad = nullptr;
    QPushButton* theme = nullptr;
    QPushButton* textBubbles = nullptr;
    QToolButton* otherPanels = nullptr;
    QComboBox* nameDefaults = nullptr;
    QPushButton* saveToNamed = nullptr;
    QPushButton* setFromNamed = nullptr;
    QPushButton* clearNamed = nullptr;
    QPushButton* applyAsDefault = nullptr;
    VLDUIThemeSheet* themeSheet = nullptr;
    QPushButton* restoreAll = nullptr;
    QComboBox* circlesAndSquaresPopup = nullptr;
    QComboBox* groupEditPopup = nullptr;
    QComboBox* doubleClickPopup = nullptr;
    QComboBox* newDrawingsPopup = nullptr;
    QToolButton* positionButton = nullptr;
    QMenu* positionMenu = nullptr;
    QPushButton* newDrawingsSet = nullptr;
    QComboBox* moveImagePopup = nullptr;
    QComboBox* colorListPopup = nullptr;
    QComboBox* svgPixelsPopup = nullptr;
    QComboBox* reverseCompatiblePopup = nullptr;
    QSpinBox* toolTipSeconds = nullptr;
    std::array<QCheckBox*, VLDPreferencesPanel::kCopyPasteTypeCount> copyInclude{};
    std::array<QCheckBox*, VLDPreferencesPanel::kCopyPasteTypeCount> pasteAccept{};
    std::array<QSpinBox*, VLDPreferencesPanel::kCopyPasteTypeCount> copyOrder{};
    std::array<QSpinBox*, VLDPreferencesPanel::kCopyPasteTypeCount> pasteOrder{};
    QSpinBox* copyDPI = nullptr;
    // The hosted panel's widget and the window flags it had before it was taken in.
    QWidget* embedded = nullptr;
    Qt::WindowFlags embeddedFlags;
    bool syncing = false;
    bool askingToolTip = false;
};

// Makes the preferences window and the placeholder panels' windows through the palettes' window factory,
// shows the cursor and trackpad sheets, and handles the Preferences… menu command.
void installPreferencesWindow(VLDShellActionRouter& router);
// The tool-tip delay the user chose, read once at start: the application's style shows tips after it
// (seconds above 1), else after the style's own delay.
void installToolTipDelay(std::uint64_t seconds);
