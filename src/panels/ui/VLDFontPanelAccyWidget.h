#pragma once

#include <QWidget>

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class VLDFontPanelAccy;

// The font panel accessory's controls: the text colour well, the current, default and set-as-default
// buttons, the pop-up of font families and the selection's further families; each choice is sent to the
// accessory. The font panel's window owns the widget.
class VLDFontPanelAccyWidget : public QWidget {
public:
    explicit VLDFontPanelAccyWidget(VLDFontPanelAccy& accessory);
    ~VLDFontPanelAccyWidget() override;

    QComboBox* recentFontsButton() const { return families; }
    QPushButton* fontTextColorWell() const { return colorWell; }
    QLabel* multipleSelectedFontsTextField() const { return multipleFonts; }

private:
    void showState();

    VLDFontPanelAccy& accessory;
    QComboBox* families;
    QLabel* multipleFonts;
    QPushButton* colorWell;
    std::uint64_t shownGeneration = 0;
    bool writing = false;
};
