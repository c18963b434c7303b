#pragma once

#include "tools/VLDPaletteWindow.h"

#include "platform/Object.h"

#include <QWidget>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QColor;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QMouseEvent;
class QFormLayout;
class QPushButton;
class QSlider;
class VLDPanel;
class VLDPanelStates;
namespace platform {
class Color;
class View;
} // namespace platform

// The floating window of an attribute panel. It shows what the panel's refresh left in its state and
// passes each edit to the panel's action; while it writes its controls their signals are not the user's.
// Closing it closes the panel.
// Panel sliders move in hundredths of the panel's unit.
inline constexpr double kPanelSliderSteps = 100;
inline int panelSliderPosition(double value) {
    return static_cast<int>(std::lround(value * kPanelSliderSteps));
}

// Passes each finished edit of field that the user typed (not writing), read by the numeric-field reader,
// to action; a field with no digit in it (empty, or letters alone) is refused and refused runs, to show the
// kept value again.
void connectNumericField(QLineEdit* field, QObject* context, std::function<bool()> writing,
                         std::function<void(double)> action, std::function<void()> refused);

// Shows a numeric field and its slider: the text, the slider's range and value, and whether both can be used.
void showFieldWithSlider(QLineEdit* field, QSlider* slider, const std::string& text, bool enabled, double low,
                         double high, double value);
// The same for a panel state's field record (text, enabled, low, high, value).
template <class Field> void showFieldWithSlider(QLineEdit* field, QSlider* slider, const Field& shown) {
    showFieldWithSlider(field, slider, shown.text, shown.enabled, shown.low, shown.high, shown.value);
}

class VLDPanelWindow : public QWidget, public VLDPaletteWindow {
public:
    explicit VLDPanelWindow(VLDPanel& panel);

    platform::Rect frame() const override;
    void setFrame(const platform::Rect& frame, bool display) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    bool isKeyWindow() const override { return isActiveWindow(); }
    void orderFront() override;
    void orderOut() override { hide(); }
    void controlsDidChange() override;

protected:
    // Room for typed lengths beyond the sliders' ranges; the panels' rules bound them.
    static constexpr double kTypedLengthLimit = 10000;

    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A click on the background may roll the panel up or down.
    void mousePressEvent(QMouseEvent* event) override;
    // Writes the panel's state into the controls; called with the controls' signals ignored.
    virtual void showPanelState() = 0;
    bool writing() const { return syncing; }

    // The text in the user's language.
    static QString localized(std::string_view text);
    // A number field that reports only finished edits.
    QDoubleSpinBox* numberField(double low, double high, int decimals);
    // A button that shows a colour and lets the user pick another.
    QPushButton* colorButton();
    // Fills popUp with names; the user's choice (not the window's own writes) goes to chosen by its title.
    void fillNamePopUp(QComboBox* popUp, const std::vector<std::string>& names,
                       std::function<void(const std::string&)> chosen);
    static void showColor(QPushButton* button, const platform::Color* color);
    // Puts widget where view is in a compact form, whose places count y upward from the content's top at
    // contentTop.
    static void placeWidgetAtView(QWidget* widget, const platform::View* view, double contentTop);

private:
    // Lets the window be cut shorter than its controls: the rows below its bottom are hidden, the top stays.
    void allowRollup();
    void placeRollupIcon();
    void placeAccessoryIcons();
    // The current-for-new-items and default-for-new-items buttons, in a row below the controls.
    void addOptionButtons();

    // Room above the controls for the units and drag icons.
    static constexpr double kHeaderStrip = 18;
    static constexpr int kIconGap = 2;
    static constexpr int kFineScaleIconWidth = 24;
    static constexpr int kPropertyDragIconWidth = 16;
    static constexpr int kHelpIconWidth = 14;

    VLDPanel& owner;
    QWidget* rollupIcon = nullptr;
    QWidget* fineScaleIcon = nullptr;
    QWidget* propertyDragIcon = nullptr;
    QWidget* helpIcon = nullptr;
    bool optionButtonsAdded = false;
    bool syncing = false;
};

// The attribute panels' windows, made when their panels first show, and the window shade's artwork.
void installPanelWindows();

// Gives the tool palettes and the panels their places, heights and visibility from the stored panel
// states. After the windows' factories are installed.
void restorePanelPlaces();
// Captures the places, heights and visibility of the panels whose windows were made into record; the
// application hands it to its panel-state recording once the places are restored.
void grabPanelPlaces(VLDPanelStates& record);
